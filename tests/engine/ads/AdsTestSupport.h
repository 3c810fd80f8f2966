// Shared by the ad layer's tests and the game's advert tests: the game's advertiser lists, and
// the trace's advert calls as short strings ("init Google", "consent").
#pragma once

#include <string>
#include <vector>

#include "engine/services/ads/AdMediation.h"
#include "tests/support/Harness.h"

namespace ads_test {

// The lists of content/game.yaml, every entry a house network.
inline engine::ads::AdsConfig game_lists(bool debug = false) {
  const auto house = [](const char* name) { return engine::ads::AdEntry{name, "house"}; };
  engine::ads::AdsConfig config;
  config.debug = debug;
  config.banner = {house("Google")};
  config.interstitial = {house("Google"), house("Vendo"), house("Chartboost")};
  config.rewarded = {house("Google"), house("Vendo")};
  return config;
}

inline engine::ads::AdMediation& use_game_lists(engine::ads::ScriptedMode mode,
                                                bool debug = false) {
  auto& ads = engine::ads::AdMediation::instance();
  ads.configure(game_lists(debug), mode);
  return ads;
}

// Every "ad" event so far as "call network", or just "call" when no network is named.
inline std::vector<std::string> ad_calls(const support::Harness& h) {
  std::vector<std::string> out;
  for (const engine::TraceEvent& e : h.events("ad")) {
    const std::string network = e.text("network");
    out.push_back(network.empty() ? e.text("call") : e.text("call") + " " + network);
  }
  return out;
}

// Every log line so far whose text is exactly `text`.
inline int log_lines(const support::Harness& h, const std::string& text) {
  int n = 0;
  for (const std::string& line : h.texts("log", "text")) n += line == text ? 1 : 0;
  return n;
}

}  // namespace ads_test
