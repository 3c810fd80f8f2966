/*
 * Routes the game's advert requests to the first ready network in an ordered list, and keeps
 * consent and the remove-adverts flag in the runtime's preferences. Nearly everything goes through
 * session(), which builds the networks and prepares the canvas on first use, and again after a
 * runtime change or a configure(). A new session starts uninitialized, so the order is
 * configure(), record_consent() if no answer is stored yet, then initialize(). The session owns
 * the networks, so pointers and references taken from its lists end with it.
 */
#include "engine/services/ads/AdMediation.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/runtime/GameConfig.h"
#include "engine/runtime/Runtime.h"
#include "engine/services/ads/AdScreen.h"
#include "engine/services/ads/HouseNetwork.h"
#include "engine/services/ads/ScriptedNetwork.h"

namespace engine::ads {

// What the layer holds for one runtime: its networks (started or not) and its screen.
struct AdMediation::Session {
  Runtime* runtime = nullptr;
  Ref<AdScreen> screen;
  bool initialized = false;
  // Owns the networks; the three lists below hold plain pointers to them. Each network is its own
  // heap object, so the pointers stay good while this vector grows, and one network may stand in
  // several lists.
  std::vector<std::unique_ptr<AdNetwork>> networks;
  std::vector<AdNetwork*> banner;
  std::vector<AdNetwork*> interstitial;
  std::vector<AdNetwork*> rewarded;
};

// Any replay setting other than Ready becomes None, so House is never the result here.
ScriptedMode scripted_mode(AdsMode replay_ads) {
  return replay_ads == AdsMode::Ready ? ScriptedMode::Ready : ScriptedMode::None;
}

std::string_view ad_list_name(AdList list) {
  switch (list) {
    case AdList::Banner:
      return "banner";
    case AdList::Interstitial:
      return "interstitial";
    case AdList::Rewarded:
      return "rewarded";
  }
  return "unknown";
}

// Defined here because destroying the unique_ptr to Session needs the complete type, which the
// header only declares.
AdMediation::AdMediation() = default;
AdMediation::~AdMediation() = default;

AdMediation& AdMediation::instance() {
  static AdMediation layer;
  // The layer's canvas is made as soon as there is a runtime to put it in, so that it sees the
  // player's first touch.
  if (Runtime::current_or_null()) (void)layer.session();
  return layer;
}

// The player's stored answers survive this, as they live in the preferences; only the networks and
// their started state go. The new debug flag replaces whatever set_debug() had chosen.
void AdMediation::configure(AdsConfig config, ScriptedMode mode) {
  config_ = std::move(config);
  mode_ = mode;
  debug_ = config_.debug;
  // The next call builds the networks from the new lists (and clears the screen).
  session_.reset();
}

// Const because plain getters can trigger the build too, which is why session_ is mutable. The
// reference holds until the next configure() or change of runtime.
AdMediation::Session& AdMediation::session() const {
  Runtime& runtime = Runtime::current();
  // The screen dies with its runtime, so a dead screen also tells of a runtime that is gone,
  // even when a new one now has the same address.
  if (session_ && session_->runtime == &runtime && session_->screen) return *session_;

  // Completed before it replaces session_, so an exception on the way leaves the old state in
  // place and the next call tries again.
  auto fresh = std::make_unique<Session>();
  fresh->runtime = &runtime;
  build_networks(*fresh);
  AdScreen& screen = AdScreen::of(runtime);
  // After configure() on the same runtime, of() finds the screen the former session used. Clearing
  // it takes down its advert and drops callbacks handed over by the former networks.
  screen.clear();
  screen.set_debug_visible(debug_);
  screen.set_words(config_.house);
  fresh->screen = screen;
  session_ = std::move(fresh);
  return *session_;
}

// Makes one network per distinct name across all three lists; the first entry with that name
// decides its kind. If the banner list names X and Y and the rewarded list Y and Z, three networks
// result and both lists point to the same Y, which is therefore started once.
void AdMediation::build_networks(Session& session) const {
  std::map<std::string, AdNetwork*, std::less<>> by_name;
  const auto add = [&](const std::vector<AdEntry>& entries, std::vector<AdNetwork*>& list) {
    for (const AdEntry& entry : entries) {
      auto it = by_name.find(entry.name);
      if (it == by_name.end()) {
        std::unique_ptr<AdNetwork> network;
        // The scripted modes ignore the entry's configured kind, so an unknown kind is warned
        // about only in House mode.
        if (mode_ == ScriptedMode::Ready || mode_ == ScriptedMode::None) {
          network = std::make_unique<ScriptedNetwork>(entry.name, mode_ == ScriptedMode::Ready);
        } else if (entry.network == kHouseNetwork) {
          network = std::make_unique<HouseNetwork>(entry.name);
        } else {
          log_warning("ADS: {} names the unknown network \"{}\"; it will have no adverts",
                      entry.name, entry.network);
          // A network that is never ready, rather than no network, keeps the later entries at
          // their configured positions for network_at().
          network = std::make_unique<ScriptedNetwork>(entry.name, false);
        }
        // The plain pointer must be taken before the next line moves the network away.
        it = by_name.emplace(entry.name, network.get()).first;
        session.networks.push_back(std::move(network));
      }
      list.push_back(it->second);
    }
  };
  add(config_.banner, session.banner);
  add(config_.interstitial, session.interstitial);
  add(config_.rewarded, session.rewarded);
}

// --- consent and the remove-adverts setting
// -------------------------------------------------------

void AdMediation::record_consent(bool accepted) {
  Session& s = session();
  // A refusal is stored as 0, not left out, so has_key() can tell "refused" from "never asked".
  s.runtime->prefs().set_int(kConsentKey, accepted ? 1 : 0);
  trace_ad_call("consent");
  for (const auto& network : s.networks) network->set_consent(accepted);
}

bool AdMediation::consent_recorded() const {
  return session().runtime->prefs().has_key(kConsentKey);
}

// Either answer opens the way: after record_consent(false) the networks still start, with
// options.consent false.
void AdMediation::initialize() {
  Session& s = session();
  if (s.initialized) return;
  if (!consent_recorded()) {
    log_debug("ADS: the networks wait for the player's answer to the consent question");
    return;
  }
  StartOptions options;
  options.consent = s.runtime->prefs().get_int(kConsentKey) != 0;
  // Set before the loop, so an initialize() reached from inside a network's start returns at once.
  s.initialized = true;
  for (const auto& network : s.networks) network->start(options);
}

bool AdMediation::initialized() const {
  return session().initialized;
}

// A missing key reads as 0, which means allowed; any other stored number means removed.
bool adverts_allowed(const Preferences& prefs) {
  return prefs.get_int(kRemoveAdsKey, 0) == 0;
}

bool AdMediation::adverts_allowed() const {
  // The qualifier is needed: inside the class the plain name finds the member, which takes no
  // argument.
  return ads::adverts_allowed(session().runtime->prefs());
}

void AdMediation::set_adverts_removed(bool removed) {
  session().runtime->prefs().set_int(kRemoveAdsKey, removed ? 1 : 0);
}

// --- adverts
// --------------------------------------------------------------------------------------

bool AdMediation::interstitial_available() const {
  if (!adverts_allowed()) return false;
  const auto& list = session().interstitial;
  return std::any_of(list.begin(), list.end(),
                     [](const AdNetwork* n) { return n->interstitial_available(); });
}

// A refusal drops `closed` without calling it, so a caller that must carry on after the advert
// cannot rely on the callback alone.
void AdMediation::show_interstitial(InterstitialClosed closed) {
  if (!adverts_allowed()) {
    trace_ad_call("interstitial.refused");
    log_debug("ADS: interstitial refused: the player has removed adverts");
    return;
  }
  for (AdNetwork* network : session().interstitial) {
    // List order is the priority: if the first network has nothing and the second is ready, the
    // second shows.
    if (!network->interstitial_available()) continue;
    network->show_interstitial(std::move(closed));
    return;
  }
  trace_ad_call("interstitial.refused");
  log_debug("ADS: interstitial refused: no network has one ready");
}

bool AdMediation::rewarded_video_available() const {
  const auto& list = session().rewarded;
  return std::any_of(list.begin(), list.end(),
                     [](const AdNetwork* n) { return n->rewarded_video_available(); });
}

void AdMediation::show_rewarded_video(RewardedDone done) {
  for (AdNetwork* network : session().rewarded) {
    if (!network->rewarded_video_available()) continue;
    network->show_rewarded_video(std::move(done));
    return;
  }
  trace_ad_call("rewarded.refused");
  log_debug("ADS: rewarded video refused: no network has one ready");
}

void AdMediation::hide_banner() {
  // Covers every network, not just the banner list, because network_at() can hand the game a
  // network from any list and show_banner() is public.
  for (const auto& network : session().networks) network->hide_banner();
}

// --- the advertiser lists
// -------------------------------------------------------------------------

const std::vector<AdNetwork*>& AdMediation::banner_networks() const {
  return session().banner;
}

const std::vector<AdNetwork*>& AdMediation::interstitial_networks() const {
  return session().interstitial;
}

const std::vector<AdNetwork*>& AdMediation::rewarded_networks() const {
  return session().rewarded;
}

const std::vector<AdNetwork*>& AdMediation::networks(AdList list) const {
  switch (list) {
    case AdList::Banner:
      return banner_networks();
    case AdList::Interstitial:
      return interstitial_networks();
    case AdList::Rewarded:
      break;
  }
  // Rewarded leaves the switch to get here, which also gives a result for a value outside the
  // enumeration.
  return rewarded_networks();
}

// Positions count from 0: a list of two accepts 0 and 1, while 2 or -1 ends in the error.
AdNetwork& AdMediation::network_at(AdList list, int position) const {
  const auto& entries = networks(list);
  if (position < 0 || static_cast<std::size_t>(position) >= entries.size()) {
    fail("the {} advertiser list has no entry at position {} (it has {}): see ads in game.yaml",
         ad_list_name(list), position, entries.size());
  }
  return *entries[static_cast<std::size_t>(position)];
}

const std::vector<std::unique_ptr<AdNetwork>>& AdMediation::all_networks() const {
  return session().networks;
}

// --- debugging
// ------------------------------------------------------------------------------------

void AdMediation::set_debug(bool debug) {
  // Kept even without a runtime; session() applies it to the screen when it next prepares one.
  debug_ = debug;
  if (Runtime::current_or_null()) screen().set_debug_visible(debug);
}

void AdMediation::debug_log(const std::string& line) {
  if (debug_) screen().add_debug_line(line);
}

AdScreen& AdMediation::screen() const {
  return *session().screen;
}

// --- configuration
// --------------------------------------------------------------------------------

bool configure(const YAML::Node& ads_config, ScriptedMode mode, const std::string& file_label,
               const AdsPositions& needed, std::string& error) {
  std::optional<AdsConfig> config = parse_ads_config(ads_config, error, file_label, needed);
  if (!config) {
    // An empty configuration replaces the earlier one, so no advertisers from a previous call
    // remain after a failed read.
    AdMediation::instance().configure({}, mode);
    return false;
  }
  AdMediation::instance().configure(std::move(*config), mode);
  return true;
}

bool configure(const YAML::Node& ads_config, ScriptedMode mode, const std::string& file_label) {
  std::string error;
  if (configure(ads_config, mode, file_label, {}, error)) return true;
  log_error("ADS: {}; the game runs without adverts", error);
  return false;
}

bool configure_from_content(const std::filesystem::path& content_dir, ScriptedMode mode) {
  std::string error;
  const std::optional<GameConfig> game = load_game_config(content_dir / "game.yaml", error);
  if (!game) {
    log_error("ADS: {}; the game runs without adverts", error);
    AdMediation::instance().configure({}, mode);
    return false;
  }
  return configure(game->ads, mode, (content_dir / "game.yaml").lexically_normal().string());
}

}  // namespace engine::ads
