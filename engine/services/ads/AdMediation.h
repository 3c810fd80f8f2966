// The ad-mediation layer: our own stand-in for a mediation SDK. It holds the advertisers of
// content/game.yaml in three ordered lists (banner, interstitial, rewarded), keeps the player's
// consent and the remove-adverts setting in stored preferences of its own, starts the networks
// once consent exists, and answers the game's questions about adverts.
//
//   engine::ads::configure(config.ads, engine::ads::ScriptedMode::House);  // at start-up
//   auto& ads = engine::ads::AdMediation::instance();
//   ads.record_consent(true);
//   ads.initialize();
//   if (ads.interstitial_available()) ads.show_interstitial([](const std::string& who) {...});
//
// Rules the layer keeps whatever the game asks:
//   - nothing is started and no advert is shown before consent has been recorded;
//   - every network is started child-directed, with no personalised adverts;
//   - with adverts removed no interstitial is shown (banners and rewarded videos still are).
//
// The layer works on the current runtime: its stored preferences, its observers (the trace's
// "ad" events, see AdNetwork.h) and a persistent object with the layer's canvas (AdScreen.h),
// made on first use. A new runtime (the next test, say) starts the networks afresh; the
// configuration stays until configure() is called again.
#pragma once

#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/replay/CommandLine.h"
#include "engine/services/ads/AdNetwork.h"
#include "engine/services/ads/AdsConfig.h"

namespace engine {
class Preferences;
class Runtime;
}  // namespace engine

namespace engine::ads {

class AdScreen;

// Who serves the list entries: the kinds the configuration names (the game's house adverts on
// the desktop), or the scripted network in place of every entry, with everything ready or
// nothing ever ready.
enum class ScriptedMode { House, Ready, None };

// The mode of a replay's --ads option.
ScriptedMode scripted_mode(AdsMode replay_ads);

// The layer's stored preferences, apart from the game's own keys.
inline constexpr std::string_view kConsentKey = "ads.consent";
inline constexpr std::string_view kRemoveAdsKey = "ads.remove_ads";

// The remove-adverts rule on a set of stored preferences: false only when the setting is stored
// and not zero.
bool adverts_allowed(const Preferences& prefs);

enum class AdList { Banner, Interstitial, Rewarded };
std::string_view ad_list_name(AdList list);

class AdMediation {
 public:
  // The one layer of the process, created on first use.
  static AdMediation& instance();
  ~AdMediation();
  AdMediation(const AdMediation&) = delete;
  AdMediation& operator=(const AdMediation&) = delete;

  // Takes the advertisers and the debug flag; networks already started are dropped and the
  // layer waits for initialize() again.
  void configure(AdsConfig config, ScriptedMode mode);
  const AdsConfig& config() const { return config_; }
  ScriptedMode mode() const { return mode_; }

  // --- consent and the remove-adverts setting ---------------------------------------------------
  // Stores the player's answer and passes it on to networks already started.
  void record_consent(bool accepted);
  // True once an answer (either) has been stored.
  bool consent_recorded() const;
  // Starts every configured network once consent has been recorded; later calls do nothing, and
  // so does a call before consent.
  void initialize();
  bool initialized() const;
  // False only when the remove-adverts setting is stored and not zero.
  bool adverts_allowed() const;
  // Stores the remove-adverts setting (a purchase, a parent's choice).
  void set_adverts_removed(bool removed);

  // --- adverts ----------------------------------------------------------------------------------
  // Adverts allowed, and an interstitial network has one ready.
  bool interstitial_available() const;
  // Shows the interstitial of the first network in the list that has one; nothing when none has
  // or adverts are not allowed. `closed` is called when it closes.
  void show_interstitial(InterstitialClosed closed);
  // A rewarded network has a video ready (removing adverts does not take rewards away).
  bool rewarded_video_available() const;
  // Shows the video of the first network in the list that has one; `done` is called when it
  // closes, with completed = true only when it was watched to the end. Nothing when none has.
  void show_rewarded_video(RewardedDone done);
  // Every configured network hides its banner.
  void hide_banner();

  // --- the advertiser lists ----------------------------------------------------------------------
  const std::vector<AdNetwork*>& banner_networks() const;
  const std::vector<AdNetwork*>& interstitial_networks() const;
  const std::vector<AdNetwork*>& rewarded_networks() const;
  const std::vector<AdNetwork*>& networks(AdList list) const;
  // The network at a position of a list; an engine error naming the list when there is none.
  AdNetwork& network_at(AdList list, int position) const;
  // Every network once, in the order they are first named (banner, interstitial, rewarded).
  const std::vector<std::unique_ptr<AdNetwork>>& all_networks() const;

  // --- debugging --------------------------------------------------------------------------------
  bool debug() const { return debug_; }
  // Shows or hides the on-screen debug log with the flag.
  void set_debug(bool debug);
  // Writes a line on the on-screen debug log while the debug flag is set; nothing otherwise.
  void debug_log(const std::string& line);

  // The layer's canvas on the current runtime.
  AdScreen& screen() const;

 private:
  struct Session;

  AdMediation();
  // The networks and the screen of the current runtime, made afresh for a new runtime.
  Session& session() const;
  void build_networks(Session& session) const;

  AdsConfig config_;
  ScriptedMode mode_ = ScriptedMode::None;
  bool debug_ = false;
  mutable std::unique_ptr<Session> session_;
};

// Reads the `ads:` settings and configures the layer with them. False, with the one message in
// `error`, when they are malformed or a list is shorter than `needed`; the layer then has no
// advertisers. A game refuses to start on that message.
bool configure(const YAML::Node& ads_config, ScriptedMode mode, const std::string& file_label,
               const AdsPositions& needed, std::string& error);
// The same without positions, logging the message as an error (tests, tools).
bool configure(const YAML::Node& ads_config, ScriptedMode mode,
               const std::string& file_label = "game.yaml");
// The same from content_dir/game.yaml (tests, tools).
bool configure_from_content(const std::filesystem::path& content_dir, ScriptedMode mode);

}  // namespace engine::ads
