// The ad-mediation layer's settings, the `ads:` section of content/game.yaml:
//
//   ads:
//     debug: false                         # the on-screen debug log and the wrapper's messages
//     banner:       [{name: Google, network: house}]
//     interstitial: [{name: Google, network: house}, {name: Vendo, network: house}, ...]
//     rewarded:     [{name: Google, network: house}, {name: Vendo, network: house}]
//
// Each list is an order of advertisers: the layer asks them in that order, and the game reaches
// some of them by position. An entry's name is how the trace and the game's messages call it;
// its network is the kind of network that serves it. A bare name (`- house`) is an entry whose
// name is its kind. Entries of the same name in several lists are one network.
#pragma once

#include <yaml-cpp/yaml.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ads {

// The kinds of network an entry may name.
inline constexpr std::string_view kHouseNetwork = "house";

struct AdEntry {
  std::string name;
  std::string network;
  bool operator==(const AdEntry&) const = default;
};

// How many advertisers each list must hold at least, for a game that reaches some of them by
// position (a wrapper asking for "the interstitial network at position 1").
struct AdsPositions {
  std::size_t banner = 0;
  std::size_t interstitial = 0;
  std::size_t rewarded = 0;
};

// The words of the house adverts (settings.ads.house: banner, title, message); the engine's own
// are plain, a game gives its own.
struct HouseWords {
  std::string banner = "Advert";
  std::string title = "Advert";
  std::string message;
};

struct AdsConfig {
  bool debug = false;
  HouseWords house;
  std::vector<AdEntry> banner;
  std::vector<AdEntry> interstitial;
  std::vector<AdEntry> rewarded;
};

// Reads the section; a null node is a layer with no advertisers. Nullopt and one message
// ("file:line:col: settings.ads.rewarded[1]: cause") for an unknown key, a list that is not a
// list, an entry without a name, an unknown network kind, or a list shorter than `needed` says
// (or left out, when the section is there).
std::optional<AdsConfig> parse_ads_config(const YAML::Node& ads, std::string& error,
                                          const std::string& file_label = "game.yaml",
                                          const AdsPositions& needed = {});

}  // namespace engine::ads
