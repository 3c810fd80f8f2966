/*
 * Checks how the advert settings are read from YAML into the advertiser lists, using the shipped
 * game.yaml, short inline sections and malformed ones. The parser returns an empty optional on
 * failure and leaves the reason in the error string, so tests check the result before they use it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/runtime/GameConfig.h"
#include "engine/services/ads/AdsConfig.h"
#include "tests/engine/ads/AdsTestSupport.h"

using engine::ads::AdEntry;
using engine::ads::parse_ads_config;

namespace {

// YAML::Load throws on text that is not valid YAML, so the cases here must be well-formed and
// wrong only in content.
std::optional<engine::ads::AdsConfig> parse(const std::string& yaml, std::string& error) {
  return parse_ads_config(YAML::Load(yaml), error);
}

}  // namespace

TEST(AdsConfig, TheShippedConfigurationListsTheAdvertisersInTheOrderTheGameExpects) {
  std::string error;
  const auto game =
      engine::load_game_config(std::filesystem::path(ICECREAM_CONTENT_DIR) / "game.yaml", error);
  ASSERT_TRUE(game) << error;
  const auto config = parse_ads_config(game->ads, error);
  ASSERT_TRUE(config) << error;
  // These are the lists the advert layer tests run on, so a change to the shipped order has to be
  // made there too.
  const auto expected = ads_test::game_lists();
  EXPECT_FALSE(config->debug);
  EXPECT_EQ(config->banner, expected.banner);
  EXPECT_EQ(config->interstitial, expected.interstitial);
  EXPECT_EQ(config->rewarded, expected.rewarded);
  // The house adverts speak the game's words, not the engine's.
  EXPECT_EQ(config->house.title, "Ice Cream Time!");
  EXPECT_NE(config->house.banner, engine::ads::HouseWords{}.banner);
}

TEST(AdsConfig, ABareNameIsAnEntryOfThatKindAndNothingIsALayerWithoutAdvertisers) {
  std::string error;
  const auto bare = parse("banner: [house]\n", error);
  ASSERT_TRUE(bare) << error;
  // The bare word fills both fields, name and network.
  EXPECT_EQ(bare->banner, (std::vector<AdEntry>{{"house", "house"}}));

  // A default-constructed node is null, as when the section is absent; that is valid and gives
  // three empty lists.
  const auto empty = parse_ads_config(YAML::Node(), error);
  ASSERT_TRUE(empty) << error;
  EXPECT_TRUE(empty->banner.empty() && empty->interstitial.empty() && empty->rewarded.empty());
}

TEST(AdsConfig, AMalformedSectionIsOneMessageNamingWhereAndWhy) {
  struct Case {
    const char* yaml;
    const char* message;
  };
  // Positions count from 1: in "debug: sometimes" the value starts at column 8. Each message need
  // only be part of the error, so some cases leave the position out.
  const Case cases[] = {
      {"banners: []\n",
       "game.yaml:1:1: settings.ads.banners: unknown key \"banners\" (expected debug, house, "
       "banner, interstitial, rewarded)"},
      {"house: {tagline: Hi}\n",
       "settings.ads.house.tagline: unknown key \"tagline\" (expected banner, title, message)"},
      {"debug: sometimes\n", "game.yaml:1:8: settings.ads.debug: expected true or false"},
      {"banner: {name: Google}\n",
       "game.yaml:1:9: settings.ads.banner: expected the advertisers in "
       "the order they are asked (a list), got a map"},
      {"interstitial:\n  - {network: house}\n",
       "game.yaml:2:5: settings.ads.interstitial[0]: the advertiser has no name"},
      {"rewarded:\n  - {name: Google, network: admob}\n",
       "settings.ads.rewarded[0]: unknown network \"admob\" (expected house)"},
      {"interstitial:\n  - {name: Google, network: house, unit: x}\n",
       "settings.ads.interstitial[0].unit: unknown key \"unit\" (expected name, network)"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a message left by an earlier one cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(parse(c.yaml, error)) << c.yaml;
    EXPECT_NE(error.find(c.message), std::string::npos)
        << "yaml:\n"
        << c.yaml << "error: " << error << "\nwanted: " << c.message;
  }
}
