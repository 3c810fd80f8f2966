// The game's thin wrapper over the ad-mediation layer: a component on the title scene that keeps
// itself across scene loads and starts the layer once the player has answered the consent
// question, and the static calls the scenes make for banners and interstitials.
//
// It reaches some advertisers by their position in the layer's lists (content/game.yaml):
//   banner        0 the banner network
//   interstitial  0 Google, 1 Vendo, 2 Chartboost
//   rewarded      0 Google, 1 Vendo
// The game refuses to start on lists shorter than that (kAdvertiserPositions).
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/services/ads/AdsConfig.h"

namespace game {

// The advertisers the wrapper reaches by position: how long each list must be.
inline constexpr engine::ads::AdsPositions kAdvertiserPositions{1, 3, 2};

class TezloAds : public engine::Component {
 public:
  ENGINE_COMPONENT(TezloAds)

  enum BannerPositionX { TopSmart = 0, BottomSmart = 1 };

  // Kept for the scenes that set them; the wrapper itself does not read them.
  bool TopBanner = false;
  bool BottomBanner = false;
  bool showDetails = true;

  // Starts the layer if consent has been recorded; otherwise logs that it waits for it.
  static void XStart();
  // A smart banner at the top or the bottom, straight from the banner network.
  static void ShowBanner(BannerPositionX pos);
  static void Hide_Banner();
  // The layer's interstitial, when it has one.
  static void Show_Interstatial();
  // The interstitial of the Vendo network, when it has one and adverts are allowed.
  static void Show_Vendo_video_Ad();

  // Straight to one network, without asking whether it has anything.
  static void AdmobInterstertial();
  static void Charboastintes();
  static void AdmobRewarded();
  static void VendoInterstertial();
  static void VendoRewarded();

  // Keeps this object across scene loads, then XStart.
  void on_create() override;

  static void describe(engine::TypeBuilder<TezloAds>& t);

 private:
  static void InterstitialClosed(const std::string& advertiser);
  static void CompleteMethod(bool completed, const std::string& advertiser);
};

}  // namespace game
