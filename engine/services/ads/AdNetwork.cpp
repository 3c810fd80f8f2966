/*
 * Stands between callers and a concrete network's on_ hooks, checking and tracing requests on the
 * way. A show call tests whether the network may show the advert, tells the observers the outcome
 * and passes the caller's callback to the hook. When the advert ends, the network comes back
 * through the static report functions, which trace first and then run the callback through
 * call_back. start has to come first, since show requests are refused until then.
 */
#include "engine/services/ads/AdNetwork.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/Log.h"
#include "engine/runtime/Observer.h"
#include "engine/runtime/Runtime.h"
#include "engine/services/ads/AdMediation.h"

namespace engine::ads {

namespace {

std::string_view yes_no(bool value) {
  return value ? "yes" : "no";
}

// Runs an advert's callback inside the error boundary: game code on the other end may throw.
template <typename F>
void call_back(std::string_view what, const std::string& advertiser, F&& fn) {
  // With no current runtime there is no error boundary to run in, so the callback is dropped
  // rather than called bare.
  Runtime* runtime = Runtime::current_or_null();
  if (!runtime) return;
  const std::string operation = fmt::format("{} from {}", what, advertiser);
  runtime->guard({nullptr, nullptr, operation}, std::forward<F>(fn));
}

}  // namespace

void trace_ad_call(std::string_view call, std::string_view network) {
  if (Runtime* runtime = Runtime::current_or_null()) {
    runtime->notify([&](Observer& o) { o.on_ad(call, network); });
  }
}

AdNetwork::AdNetwork(std::string name, std::string kind)
    : name_(std::move(name)), kind_(std::move(kind)) {}

void AdNetwork::trace(std::string_view call) const {
  trace_ad_call(call, name_);
}

void AdNetwork::start(const StartOptions& options) {
  // A second start is ignored even when its options differ; a later consent answer goes through
  // set_consent.
  if (started_) return;
  started_ = true;
  options_ = options;
  trace("init");
  log_debug("ADS: {} started ({} network): child-directed {}, personalised adverts no, consent {}",
            name_, kind_, yes_no(options_.child_directed), yes_no(options_.consent));
}

void AdNetwork::set_consent(bool accepted) {
  // An answer given before start is not kept, because start replaces the whole of options_.
  if (started_) options_.consent = accepted;
}

void AdNetwork::show_banner(BannerPosition position, BannerSize size, BannerResult result) {
  bool shown = false;
  if (!started_) {
    trace("banner.refused");
    log_debug("ADS: {} banner refused: the network has not been started", name_);
  } else {
    trace("banner.show");
    shown = on_show_banner(position, size);
  }
  // The caller is answered either way: false for a refusal, otherwise whatever the hook returned.
  if (result) call_back("banner result", name_, [&] { result(shown); });
}

void AdNetwork::hide_banner() {
  trace("banner.hide");
  // There is no started check here, so a network's hook must cope with a hide that no show came
  // before.
  on_hide_banner();
}

bool AdNetwork::interstitial_available() const {
  return started_ && has_interstitial();
}

void AdNetwork::show_interstitial(InterstitialClosed closed) {
  const bool allowed = adverts_allowed(Runtime::current().prefs());
  // The network is asked for readiness only once it is started and adverts are allowed, and the
  // logged reason is picked in the same order. On refusal closed is never called.
  if (!started_ || !allowed || !has_interstitial()) {
    trace("interstitial.refused");
    log_debug("ADS: {} interstitial refused: {}", name_,
              !started_  ? "the network has not been started"
              : !allowed ? "the player has removed adverts"
                         : "none is ready");
    return;
  }
  trace("interstitial.show");
  on_show_interstitial(std::move(closed));
}

bool AdNetwork::rewarded_video_available() const {
  return started_ && has_rewarded_video();
}

void AdNetwork::show_rewarded_video(RewardedDone done) {
  // Unlike interstitials, this does not consult adverts_allowed, so a player who has removed
  // adverts can still watch a rewarded video.
  if (!rewarded_video_available()) {
    trace("rewarded.refused");
    log_debug("ADS: {} rewarded video refused: {}", name_,
              started_ ? "none is ready" : "the network has not been started");
    return;
  }
  trace("rewarded.show");
  on_show_rewarded_video(std::move(done));
}

void AdNetwork::report_closed(const std::string& advertiser, const InterstitialClosed& closed) {
  // Traced before the callback runs, so observers hear of the close ahead of anything the callback
  // starts.
  trace_ad_call("interstitial.closed", advertiser);
  if (closed) call_back("interstitial closed", advertiser, [&] { closed(advertiser); });
}

void AdNetwork::report_rewarded(const std::string& advertiser, bool completed,
                                const RewardedDone& done) {
  trace_ad_call(completed ? "rewarded.completed" : "rewarded.skipped", advertiser);
  if (done) call_back("rewarded video closed", advertiser, [&] { done(completed, advertiser); });
}

}  // namespace engine::ads
