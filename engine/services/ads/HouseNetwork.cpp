#include "engine/services/ads/HouseNetwork.h"

#include <utility>

#include "engine/runtime/Runtime.h"
#include "engine/services/ads/AdScreen.h"

namespace engine::ads {

namespace {

AdScreen& screen() {
  return AdScreen::of(Runtime::current());
}

// A house advert is there once the player is playing and nothing else covers the screen.
bool ready() {
  return screen().player_has_acted() && !screen().busy();
}

}  // namespace

HouseNetwork::HouseNetwork(std::string name) : AdNetwork(std::move(name), "house") {}

bool HouseNetwork::on_show_banner(BannerPosition position, BannerSize /*size*/) {
  // The strip always spans the screen; a plain banner would only leave bare strip around it.
  screen().show_banner(position, name());
  return true;
}

void HouseNetwork::on_hide_banner() {
  screen().hide_banner(name());
}

bool HouseNetwork::has_interstitial() const {
  return ready();
}

void HouseNetwork::on_show_interstitial(InterstitialClosed closed) {
  screen().show_interstitial(name(), [advertiser = name(), closed = std::move(closed)] {
    report_closed(advertiser, closed);
  });
}

bool HouseNetwork::has_rewarded_video() const {
  return ready();
}

void HouseNetwork::on_show_rewarded_video(RewardedDone done) {
  screen().show_video(name(), [advertiser = name(), done = std::move(done)](bool completed) {
    report_rewarded(advertiser, completed, done);
  });
}

}  // namespace engine::ads
