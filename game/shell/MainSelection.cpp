#include "game/shell/MainSelection.h"

#include <optional>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/runtime/Runtime.h"
#include "game/ads/TezloAds.h"
#include "game/common/AutoScroll.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/Music.h"
#include "game/state/GameManager.h"
#include "game/toolkit/tezlo.h"

namespace game {
namespace {

// The music under the theme choice and the stages.
constexpr float kMusicVolume = 0.3f;
// The theme panel's scroll-in: normalised positions and seconds.
constexpr float kPanelStart = 0.4f;
constexpr float kPanelEnd = 0.0f;
constexpr float kPanelSec = 2.0f;
// The loading screen's destination for each theme's batter scene, per theme.
constexpr int kFirstStage[] = {0, 0, 2, 1};

}  // namespace

void MainSelection::on_create() {
  // 1. The music steps back for the stages.
  with_music(*this, "create: music",
             [](engine::AudioSource& music) { music.set_volume(kMusicVolume); });

  // 2. A new play-through: no theme, no topping modes, no scoops.
  GameManager& game = GameManager::Instance();
  game.set_theme(std::nullopt);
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
  const std::optional<Theme> theme = theme_for_button(Select);
  // 3. Anything else was only a click.
  if (!theme) return;
  GameManager::Instance().set_theme(*theme);
  LoadingScene::SceneNumber = kFirstStage[theme_index(*theme)];
  runtime().load_scene("LoadingScene");
}

engine::Sequence MainSelection::AutoScroll(engine::Ref<engine::ScrollView> scroll, float start,
                                           float end, float duration) {
  return scroll_panel_in(std::move(scroll), start, end, duration, Allbtn);
}

void MainSelection::describe(engine::TypeBuilder<MainSelection>& t) {
  t.field("Allbtn", &MainSelection::Allbtn);
  t.op("Selection", &MainSelection::Selection);
}

}  // namespace game
