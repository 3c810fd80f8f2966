#include "game/topping/ToppingAll.h"

#include <utility>

#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Tweens.h"
#include "game/ads/TezloAds.h"
#include "game/common/AutoScroll.h"
#include "game/rate/RatePopup.h"
#include "game/rate/StorePage.h"
#include "game/state/GameManager.h"
#include "game/state/ThemeList.h"
#include "game/toolkit/tezlo.h"
#include "game/topping/AllGone.h"

namespace game {
namespace {

using engine::Ease;
using tezlo_namespace::tezlo;

// Where the next button slides to, world x, and seconds.
constexpr float kNextBtnX = -2.43f;
constexpr float kNextBtnSec = 1.0f;
// Tab presses that bring the next button in.
constexpr int kTabsForNext = 3;
// Seconds between the praise and eating mode.
constexpr float kEatingAfterSec = 0.2f;
// The panels' glide: normalised positions and seconds.
constexpr float kPanelStart = 1.0f;
constexpr float kPanelEnd = 0.0f;
constexpr float kPanelSec = 2.0f;
// Indices of Clicks.
constexpr int kTabClick = 0;
constexpr int kItemClick = 1;

}  // namespace

void ToppingAll::on_create() {
  // 1. No banner over the ice cream.
  TezloAds::Hide_Banner();
  // 2. The theme's background, ice cream and tab row.
  if (const std::optional<Theme> theme = GameManager::Instance().theme()) {
    theme_entry(AllBgs, *theme)->set_active(true);
    theme_entry(AllCones, *theme)->set_active(true);
    theme_entry(AllBtnPanels, *theme)->set_active(true);
  }
  // 3. The categories glide by once, showing that they scroll.
  glide_panel("Panel1");
}

void ToppingAll::on_step(float /*dt_sec*/) {
  if (Count != kTabsForNext) return;
  // Counting starts again first, so a scene without a next button is one logged error, not
  // one a frame.
  Count = 0;
  engine::tween::move_x(*NextBtn, kNextBtnX, kNextBtnSec).ease(Ease::OutBack);
}

void ToppingAll::Btnss(int Select) {
  // A tab the scene has no panel for stops here, before anything changes.
  engine::Object& shown = *AllPanels[Select];
  // 1. One more tab press; nothing is placed until an item is picked.
  ++Count;
  Indi->set_active(false);
  Clicks[kTabClick]->play();
  GameManager::Instance().check = false;
  // 2. Its panel alone.
  for (engine::Ref<engine::Object>& item_panel : AllPanels) item_panel->set_active(false);
  shown.set_active(true);
  // 3. The items glide by.
  glide_panel("Panel2");
}

void ToppingAll::FruitsMethod1(int Select) {
  place_item(Fruits, Select);
}
void ToppingAll::CandiesMethod2(int Select) {
  place_item(Candies, Select);
}
void ToppingAll::CookiesMethod3(int Select) {
  place_item(Cookies, Select);
}
void ToppingAll::ExtraMethod4(int Select) {
  place_item(Extra, Select);
}
void ToppingAll::SprinklesMethod6(int Select) {
  place_item(Sprinkle, Select);
}

void ToppingAll::EyeMethod5(int Select) {
  show_part("Eye", Eye, Select);
}
void ToppingAll::TaleMethod7(int Select) {
  show_part("Tale", Tale, Select);
}
void ToppingAll::HornsMethod8(int Select) {
  show_part("UnicronHorn", Horns, Select);
}
void ToppingAll::ErsMethod9(int Select) {
  show_part("Ear", Ears, Select);
}
void ToppingAll::ErsUnicorn(int Select) {
  show_part("Ear", EarUnicorn, Select);
}
void ToppingAll::EyeUnicornmethod(int Select) {
  show_part("Eye", EyeeUnicorn, Select);
}
void ToppingAll::HairUnicorMethod(int Select) {
  show_part("Hairs", Unicornhairssss, Select);
}

void ToppingAll::place_item(const engine::List<engine::SpriteRef>& sprites, int Select) {
  // An item the scene has no picture for stops here, before anything changes.
  const engine::SpriteRef look = sprites[Select];
  engine::SpriteRenderer& topping = Prefab->require<engine::SpriteRenderer>();
  // 1. "Tap the ice cream", and taps place from now on.
  Indi->set_active(true);
  Clicks[kItemClick]->play();
  GameManager::Instance().check = true;
  // 2. The template wears the item.
  topping.sprite = look;
}

void ToppingAll::show_part(const char* part, const engine::List<engine::SpriteRef>& sprites,
                           int Select) {
  // An item the scene has no picture for stops here, before anything changes.
  const engine::SpriteRef look = sprites[Select];
  engine::Object& shown = runtime().require(part);
  engine::SpriteRenderer& renderer = shown.require<engine::SpriteRenderer>();
  // 1. A part is not placed by tapping.
  Clicks[kItemClick]->play();
  GameManager::Instance().check = false;
  // 2. It shows at its place at once, with a sparkle.
  renderer.sprite = look;
  renderer.set_enabled(true);
  tezlo::hit(shown);
}

engine::Sequence ToppingAll::Next() {
  // 1. Decorating is done: the rating asked for, praise and a burst; the next button goes.
  Indi->set_active(false);
  RatePopup::Request();
  tezlo::amazing();
  tezlo::particles_1();
  NextBtn->require<engine::PressButton>().set_enabled(false);
  NextBtn->require<engine::SpriteRenderer>().set_enabled(false);
  // 2. A moment for the praise.
  co_await engine::wait(kEatingAfterSec);
  // 3. Eating mode, without the topping interface, with the end buttons.
  GameManager& game = GameManager::Instance();
  game.check = false;
  game.EatCheck = true;
  NextBtn->destroy();
  runtime().require("Canvas").destroy();
  NextBtns->set_active(true);
}

void ToppingAll::AllBtns(int Select) {
  tezlo::click();
  switch (Select) {
    case 1:
      runtime().load_scene(0);
      break;
    case 2:
      runtime().load_scene(1);
      break;
    case 3:
      open_store_page();
      break;
    default:
      break;
  }
}

void ToppingAll::EatAgain() {
  // 1. One press is enough, and it clicks.
  EatagainBtn->set_enabled(false);
  tezlo::click();
  // 2. The button shrinks away.
  engine::tween::scale(EatagainBtn->object(), {0.0f, 0.0f, 0.0f}, 1.0f).ease(Ease::InBack);
  // 3. Every bite goes; eating goes on, with a whole ice cream.
  for (const auto& bite : DepthMaskContainer->children()) bite->destroy();
  if (AllGone* gone = runtime().find_component<AllGone>()) gone->restore();
}

engine::Sequence ToppingAll::AutoScroll(engine::Ref<engine::ScrollView> srollRect,
                                        float startPosition, float endPosition, float duration) {
  return scroll_panel_in(std::move(srollRect), startPosition, endPosition, duration);
}

void ToppingAll::glide_panel(const char* name) {
  engine::ScrollView& scroll = runtime().require(name).require<engine::ScrollView>();
  runtime().start_sequence(scroll.object(), &scroll,
                           AutoScroll(scroll, kPanelStart, kPanelEnd, kPanelSec), "AutoScroll");
}

void ToppingAll::describe(engine::TypeBuilder<ToppingAll>& t) {
  t.field("AllPanels", &ToppingAll::AllPanels);
  t.field("Fruits", &ToppingAll::Fruits);
  t.field("Candies", &ToppingAll::Candies);
  t.field("Cookies", &ToppingAll::Cookies);
  t.field("Extra", &ToppingAll::Extra);
  t.field("Eye", &ToppingAll::Eye);
  t.field("Sprinkle", &ToppingAll::Sprinkle);
  t.field("Tale", &ToppingAll::Tale);
  t.field("Horns", &ToppingAll::Horns);
  t.field("Ears", &ToppingAll::Ears);
  t.field("Prefab", &ToppingAll::Prefab);
  theme_list(t, "AllBgs", &ToppingAll::AllBgs);
  theme_list(t, "AllCones", &ToppingAll::AllCones);
  t.field("NextBtn", &ToppingAll::NextBtn);
  t.field("NextBtns", &ToppingAll::NextBtns);
  t.field("Clicks", &ToppingAll::Clicks);
  t.field("EarUnicorn", &ToppingAll::EarUnicorn);
  t.field("EyeeUnicorn", &ToppingAll::EyeeUnicorn);
  t.field("Unicornhairssss", &ToppingAll::Unicornhairssss);
  t.field("DepthMaskContainer", &ToppingAll::DepthMaskContainer);
  t.field("EatagainBtn", &ToppingAll::EatagainBtn);
  t.field("Indi", &ToppingAll::Indi);
  theme_list(t, "AllBtnPanels", &ToppingAll::AllBtnPanels);
  t.field("Count", &ToppingAll::Count);
  t.op("Btnss", &ToppingAll::Btnss);
  t.op("FruitsMethod1", &ToppingAll::FruitsMethod1);
  t.op("CandiesMethod2", &ToppingAll::CandiesMethod2);
  t.op("CookiesMethod3", &ToppingAll::CookiesMethod3);
  t.op("ExtraMethod4", &ToppingAll::ExtraMethod4);
  t.op("EyeMethod5", &ToppingAll::EyeMethod5);
  t.op("SprinklesMethod6", &ToppingAll::SprinklesMethod6);
  t.op("TaleMethod7", &ToppingAll::TaleMethod7);
  t.op("HornsMethod8", &ToppingAll::HornsMethod8);
  t.op("ErsMethod9", &ToppingAll::ErsMethod9);
  t.op("ErsUnicorn", &ToppingAll::ErsUnicorn);
  t.op("EyeUnicornmethod", &ToppingAll::EyeUnicornmethod);
  t.op("HairUnicorMethod", &ToppingAll::HairUnicorMethod);
  t.op("Next", &ToppingAll::Next);
  t.op("AllBtns", &ToppingAll::AllBtns);
  t.op("EatAgain", &ToppingAll::EatAgain);
}

}  // namespace game
