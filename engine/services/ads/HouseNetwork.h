// The game's own adverts, for the desktop: every list entry of kind "house" is served by one of
// these, drawn on the layer's AdScreen. Its adverts are always in stock, but none is shown before
// the player has touched the game in this run, and only one covers the screen at a time.
#pragma once

#include "engine/services/ads/AdNetwork.h"

namespace engine::ads {

class HouseNetwork : public AdNetwork {
 public:
  explicit HouseNetwork(std::string name);

 protected:
  bool on_show_banner(BannerPosition position, BannerSize size) override;
  void on_hide_banner() override;
  bool has_interstitial() const override;
  void on_show_interstitial(InterstitialClosed closed) override;
  bool has_rewarded_video() const override;
  void on_show_rewarded_video(RewardedDone done) override;
};

}  // namespace engine::ads
