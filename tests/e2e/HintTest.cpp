// The hint hand on the shipped content: what it points at as a child plays (or does not), where
// it is drawn, and when it keeps away.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/input/Targets.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/common/HintHand.h"
#include "tests/e2e/GameRun.h"

namespace {

using e2e::GameRun;

// The name of what the hand is drawn pointing at, or "" while no hand is seen.
std::string pointed_at(GameRun& game) {
  const game::HintHand* hint = game.rt().find_component<game::HintHand>();
  if (!hint || !hint->hand->active()) return "";
  if (hint->hand->require<engine::Image>().color.a < 0.5f) return "";
  const engine::Object* target = hint->shown_target();
  return target ? target->name() : "";
}

// The fingertip (the hand's pivot) in screen pixels.
engine::Vec2 fingertip_px(GameRun& game) {
  const game::HintHand& hint = *game.rt().find_component<game::HintHand>();
  const auto& rect = hint.hand->require<engine::UiRect>();
  const engine::PixelRect px = rect.screen_rect_px();
  return {px.x + px.width * rect.pivot.x, px.y + px.height * (1.0f - rect.pivot.y)};
}

float distance(engine::Vec2 a, engine::Vec2 b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// The hand taps on `name`: the fingertip within a finger's width of its middle.
void expect_tapping(GameRun& game, const char* name) {
  SCOPED_TRACE(name);
  ASSERT_EQ(pointed_at(game), name);
  const engine::Vec2 middle = engine::target_point_px(game.rt(), game.object(name));
  EXPECT_LT(distance(fingertip_px(game), middle), 40.0f);
}

void enter_batter(GameRun& game) {
  game.enter_theme_selection();
  game.pick_theme(0);
  game.run("until-scene 0.Mixing 5\n");
}

}  // namespace

TEST(Hint, InTheBatterSceneTheHandShowsEachIngredientOnItsWayToTheBowlThenTheMixer) {
  GameRun game(e2e::card_closed_before());
  enter_batter(game);
  // The powder comes to the shelf at once; the hand waits a moment, then glides from it to the
  // bowl, again and again.
  game.run("wait 0.5\n");
  EXPECT_EQ(pointed_at(game), "");
  game.run("wait 1.1\n");
  ASSERT_EQ(pointed_at(game), "BakingPowder");
  const engine::Vec2 powder = engine::target_point_px(game.rt(), game.object("BakingPowder"));
  const engine::Vec2 bowl = engine::target_point_px(game.rt(), game.object("Bowl"));
  float nearest_powder = 1e9f;
  float nearest_bowl = 1e9f;
  for (int frame = 0; frame < 100; ++frame) {
    game.run("wait 0.016\n");
    nearest_powder = std::min(nearest_powder, distance(fingertip_px(game), powder));
    nearest_bowl = std::min(nearest_bowl, distance(fingertip_px(game), bowl));
  }
  EXPECT_LT(nearest_powder, 20.0f) << "the glide starts on the powder";
  EXPECT_LT(nearest_bowl, 20.0f) << "and ends on the bowl";

  // Each ingredient after it, a moment after it becomes the next one.
  struct Step {
    const char* drag;
    double then_wait_sec;
    const char* next;
  };
  const Step steps[] = {{"BakingPowder", 3.8, "Milk"}, {"Milk", 3.8, "Butter"},
                        {"Butter", 4.2, "egg1"},       {"egg1", 2.8, "egg0"},
                        {"egg0", 2.8, "Sugar"},        {"Sugar", 3.8, "Vanila"}};
  for (const Step& s : steps) {
    game.run("drag \"" + std::string(s.drag) + "\" \"Bowl\" 0.4\nwait " +
             std::to_string(s.then_wait_sec + 0.9) + "\n");
    EXPECT_EQ(pointed_at(game), s.next) << "after " << s.drag;
  }
  // The mixer jumps in over the bowl: the hand taps it, to be held.
  game.run("drag \"Vanila\" \"Bowl\" 0.4\nwait 5.0\n");
  expect_tapping(game, "Mixer");
  // While the finger is down there is no hand; when the batter is done, it taps Next.
  game.run("press \"Mixer\"\nwait 1\n");
  EXPECT_EQ(pointed_at(game), "");
  game.run("wait 5.5\nrelease\nwait 2.5\n");
  expect_tapping(game, "Next");
}

TEST(Hint, AChildWhoTouchesWithoutGettingOnSeesTheHandAgainAfterFiveQuietSeconds) {
  GameRun game(e2e::card_closed_before());
  enter_batter(game);
  game.run("wait 2\n");
  ASSERT_EQ(pointed_at(game), "BakingPowder");
  // A tap on the wall does nothing: the hand goes, and stays away for 5 s.
  game.run("tap px:60,300\nwait 4.8\n");
  EXPECT_EQ(pointed_at(game), "");
  game.run("wait 0.4\n");
  EXPECT_EQ(pointed_at(game), "BakingPowder");
}

TEST(Hint, OnTheTitlePlayIsPointedOutAfterAFewQuietSecondsButNeverOverThePopups) {
  struct Case {
    const char* what;
    engine::Preferences::Values prefs;
    const char* after_5s;
  };
  const Case cases[] = {
      {"a returning player", e2e::returning_player(), "PlayBtn"},
      {"the consent popup is up", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameRun game(c.prefs);
    game.start();
    game.run("until-scene 0.Main 1\nwait 2\n");
    EXPECT_EQ(pointed_at(game), "");
    game.run("wait 3\n");
    if (*c.after_5s) {
      expect_tapping(game, c.after_5s);
    } else {
      EXPECT_EQ(pointed_at(game), "");
    }
  }
}

TEST(Hint, OnceEatingStartsTheIceCreamSaysTapMe) {
  GameRun game(e2e::returning_player());
  game.open_topping(0);
  // Decorating has hints of its own.
  game.run("wait 3\n");
  EXPECT_EQ(pointed_at(game), "");
  game.run("tap \"Tab0\"\ntap \"Tab1\"\ntap \"Tab0\"\nwait 1.2\ntap \"Next\"\nwait 0.6\n");
  // Not over the rating popup.
  if (game.rt().find("RatePopup")) {
    game.run("wait 2\n");
    EXPECT_EQ(pointed_at(game), "");
    game.run("tap \"RateLaterBtn\"\nwait 0.4\n");
  }
  game.run("wait 1.5\n");
  expect_tapping(game, "IceCream Tap");
  const game::HintHand& hint = *game.rt().find_component<game::HintHand>();
  ASSERT_TRUE(hint.label->active());
  EXPECT_EQ(hint.label->require<engine::Text>().text, "tap me");
  // The first bite: the hand goes while the finger is down, and the label with it.
  game.run("press \"IceCream Tap\"\n");
  EXPECT_EQ(pointed_at(game), "");
  EXPECT_FALSE(hint.label->active());
  game.run("release\n");
}
