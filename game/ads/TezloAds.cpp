/*
 * Passes the scenes' ad calls on to the single AdMediation instance and keeps no ad state of its
 * own. Some calls leave the choice of network to the layer, others pick one by its index in a
 * list, so reordering those lists changes who is asked. When an ad closes, control comes back
 * through two static callbacks that need no live component and only write a debug message.
 */
#include "game/ads/TezloAds.h"

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/services/ads/AdMediation.h"

namespace game {

namespace {

using engine::ads::AdList;
using engine::ads::AdMediation;
using engine::ads::BannerPosition;
using engine::ads::BannerSize;

// The wrapper's messages are written only while the layer's debug flag is set: to the log and
// onto the screen.
void debug_message(const std::string& text) {
  AdMediation& ads = AdMediation::instance();
  if (!ads.debug()) return;
  engine::log_info("ADS: {}", text);
  ads.debug_log(text);
}

}  // namespace

void TezloAds::on_create() {
  object().keep_across_loads();
  XStart();
}

// Consent is read afresh on each call and no request is left pending, so a call made before the
// answer has to be repeated after it.
void TezloAds::XStart() {
  AdMediation& ads = AdMediation::instance();
  if (ads.consent_recorded()) {
    ads.initialize();
  } else {
    engine::log_info("ADS: request user consent");
  }
}

// A value other than the two named positions shows no banner and is only logged.
void TezloAds::ShowBanner(BannerPositionX pos) {
  switch (pos) {
    case BottomSmart:
      AdMediation::instance()
          .network_at(AdList::Banner, 0)
          .show_banner(BannerPosition::Bottom, BannerSize::Smart);
      break;
    case TopSmart:
      AdMediation::instance()
          .network_at(AdList::Banner, 0)
          .show_banner(BannerPosition::Top, BannerSize::Smart);
      break;
    default:
      engine::log_info("ADS: Default Banner");
      break;
  }
}

void TezloAds::Hide_Banner() {
  AdMediation::instance().hide_banner();
}

// With no interstitial available this returns silently and passes on no callback, so a caller
// can't count on a closing message.
void TezloAds::Show_Interstatial() {
  AdMediation& ads = AdMediation::instance();
  if (ads.interstitial_available()) ads.show_interstitial(InterstitialClosed);
}

void TezloAds::Show_Vendo_video_Ad() {
  AdMediation& ads = AdMediation::instance();
  engine::ads::AdNetwork& vendo = ads.network_at(AdList::Interstitial, 1);
  // Stock is asked of the network itself, permission of the layer; both must hold.
  if (vendo.interstitial_available() && ads.adverts_allowed()) {
    vendo.show_interstitial(InterstitialClosed);
  }
}

void TezloAds::AdmobInterstertial() {
  AdMediation::instance().network_at(AdList::Interstitial, 0).show_interstitial(InterstitialClosed);
}

void TezloAds::VendoInterstertial() {
  AdMediation::instance().network_at(AdList::Interstitial, 1).show_interstitial(InterstitialClosed);
}

void TezloAds::Charboastintes() {
  AdMediation::instance().network_at(AdList::Interstitial, 2).show_interstitial(InterstitialClosed);
}

void TezloAds::AdmobRewarded() {
  AdMediation::instance().network_at(AdList::Rewarded, 0).show_rewarded_video(CompleteMethod);
}

void TezloAds::VendoRewarded() {
  AdMediation::instance().network_at(AdList::Rewarded, 1).show_rewarded_video(CompleteMethod);
}

void TezloAds::InterstitialClosed(const std::string& advertiser) {
  debug_message("Interstitial closed from: " + advertiser + " -> Resume Game ");
}

// Grants no reward, whatever `completed` says. For advertiser "A" closed early the message ends "A
// -> Completed False".
void TezloAds::CompleteMethod(bool completed, const std::string& advertiser) {
  debug_message("Closed rewarded from: " + advertiser + " -> Completed " +
                (completed ? "True" : "False"));
}

void TezloAds::describe(engine::TypeBuilder<TezloAds>& t) {
  t.field("TopBanner", &TezloAds::TopBanner);
  t.field("BottomBanner", &TezloAds::BottomBanner);
  t.field("showDetails", &TezloAds::showDetails);
}

}  // namespace game
