// The network of replays and tests (`--ads ready`, `--ads none`): it stands in for every list
// entry, under the entry's name, and puts nothing on the screen. Ready, it has every advert in
// stock once started; a shown interstitial reports closed in the next frame and a shown video
// reports watched to the end in the next frame. Not ready, it never has anything, not even a
// banner.
#pragma once

#include "engine/services/ads/AdNetwork.h"

namespace engine::ads {

class ScriptedNetwork : public AdNetwork {
 public:
  ScriptedNetwork(std::string name, bool ready);

  bool ready() const { return ready_; }
  // Whether this network's banner was last shown rather than hidden.
  bool banner_showing() const { return banner_showing_; }

 protected:
  bool on_show_banner(BannerPosition position, BannerSize size) override;
  void on_hide_banner() override;
  bool has_interstitial() const override { return ready_; }
  void on_show_interstitial(InterstitialClosed closed) override;
  bool has_rewarded_video() const override { return ready_; }
  void on_show_rewarded_video(RewardedDone done) override;

 private:
  bool ready_;
  bool banner_showing_ = false;
};

}  // namespace engine::ads
