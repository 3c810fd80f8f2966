#include "game/shell/MainSelection.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/runtime/Runtime.h"
#include "game/ads/TezloAds.h"
#include "game/shell/GameManager.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/Music.h"
#include "game/toolkit/tezlo.h"

namespace game {
namespace {

// The music under the theme choice and the stages.
constexpr float kMusicVolume = 0.3f;
// The theme panel's scroll-in: normalised positions and seconds.
constexpr float kPanelStart = 0.4f;
constexpr float kPanelEnd = 0.0f;
constexpr float kPanelSec = 2.0f;
// Seconds before a panel starts to scroll in.
constexpr float kScrollDelaySec = 0.5f;

}  // namespace

void MainSelection::on_create() {
  // 1. The music steps back for the stages.
  with_music(*this, "create: music",
             [](engine::AudioSource& music) { music.set_volume(kMusicVolume); });

  // 2. A new play-through: no theme, no topping modes, no scoops.
  GameManager& game = GameManager::Instance();
  game.Scopebool = false;
  game.NormalIcebool = false;
  game.Unicornbool = false;
  game.mermaidbool = false;
  game.check = false;
  game.EatCheck = false;
  game.Value = 0;

  // 3. The banner stays up from here to the topping scene.
  TezloAds::ShowBanner(TezloAds::BottomSmart);

  // 4. The theme panel scrolls in; the buttons work once it is there.
  start(AutoScroll(runtime().require("Panel (1)").require<engine::ScrollView>(), kPanelStart,
                   kPanelEnd, kPanelSec),
        "AutoScroll");
}

void MainSelection::Selection(int Select) {
  // 1. Every theme button clicks.
  tezlo_namespace::tezlo::click();

  // 2. A theme: its flag, its destination, the loading screen.
  GameManager& game = GameManager::Instance();
  switch (Select) {
    case 0:
      game.NormalIcebool = true;
      LoadingScene::SceneNumber = 0;
      break;
    case 1:
      game.Scopebool = true;
      LoadingScene::SceneNumber = 0;
      break;
    case 2:
      game.Unicornbool = true;
      LoadingScene::SceneNumber = 2;
      break;
    case 3:
      game.mermaidbool = true;
      LoadingScene::SceneNumber = 1;
      break;
    default:
      // 3. Anything else was only a click.
      return;
  }
  runtime().load_scene("LoadingScene");
}

engine::Sequence MainSelection::AutoScroll(engine::Ref<engine::ScrollView> scroll, float start,
                                           float end, float duration) {
  // 1. Let the scene settle.
  co_await engine::wait(kScrollDelaySec);
  // 2. From the start position.
  float t = 0.0f;
  do {
    // 3. One frame's share of the glide; the clamp lands the last step exactly on the end.
    //    A duration of zero or less is no glide at all.
    t = duration > 0.0f ? t + runtime().delta_time_sec() / duration : 1.0f;
    const float position = start + (end - start) * std::clamp(t, 0.0f, 1.0f);
    scroll->set_horizontal_normalized_position(position);
    scroll->set_vertical_normalized_position(position);
    co_await engine::next_frame();
    // 4. Until the glide is done.
  } while (t < 1.0f);
  // 5. Now the buttons work.
  for (engine::Ref<engine::Button>& button : Allbtn) button->set_enabled(true);
}

void MainSelection::describe(engine::TypeBuilder<MainSelection>& t) {
  t.field("Allbtn", &MainSelection::Allbtn);
  t.op("Selection", &MainSelection::Selection);
}

}  // namespace game
