// The topping scene "Topping", the end of every route: the theme's ice cream on its own
// background with a panel of topping categories below. The child opens a category with its tab,
// picks an item and either taps the ice cream to stick copies of it on (fruits, candies,
// cookies, extras, sprinkles: EatScript places them) or sees a face or body part appear at its
// fixed place (eyes, tail, horn, ears, hair). Three tab presses bring the next button in; Next
// ends decorating, asks for a rating, praises the child and turns the scene into eating mode
// with the end buttons (home, themes, the store page) on screen.
//
// The two modes live in GameManager: `check` (a tap places the chosen topping) and `EatCheck`
// (a tap takes a bite). Only this component writes them.
//
// At creation: the banner goes; the theme's background, ice cream and tab row come on (AllBgs,
// AllCones and AllBtnPanels are per-theme lists; the scoop theme shares the plain tab row);
// "Panel1" glides from 1 to 0 over 2 s.
//
// Scene data beyond the fields: the scroll views "Panel1" and "Panel2", the part objects "Eye",
// "Tale", "UnicronHorn", "Ear" and "Hairs" (sprite renderers, switched off until picked), the
// topping interface "Canvas" (destroyed by Next, so nothing that must outlive decorating, the
// rate popup included, may sit under it), a RatePopup, and the toolkit fragment. Prefab must be
// the object named "candy0" and DepthMaskContainer the one named "ContainerB": EatScript finds
// them by those names.
//
// An item or tab number the scene has no entry for is an engine error that changes nothing.
#pragma once

#include "engine/assets/AssetRefs.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/List.h"
#include "engine/input/PressButton.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/ScrollView.h"

namespace game {

class ToppingAll : public engine::Component {
 public:
  ENGINE_COMPONENT(ToppingAll)

  // One item panel per category tab; a tab press shows exactly its own.
  engine::List<engine::Ref<engine::Object>> AllPanels;
  // The item pictures of each category, by the item button's number.
  engine::List<engine::SpriteRef> Fruits;
  engine::List<engine::SpriteRef> Candies;
  engine::List<engine::SpriteRef> Cookies;
  engine::List<engine::SpriteRef> Extra;
  engine::List<engine::SpriteRef> Eye;
  engine::List<engine::SpriteRef> Sprinkle;
  engine::List<engine::SpriteRef> Tale;
  engine::List<engine::SpriteRef> Horns;
  engine::List<engine::SpriteRef> Ears;
  // The topping template ("candy0"), wearing the placement item picked last.
  engine::Ref<engine::Object> Prefab;
  // Background and ice cream, per theme.
  engine::List<engine::Ref<engine::Object>> AllBgs;
  engine::List<engine::Ref<engine::Object>> AllCones;
  // The next button: a press button (bound to Next) with a sprite; waits off screen.
  engine::Ref<engine::Object> NextBtn;
  // The end buttons, shown in eating mode.
  engine::Ref<engine::Object> NextBtns;
  // 0 the tab sound, 1 the item sound.
  engine::List<engine::Ref<engine::AudioSource>> Clicks;
  // The unicorn's own ears, eyes and hair.
  engine::List<engine::SpriteRef> EarUnicorn;
  engine::List<engine::SpriteRef> EyeeUnicorn;
  engine::List<engine::SpriteRef> Unicornhairssss;
  // Parent of the bites ("ContainerB"); eating again empties it.
  engine::Ref<engine::Object> DepthMaskContainer;
  // The eat-again button (bound to EatAgain): EatScript brings it in every 16 bites.
  engine::Ref<engine::PressButton> EatagainBtn;
  // "Tap the ice cream": shown while a placement item waits to be placed.
  engine::Ref<engine::Object> Indi;
  // Tab row, per theme.
  engine::List<engine::Ref<engine::Object>> AllBtnPanels;
  // Tab presses since the next button last came in.
  int Count = 0;

  // The banner, the theme's dressing and the first glide (above).
  void on_create() override;
  // Once three tab presses have been counted the next button slides to x = -2.43 (1 s,
  // out-back) and counting starts again.
  void on_step(float dt_sec) override;

  // A category tab: placement off, the hint away, item panel Select alone on, "Panel2" glides.
  void Btnss(int Select);
  // Placement items: the hint shows, placement on, the template wears item Select.
  void FruitsMethod1(int Select);
  void CandiesMethod2(int Select);
  void CookiesMethod3(int Select);
  void ExtraMethod4(int Select);
  void SprinklesMethod6(int Select);
  // Part items: placement off, the part shows item Select at once with the hit sparkle.
  void EyeMethod5(int Select);
  void TaleMethod7(int Select);
  void HornsMethod8(int Select);
  void ErsMethod9(int Select);
  void ErsUnicorn(int Select);
  void EyeUnicornmethod(int Select);
  void HairUnicorMethod(int Select);

  // The end of decorating:
  //   1. hint away, the rate popup asked for, "amazing" and the first burst; the next button
  //      stops working and disappears;
  //   2. 0.2 s later: eating mode, the next button and "Canvas" destroyed, the end buttons on.
  engine::Sequence Next();
  // The end buttons: 1 the title (build index 0), 2 the theme selection (build index 1), 3 the
  // game's page in the app store; any other number does nothing.
  void AllBtns(int Select);
  // The eat-again button: it clicks, stops working and shrinks away (1 s, in-back), and every
  // bite goes. Eating mode stays on.
  void EatAgain();

  // The panel scroll-in (game/common/AutoScroll.h) in its variant that enables no buttons.
  // This component starts it on the scroll view, so that it ends with the panel: Next destroys
  // the panels, possibly mid-glide.
  engine::Sequence AutoScroll(engine::Ref<engine::ScrollView> srollRect, float startPosition,
                              float endPosition, float duration);

  static void describe(engine::TypeBuilder<ToppingAll>& t);

 private:
  // Both kinds of item: the item sound and the mode; a placement item also dresses the
  // template and shows the hint, a part item shows the part named `part`.
  void place_item(const engine::List<engine::SpriteRef>& sprites, int Select);
  void show_part(const char* part, const engine::List<engine::SpriteRef>& sprites, int Select);
  // The glide of the active scroll view of that name, from 1 to 0 over 2 s, run on it.
  void glide_panel(const char* name);
};

}  // namespace game
