// On a UI button that is paid for with a rewarded video. Locked, the button shows the lock icon
// and cannot be pressed until the ad-mediation layer has a video; then it shows the video icon,
// and pressing it plays the video. Watched to the end, the button is unlocked for good: this
// component and the icon go, the button works with its own click actions only, and the unlock is
// stored under the name of the button's object (so every button of that name is unlocked, now
// and after a restart).
//
// Scene data: a Button on the same object; `videoIcon`, an object with an Image showing the video
// icon; `lockIcon`, the lock sprite.
#pragma once

#include <string>

#include "engine/assets/AssetRefs.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/services/ads/AdNetwork.h"
#include "engine/ui/Button.h"

namespace game {

class Tezlo_Rewarded_Canvas : public engine::Component {
 public:
  ENGINE_COMPONENT(Tezlo_Rewarded_Canvas)

  Tezlo_Rewarded_Canvas();

  // Identifiers of a real network's rewarded unit (Google's public test ones); the stand-in layer
  // chooses the network itself and reads none of them.
  engine::ads::AdNetwork* rewardBasedVideo = nullptr;
  static const std::string rew_id;
  std::string appId;
  engine::Ref<engine::Button> myButton;
  engine::Ref<engine::Object> videoIcon;
  engine::SpriteRef videoIconSprite;
  engine::SpriteRef lockIcon;
  bool has_requested = false;
  std::string placementId;
  // A video has been found available: the per-frame check stops.
  bool one = false;

  void on_create() override;
  void on_step(float dt_sec) override;
  // Added to the button's click actions: asks the layer for a video.
  void ShowAd();
  // The layer's answer once the video has closed.
  void CompleteMethod(bool completed, const std::string& advertiser);
  // One availability check: the button is pressable, with the video icon, once a video is ready.
  void CallOneTime();

  static void describe(engine::TypeBuilder<Tezlo_Rewarded_Canvas>& t);
};

}  // namespace game
