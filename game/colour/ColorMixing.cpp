#include "game/colour/ColorMixing.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "game/common/AutoScroll.h"
#include "game/common/CameraCloseIn.h"
#include "game/common/ThemeDressing.h"
#include "game/drag/Drag.h"
#include "game/state/GameManager.h"
#include "game/state/ThemeList.h"
#include "game/toolkit/tezlo.h"

namespace game {
namespace {

using engine::Ease;

// Where the bottle hops to when a colour is chosen, world units.
constexpr engine::Vec3 kBottleUp{0.92f, 1.47f, 0.0f};
// The camera: world y it glides to, and how much each of its five steps closes in.
constexpr CloseIn kCloseIn{.glide_to_y = -0.7f,
                           .glide_sec = 1.0f,
                           .glide_delay_sec = 0.5f,
                           .zoom_steps = 5,
                           .zoom_step = 0.065f,
                           .zoom_step_sec = 0.05f};
// The colour panel's scroll-in: normalised positions and seconds.
constexpr float kPanelStart = 1.0f;
constexpr float kPanelEnd = 0.0f;
constexpr float kPanelSec = 2.0f;

engine::SpriteRenderer& sprite_of(engine::Object& object) {
  return object.require<engine::SpriteRenderer>();
}

}  // namespace

void ColorMixing::on_create() {
  GameManager& game = GameManager::Instance();
  // 1. The bowl of batter comes to the middle.
  engine::tween::move_x(runtime().require("Bowl"), 0.0f, 1.0f).ease(Ease::OutBack);
  // 2. Colour 0 until the child picks one.
  game.ColorVal = 0;
  // 3. The theme's dressing.
  show_theme_dressing(Unicorn);
  // 5. The colour panel scrolls in; its buttons work once it is there.
  start(AutoScroll(runtime().require("Panel1").require<engine::ScrollView>(), kPanelStart,
                   kPanelEnd, kPanelSec),
        "AutoScroll");
}

void ColorMixing::Bot(int Select) {
  // 1. The click, and 2. the colour in the debug log, tagged like every other line.
  tezlo_namespace::tezlo::click();
  engine::log_debug("COLOUR: colour button {} picked", Select);
  // Every per-colour piece first: a colour the scene has no entry for stops here, before the
  // choice is written anywhere, so no later scene is handed an index it cannot use.
  const engine::SpriteRef drop_look = Drops[Select];
  const engine::SpriteRef bottle_look = Bottles[Select];
  engine::Object& mixing = *AllAni[Select];
  Drag& blender = runtime().require("Blender").require<Drag>();
  // 3. The choice.
  GameManager::Instance().ColorVal = Select;
  // 4. The drop and the bottle take the colour.
  sprite_of(*Drop).sprite = drop_look;
  sprite_of(*MainObj).sprite = bottle_look;
  // 5. The bottle hops up.
  engine::tween::jump(*MainObj, kBottleUp, 1.0f, 1, 1.0f).ease(Ease::Linear);
  // 6. No second choice.
  Panls->set_active(false);
  // 7. The blender will blend this colour.
  blender.mix3 = &mixing;
  mixing.set_active(true);
  // 8. The camera closes in.
  start(CamPst(), "CamPst");
}

engine::Sequence ColorMixing::CamPst() {
  return close_in(Cam, kCloseIn);
}

void ColorMixing::Next() {
  const std::optional<Theme> theme = GameManager::Instance().theme();
  // 1. The scoop route fills its bowl next.
  if (theme == Theme::Scoop) runtime().load_scene("0.ScopeFill");
  // 2. The plain and unicorn routes go on in the build order.
  if (theme == Theme::Plain || theme == Theme::Unicorn) {
    runtime().load_scene(runtime().active_scene_index() + 1);
  }
}

engine::Sequence ColorMixing::AutoScroll(engine::Ref<engine::ScrollView> scroll, float start,
                                         float end, float duration) {
  return scroll_panel_in(std::move(scroll), start, end, duration, Allbtn);
}

void ColorMixing::describe(engine::TypeBuilder<ColorMixing>& t) {
  t.field("Bottles", &ColorMixing::Bottles);
  t.field("MainObj", &ColorMixing::MainObj);
  t.field("Panls", &ColorMixing::Panls);
  t.field("Cam", &ColorMixing::Cam);
  t.field("AllAni", &ColorMixing::AllAni);
  t.field("Drops", &ColorMixing::Drops);
  t.field("Drop", &ColorMixing::Drop);
  t.field("CheckAni", &ColorMixing::CheckAni);
  theme_list(t, "Unicorn", &ColorMixing::Unicorn);
  t.field("Allbtn", &ColorMixing::Allbtn);
  t.op("Bot", &ColorMixing::Bot);
  t.op("CamPst", &ColorMixing::CamPst);
  t.op("Next", &ColorMixing::Next);
}

}  // namespace game
