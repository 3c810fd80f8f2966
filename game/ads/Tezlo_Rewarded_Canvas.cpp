#include "game/ads/Tezlo_Rewarded_Canvas.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/runtime/Runtime.h"
#include "engine/services/ads/AdMediation.h"
#include "engine/ui/Image.h"

namespace game {

namespace {

using engine::ads::AdMediation;

constexpr const char* kShowAd = "ShowAd";
// The stored value of an unlocked button.
constexpr int kUnlocked = 1;

std::string closed_message(bool completed, const std::string& advertiser) {
  return "Closed rewarded from: " + advertiser + " -> Completed " + (completed ? "True" : "False");
}

}  // namespace

const std::string Tezlo_Rewarded_Canvas::rew_id = "ca-app-pub-3940256099942544/5224354917";

Tezlo_Rewarded_Canvas::Tezlo_Rewarded_Canvas()
    : appId("ca-app-pub-3940256099942544~3347511713"), placementId("rewardedVideo") {}

void Tezlo_Rewarded_Canvas::on_create() {
  // 1. No video found yet.
  one = false;

  // 2. The button on this object, and the icon's sprite as the scene delivers it (the video icon).
  myButton = object().get<engine::Button>();
  engine::Image* icon = videoIcon ? videoIcon->get<engine::Image>() : nullptr;
  if (icon) videoIconSprite = icon->sprite;

  // 3. Unlocked in an earlier run: the component and the icon go, the button is free to use.
  if (runtime().prefs().get_int(object().name()) == kUnlocked) {
    object().remove(*this);
    if (videoIcon) videoIcon->destroy();
    if (myButton) myButton->interactable = true;
    return;
  }

  // Without its icon the button cannot show its state; it stays locked, and the fault is said
  // once here rather than every frame.
  if (!icon) {
    set_enabled(false);
    if (myButton) myButton->interactable = false;
    engine::fail("videoIcon {}: it must be an object with an Image",
                 videoIcon ? "has no Image" : "is not set");
  }

  // 4. A press asks for the video. The first check runs now, so a locked button can never be
  //    pressed in the frame before the first per-frame check.
  if (myButton) {
    myButton->add_click(*this, kShowAd);
    CallOneTime();
  }
}

void Tezlo_Rewarded_Canvas::on_step(float /*dt_sec*/) {
  if (myButton && !one) CallOneTime();
}

void Tezlo_Rewarded_Canvas::CallOneTime() {
  // 1. The button can be pressed exactly when a video is ready.
  myButton->interactable = AdMediation::instance().rewarded_video_available();
  engine::Image& icon = videoIcon->require<engine::Image>();
  if (myButton->interactable) {
    // 2. Ready: the video icon, and no more checks.
    icon.sprite = videoIconSprite;
    one = true;
  } else {
    // 3. Not yet: the lock, and another look next frame.
    icon.sprite = lockIcon;
  }
}

void Tezlo_Rewarded_Canvas::ShowAd() {
  AdMediation& ads = AdMediation::instance();
  if (!ads.rewarded_video_available()) return;
  ads.show_rewarded_video([self = engine::Ref<Tezlo_Rewarded_Canvas>(this), key = object().name()](
                              bool completed, const std::string& advertiser) {
    if (self) {
      self->CompleteMethod(completed, advertiser);
      return;
    }
    // The button's scene went while the video played (its own click action may have loaded the
    // next one). The player watched it all the same, so the unlock is kept.
    engine::log_info("ADS: {}", closed_message(completed, advertiser));
    if (completed) engine::Runtime::current().prefs().set_int(key, kUnlocked);
  });
}

void Tezlo_Rewarded_Canvas::CompleteMethod(bool completed, const std::string& advertiser) {
  // 1. Say how the video ended, in the log and on the debug screen.
  const std::string message = closed_message(completed, advertiser);
  engine::log_info("ADS: {}", message);
  AdMediation::instance().debug_log(message);

  // 2. Closed before the end: nothing changes, the button can be pressed again.
  if (!completed) return;

  // 3. Unlocked: the button keeps only its own click actions, and the lock goes for good.
  if (myButton) {
    myButton->remove_click(*this, kShowAd);
    myButton->interactable = true;
  }
  object().remove(*this);
  if (videoIcon) videoIcon->destroy();

  // 4. Remembered under the button's name, for every button of that name.
  runtime().prefs().set_int(object().name(), kUnlocked);
}

void Tezlo_Rewarded_Canvas::describe(engine::TypeBuilder<Tezlo_Rewarded_Canvas>& t) {
  t.field("videoIcon", &Tezlo_Rewarded_Canvas::videoIcon);
  t.field("lockIcon", &Tezlo_Rewarded_Canvas::lockIcon);
  t.op("ShowAd", &Tezlo_Rewarded_Canvas::ShowAd);
  t.op("CallOneTime", &Tezlo_Rewarded_Canvas::CallOneTime);
}

}  // namespace game
