#include "game/shell/MainMenu.h"

#include "engine/audio/AudioSource.h"
#include "engine/runtime/Runtime.h"
#include "engine/services/ads/AdMediation.h"
#include "engine/tween/Tweens.h"
#include "game/shell/Music.h"
#include "game/shell/Settings.h"
#include "game/toolkit/tezlo.h"

namespace game {
namespace {

// Seconds between one item's jump and the next.
constexpr float kJumpIntervalSec = 0.5f;
// Each jump: world units high, one arc, seconds.
constexpr float kJumpPower = 3.0f;
constexpr int kJumps = 1;
constexpr float kJumpSec = 2.0f;

}  // namespace

void MainMenu::on_create() {
  // 1. The music, at full volume on the title.
  with_music(*this, "create: music", [](engine::AudioSource& music) {
    music.set_volume(1.0f);
    if (!music.is_playing()) music.play();
  });
  // 2. The ad layer makes its kept object on first use; the title is where that happens.
  (void)engine::ads::AdMediation::instance();
  // 3. The items jump in.
  start(JumpItems(), "JumpItems");
}

void MainMenu::Play() {
  tezlo_namespace::tezlo::click();
  runtime().load_scene(runtime().active_scene_index() + 1);
}

void MainMenu::Prvivacy() {
  tezlo_namespace::tezlo::click();
  open_privacy_policy();
}

engine::Sequence MainMenu::JumpItems() {
  for (int i = 0; i < Items.size(); ++i) {
    // 1. The next item's turn.
    co_await engine::wait(kJumpIntervalSec);
    // 2. It jumps to its place.
    const engine::Vec2 to = PST[i];
    engine::tween::jump(*Items[i], {to.x, to.y, 0.0f}, kJumpPower, kJumps, kJumpSec)
        .ease(engine::Ease::InBack);
    // 3. Its own animation starts with the jump.
    ItemsAni[i]->set_enabled(true);
  }
}

void MainMenu::describe(engine::TypeBuilder<MainMenu>& t) {
  t.field("Items", &MainMenu::Items);
  t.field("ItemsAni", &MainMenu::ItemsAni);
  t.field("PST", &MainMenu::PST);
  t.op("Play", &MainMenu::Play);
  t.op("Prvivacy", &MainMenu::Prvivacy);
  t.op("JumpItems", &MainMenu::JumpItems);
}

}  // namespace game
