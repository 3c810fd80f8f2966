// The loading screen, scene "LoadingScene": stands between the theme selection and the first
// stage of a theme, and between the last filling stage and the topping scene. Its bar fills in
// 4 s while the music is paused; 2 s in, it asks for an interstitial advert; 0.2 s after the bar
// is full it opens the scene of SceneNumber:
//
//   SceneNumber  advert at 2 s                          scene at 4.2 s
//   0, 1, 2      TezloAds::Show_Interstatial            "0.Mixing", "0.Mixing1", "0.UnicornMix"
//   3            TezloAds::Show_Vendo_video_Ad          "Topping"
//   other        none                                   none: the loading screen stays
//
// Nothing waits for the advert. Leaving the scene early (the back key) ends the bar and both
// sequences with it: whatever has not happened by then (the advert request, the switch, the
// music coming back) does not happen.
//
// The scene needs a main camera and the kept music object "BGS" with an AudioSource. Without
// them the error boundary logs the missing piece and the loading goes on regardless, so the
// player is never stuck on this screen over a missing sound or camera.
#pragma once

#include "engine/core/List.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/RunNumber.h"

namespace game {

class LoadingScene : public engine::Component {
 public:
  ENGINE_COMPONENT(LoadingScene)

  struct SceneNumberTag;
  struct LoadNumberTag;
  // Where the next loading screen goes (table above). Set just before loading "LoadingScene";
  // read here, never reset. Kept for the run, 0 at its start.
  static inline RunNumber<SceneNumberTag> SceneNumber;
  // Scene loads started by loading screens in this run.
  static inline RunNumber<LoadNumberTag> loadNumber;

  // The bar, its fill amount animated from 0 to 1.
  engine::Ref<engine::Image> LoadingBar;
  // Set to 0.2 at creation; nothing reads it.
  float LoadingTime = 0.0f;
  // Set to false at creation; nothing reads it.
  bool barFilled = false;
  // The scene's look only.
  engine::Ref<engine::Text> percentageText;
  engine::List<engine::Color> listOfBgColors;
  engine::Ref<engine::Object> background;
  // Set just before an interstitial is asked for.
  bool interstitialLoaded = false;

  // Start-up: camera, empty bar, music paused, the bar's fill and the advert request.
  void on_create() override;
  // The bar is full: the switch begins and the music plays again.
  void Next();
  // 2 s in: asks for the destination's interstitial.
  engine::Sequence AddCalling();
  // 0.2 s after the bar is full: opens the destination.
  engine::Sequence goToNextScene();

  // The scene a destination number opens, or null for a number without one.
  static const char* DestinationScene(int scene_number);

  static void describe(engine::TypeBuilder<LoadingScene>& t);
};

}  // namespace game
