/*
 * Turns the ads node of the settings into an AdsConfig, or into one error message.
 * parse_ads_config walks the keys and hands the words to read_house_words and the three lists to
 * read_list, which reads its elements through read_entry. A LoadContext and the nested PathScopes,
 * one for each level, track the place in the data. A failure at any depth leaves by exception and
 * is turned into nullopt at the top, so the helpers return no error codes.
 */
#include "engine/services/ads/AdsConfig.h"

#include <fmt/format.h>

#include <limits>

#include "engine/data/LoadContext.h"
#include "engine/data/YamlUtil.h"

namespace engine::ads {

namespace {

using loader::LoadContext;
using loader::MapEntry;

// A handful of advertisers per list is the norm; more than this is a damaged file.
constexpr std::size_t kMaxEntries = 64;

AdEntry read_entry(LoadContext& context, const YAML::Node& node) {
  if (node.IsScalar()) {
    // A bare name fills both fields, so `- house` passes the network check in read_list, while `-
    // Google` is refused there as an unknown network.
    const std::string& name = context.scalar(node, "an advertiser");
    return {name, name};
  }
  AdEntry entry;
  bool has_name = false;
  for (const MapEntry& e : context.entries(node, "an advertiser: {name: ..., network: ...}")) {
    LoadContext::PathScope key(context, e.key);
    if (e.key == "name") {
      entry.name = context.scalar(e.value, "the advertiser's name");
      has_name = true;
    } else if (e.key == "network") {
      entry.network = context.scalar(e.value, "the kind of network");
    } else {
      context.fail(e.key_node, "unknown key \"{}\" (expected name, network)", e.key);
    }
  }
  if (!has_name || entry.name.empty()) context.fail(node, "the advertiser has no name");
  // The same rule as for a bare name: {name: house} is complete, {name: Google} fails later in
  // read_list.
  if (entry.network.empty()) entry.network = entry.name;
  return entry;
}

void read_list(LoadContext& context, const YAML::Node& list, std::size_t needed,
               std::vector<AdEntry>& out) {
  context.expect_list(list, "the advertisers in the order they are asked");
  if (list.size() > kMaxEntries) context.fail(list, "more than {} advertisers", kMaxEntries);
  // `needed` is a count and the message names the last position: with needed = 2 and one entry it
  // reports position 1, at least 2, not 1. The subtraction cannot wrap, because a size below
  // `needed` means `needed` is at least 1.
  if (list.size() < needed) {
    context.fail(list, "the game asks for the advertiser at position {}: list at least {}, not {}",
                 needed - 1, needed, list.size());
  }
  std::size_t index = 0;
  for (auto it = list.begin(); it != list.end(); ++it, ++index) {
    LoadContext::PathScope element(context, fmt::format("[{}]", index));
    AdEntry entry = read_entry(context, *it);
    if (entry.network != kHouseNetwork) {
      context.fail(*it, "unknown network \"{}\" (expected {})", entry.network, kHouseNetwork);
    }
    // Appended in file order, so an entry's index here is the position the game asks for.
    out.push_back(std::move(entry));
  }
}

// A key left out keeps the default already in `words`; one that is given replaces it.
void read_house_words(LoadContext& context, const YAML::Node& node, HouseWords& words) {
  for (const MapEntry& e : context.entries(node, "the house adverts' words")) {
    LoadContext::PathScope key(context, e.key);
    const std::string text = context.scalar(e.value, "a text");
    if (e.key == "banner") {
      words.banner = text;
    } else if (e.key == "title") {
      words.title = text;
    } else if (e.key == "message") {
      words.message = text;
    } else {
      context.fail(e.key_node, "unknown key \"{}\" (expected banner, title, message)", e.key);
    }
  }
}

}  // namespace

// `error` is written only on failure. The config is built locally, so a caller never receives one
// that is half read.
std::optional<AdsConfig> parse_ads_config(const YAML::Node& ads, std::string& error,
                                          const std::string& file_label,
                                          const AdsPositions& needed) {
  try {
    LoadContext context(file_label, std::numeric_limits<std::size_t>::max());
    LoadContext::PathScope settings(context, "settings");
    LoadContext::PathScope section(context, "ads");
    AdsConfig config;
    for (const MapEntry& e : context.entries(ads, "the ad-mediation settings")) {
      LoadContext::PathScope key(context, e.key);
      if (e.key == "debug") {
        const auto value = loader::parse_bool(context.scalar(e.value, "true or false"));
        // The dereference below relies on fail not returning.
        if (!value) context.fail(e.value, "expected true or false");
        config.debug = *value;
      } else if (e.key == "house") {
        read_house_words(context, e.value, config.house);
      } else if (e.key == "banner") {
        read_list(context, e.value, needed.banner, config.banner);
      } else if (e.key == "interstitial") {
        read_list(context, e.value, needed.interstitial, config.interstitial);
      } else if (e.key == "rewarded") {
        read_list(context, e.value, needed.rewarded, config.rewarded);
      } else {
        context.fail(e.key_node,
                     "unknown key \"{}\" (expected debug, house, banner, interstitial, rewarded)",
                     e.key);
      }
    }
    // A list the game needs and the section leaves out. No section at all is a build without
    // advertisers (content made for tests), and stays allowed.
    const std::pair<const char*, std::size_t> lists[] = {{"banner", needed.banner},
                                                         {"interstitial", needed.interstitial},
                                                         {"rewarded", needed.rewarded}};
    for (const auto& [list, count] : lists) {
      // Catches only a key that is absent: `banner: []` is present and has already failed the
      // length check in read_list. The IsMap test lets a null section through, whatever the
      // counts.
      if (count > 0 && ads.IsMap() && !ads[list]) {
        context.fail(ads, "{} is missing: the game needs at least {} advertisers there", list,
                     count);
      }
    }
    return config;
  } catch (const loader::DataError& e) {
    // A DataError's text is passed on as it is; other exceptions get the file label put in front.
    error = e.what();
  } catch (const std::exception& e) {
    error = fmt::format("{}: cannot read the ad-mediation settings: {}", file_label, e.what());
  }
  return std::nullopt;
}

}  // namespace engine::ads
