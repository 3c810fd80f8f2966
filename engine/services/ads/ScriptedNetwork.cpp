/*
 * Answers advert requests from one flag set at construction, and queues the outcome callbacks on
 * the AdScreen instead of calling them inside the show call.
 */
#include "engine/services/ads/ScriptedNetwork.h"

#include <utility>

#include "engine/runtime/Runtime.h"
#include "engine/services/ads/AdScreen.h"

namespace engine::ads {

ScriptedNetwork::ScriptedNetwork(std::string name, bool ready)
    : AdNetwork(std::move(name), "scripted"), ready_(ready) {}

bool ScriptedNetwork::on_show_banner(BannerPosition /*position*/, BannerSize /*size*/) {
  // Takes ready_ rather than true: a network that is not ready refuses the banner and must not
  // count as showing it.
  banner_showing_ = ready_;
  return ready_;
}

void ScriptedNetwork::on_hide_banner() {
  banner_showing_ = false;
}

void ScriptedNetwork::on_show_interstitial(InterstitialClosed closed) {
  AdScreen::of(Runtime::current()).next_frame([advertiser = name(), closed = std::move(closed)] {
    report_closed(advertiser, closed);
  });
}

void ScriptedNetwork::on_show_rewarded_video(RewardedDone done) {
  AdScreen::of(Runtime::current()).next_frame([advertiser = name(), done = std::move(done)] {
    report_rewarded(advertiser, true, done);
  });
}

}  // namespace engine::ads
