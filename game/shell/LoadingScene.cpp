#include "game/shell/LoadingScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Tweens.h"
#include "game/ads/TezloAds.h"
#include "game/shell/Music.h"

namespace game {
namespace {

// The loading screen is drawn for this shape (width over height).
constexpr float kAspect = 0.6666667f;
// Seconds the bar takes to fill.
constexpr float kFillSec = 4.0f;
// Seconds from opening to the advert request.
constexpr float kAdvertAfterSec = 2.0f;
// Seconds from the full bar to the switch.
constexpr float kSwitchAfterSec = 0.2f;

}  // namespace

void LoadingScene::on_create() {
  // 1. The loading screen's own shape.
  runtime().guard({&object(), this, "create: camera"}, [this] {
    engine::Camera* camera = engine::Camera::main(runtime());
    if (!camera) engine::fail("no main camera in the loading scene");
    camera->set_aspect(kAspect);
  });

  // 2. An empty bar.
  LoadingBar->set_fill_amount(0.0f);
  barFilled = false;
  LoadingTime = 0.2f;
  interstitialLoaded = false;

  // 3. Quiet while the advert may show.
  with_music(*this, "create: music", [](engine::AudioSource& music) {
    if (music.is_playing()) music.pause();
  });

  // 4. The bar fills with the project's default curve and calls Next when full.
  engine::tween::fill(*LoadingBar, 1.0f, kFillSec)
      .on_complete([self = engine::Ref<LoadingScene>(this)] {
        if (LoadingScene* loading = self.get()) loading->Next();
      });

  // 5. The advert request runs on its own timer.
  start(AddCalling(), "AddCalling");
}

void LoadingScene::Next() {
  // 1. The switch.
  start(goToNextScene(), "goToNextScene");
  // 2. The music again, whoever paused it.
  with_music(*this, "Next: music", [](engine::AudioSource& music) {
    if (!music.is_playing()) music.play();
  });
}

engine::Sequence LoadingScene::AddCalling() {
  // 1. Give the screen a moment first.
  co_await engine::wait(kAdvertAfterSec);
  // 2. The stages: the mediation's interstitial.
  if (SceneNumber >= 0 && SceneNumber <= 2) {
    engine::log_info("LOADING: Google Interstitial Showed");
    interstitialLoaded = true;
    TezloAds::Show_Interstatial();
  } else if (SceneNumber == 3) {
    // 3. The topping scene: the second interstitial advertiser's.
    engine::log_info("LOADING: Vendo Interstitial Showed");
    interstitialLoaded = true;
    TezloAds::Show_Vendo_video_Ad();
  }
  // 4. Any other destination asks for nothing.
}

engine::Sequence LoadingScene::goToNextScene() {
  // 1. Let the full bar show.
  co_await engine::wait(kSwitchAfterSec);
  // 2. Say so.
  engine::log_info("LOADING: Loading The Desired Scene");
  // 3. Count it.
  ++loadNumber;
  // 4. Open the destination, if it has a scene.
  if (const char* scene = DestinationScene(SceneNumber)) runtime().load_scene(scene);
}

const char* LoadingScene::DestinationScene(int scene_number) {
  switch (scene_number) {
    case 0:
      return "0.Mixing";
    case 1:
      return "0.Mixing1";
    case 2:
      return "0.UnicornMix";
    case 3:
      return "Topping";
    default:
      return nullptr;
  }
}

void LoadingScene::describe(engine::TypeBuilder<LoadingScene>& t) {
  t.field("LoadingBar", &LoadingScene::LoadingBar);
  t.field("LoadingTime", &LoadingScene::LoadingTime);
  t.field("barFilled", &LoadingScene::barFilled);
  t.field("percentageText", &LoadingScene::percentageText);
  t.field("listOfBgColors", &LoadingScene::listOfBgColors);
  t.field("background", &LoadingScene::background);
  t.field("interstitialLoaded", &LoadingScene::interstitialLoaded);
  t.op("Next", &LoadingScene::Next);
  t.op("AddCalling", &LoadingScene::AddCalling);
  t.op("goToNextScene", &LoadingScene::goToNextScene);
}

}  // namespace game
