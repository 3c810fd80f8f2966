// The topping scene on the shipped content: the whole plain route from a fresh start to the last
// bite, and the rewarded special tab.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/PressButton.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/ads/AdMediation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/state/GameManager.h"
#include "game/topping/ToppingAll.h"
#include "tests/e2e/GameRun.h"

namespace {

using e2e::GameRun;

engine::Object& child(engine::Object& parent, const char* name) {
  engine::Object* o = parent.find_child(name);
  EXPECT_NE(o, nullptr) << name;
  return *o;
}

std::string sprite(const engine::Object& o) {
  return o.require<engine::SpriteRenderer>().sprite.name;
}

bool eat_again_is_up(GameRun& game) {
  engine::Object& button = game.object("EatAgain");
  return button.require<engine::PressButton>().enabled() && button.local_scale().x > 0.7f;
}

TEST(ToppingScene, APlainRouteFromAFreshStartToTheLastBite) {
  GameRun game;  // a first run: consent, the recipe card, the rating popup
  game.enter_theme_selection();
  game.pick_theme(0);
  game.run("until-scene 0.Mixing 5\n");
  game.play_batter();
  game.play_colour(5);
  game.run("until-scene 1.HandleMachine 1\n");
  game.play_machine();
  game.run("until-scene 2.ConeSelection 1\n");
  game.pick_cone(1);
  game.run("until-scene 3.ConeFill 1\nwait 0.5\ntap \"Next\"\nuntil-scene Topping 6\n");

  // The plain theme's background and the child's ice cream.
  engine::Object& ice_cream = child(game.object("Ice Creams"), "Plain");
  EXPECT_TRUE(ice_cream.active_self());
  EXPECT_TRUE(child(game.object("Backgrounds"), "Plain").active_self());
  EXPECT_EQ(sprite(ice_cream), "cone_1");
  EXPECT_EQ(sprite(ice_cream.child(1)), "icecream_swirl_5");
  game.run("wait 2.6\n");
  e2e::expect_ice_cream_free_to_tap(game);

  // The tabs glide in, and so do the items of a tab. Fruits (Tab0 of the row), a strawberry,
  // three taps on the ice cream: three toppings, each newer one on top; the hint goes at the
  // first.
  game.run("tap \"Tab0\"\nwait 2.6\ntap \"Item0\"\nwait 0.2\n");
  EXPECT_TRUE(game.object("Indi").active());
  game.run("tap -0.5,0.5\ntap 0.4,1.2\ntap 0,-0.4\nwait 0.6\n");
  engine::Object& placed = game.object("ContainerA");
  ASSERT_EQ(placed.child_count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(placed.child(i).require<engine::SpriteRenderer>().sorting_order, 16 + i);
    EXPECT_EQ(sprite(placed.child(i)), "fruit_0");
  }
  EXPECT_EQ(game.rt().find("Indi"), nullptr);

  // Eyes (a part): shown at once, and placing stops.
  game.run("tap \"Tab4\"\nwait 2.6\ntap \"Item3\"\nwait 0.2\ntap 0.3,0.3\nwait 0.2\n");
  EXPECT_EQ(sprite(game.object("Eye")), "eyes_3");
  EXPECT_TRUE(game.object("Eye").require<engine::SpriteRenderer>().enabled());
  EXPECT_EQ(placed.child_count(), 3);

  // The third tab press brings Next; Next asks for the rating and turns the scene to eating.
  game.run("tap \"Tab1\"\ntap 0.2,0.2\nwait 0.2\n");
  EXPECT_EQ(placed.child_count(), 3);
  game.run("wait 1.2\ntap \"Next\"\nwait 0.4\n");
  EXPECT_TRUE(game.object("RatePopup").active());
  EXPECT_EQ(game.rt().find("Canvas"), nullptr);
  game.run("tap \"RateLaterBtn\"\nwait 0.4\n");
  EXPECT_TRUE(game.object("HomeBtn").active());
  EXPECT_TRUE(game::GameManager::Instance().EatCheck);
  e2e::expect_ice_cream_free_to_tap(game);

  // Bites: the eat-again button comes at the 16th; bites before eating again still count, so
  // it comes back at the 32nd.
  const auto bite = [&](int n) {
    for (int i = 0; i < n; ++i) game.run("tap " + std::to_string(-0.6 + 0.08 * i) + ",0.6\n");
  };
  bite(15);
  game.run("wait 1.1\n");
  EXPECT_FALSE(eat_again_is_up(game));
  bite(1);
  game.run("wait 1.1\n");
  EXPECT_TRUE(eat_again_is_up(game));
  EXPECT_EQ(game.object("ContainerB").child_count(), 16);
  bite(4);
  game.run("tap \"EatAgain\"\nwait 1.1\n");
  EXPECT_EQ(game.object("ContainerB").child_count(), 0);
  EXPECT_FALSE(eat_again_is_up(game));
  bite(11);
  game.run("wait 1.1\n");
  EXPECT_FALSE(eat_again_is_up(game));
  bite(1);
  game.run("wait 1.1\n");
  EXPECT_TRUE(eat_again_is_up(game));

  game.run("tap \"HomeBtn\"\nuntil-scene 0.Main 1\n");
}

// Every placement category, one item each, one tap each: every copy on the ice cream wears the
// picture of the item the child picked just before, as drawn on its item card.
TEST(ToppingScene, EveryToppingPlacedIsTheItemPickedJustBefore) {
  GameRun game(e2e::card_closed_before());
  game.open_topping(0);
  const struct {
    const char* tab;
    const char* item;
  } picks[] = {{"Tab0", "Item2"},
               {"Tab1", "Item1"},
               {"SpecialTab", "Item0"},
               {"Tab2", "Item2"},
               {"Tab3", "Item1"}};
  std::vector<std::string> pictures;
  float x = -0.8f;
  for (const auto& pick : picks) {
    SCOPED_TRACE(pick.tab);
    game.run(std::string("tap \"") + pick.tab + "\"\nwait 2.6\n");
    engine::Object& item = game.object(pick.item);
    pictures.push_back(child(item, "Picture").require<engine::Image>().sprite.name);
    game.run(std::string("tap \"") + pick.item + "\"\nwait 0.2\ntap " + std::to_string(x) +
             ",0.4\nwait 0.6\n");
    x += 0.4f;
  }
  engine::Object& placed = game.object("ContainerA");
  ASSERT_EQ(placed.child_count(), 5);
  EXPECT_EQ(pictures,
            (std::vector<std::string>{"fruit_2", "candy_1", "cookie_0", "extra_2", "sprinkle_1"}));
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(picks[i].tab);
    EXPECT_EQ(sprite(placed.child(i)), pictures[static_cast<std::size_t>(i)]);
    EXPECT_TRUE(placed.child(i).require<engine::SpriteRenderer>().enabled());
  }
}

bool is_click(const std::string& sound) {
  return sound.rfind("click", 0) == 0 || sound.rfind("Click", 0) == 0;
}

// Hundreds of quick bites in the middle of the ice cream: every one is a bite, and the eat-again
// button stays the size it is drawn at, in its corner. Pressed where it is shown it clicks and
// clears the bites; once it has gone a tap at its place presses nothing.
TEST(ToppingScene, TapsOnTheIceCreamAlwaysBiteAndEatAgainAnswersOnlyWhereAndWhileItIsShown) {
  GameRun game(e2e::card_closed_before());
  game.open_topping(0);
  game.run("tap \"Tab0\"\ntap \"Tab1\"\ntap \"Tab0\"\nwait 1.2\ntap \"Next\"\nwait 0.6\n");
  if (game.rt().find("RatePopup")) game.run("tap \"RateLaterBtn\"\nwait 0.4\n");
  engine::Object& bites = game.object("ContainerB");
  engine::Object& again = game.object("EatAgain");
  for (int i = 1; i <= 600; ++i) {
    game.run(i % 2 ? "tap 0,0\n" : "tap 0.3,0.5\n");
    ASSERT_EQ(bites.child_count(), i) << "bite " << i;
    ASSERT_LE(std::fabs(again.local_scale().x), 0.8f) << "bite " << i;
  }
  game.run("wait 1.1\n");
  EXPECT_NEAR(again.local_scale().x, 0.79056f, 1e-4f);

  game.h().clear_events();
  game.run("tap \"EatAgain\"\nwait 1.1\n");
  EXPECT_EQ(bites.child_count(), 0);
  const auto sounds = game.h().texts("sound", "object");
  EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(), is_click), 1);

  // Gone: its place takes no press, makes no sound.
  game.h().clear_events();
  game.run("tap 2.45,2.6\nwait 0.2\n");
  EXPECT_TRUE(game.h().texts("sound", "object").empty());
}

// While the panels glide in, a child's slow tap on a tab or an item that is on screen still
// answers, though the panel has carried it on from under the finger before the finger lifts.
TEST(ToppingScene, TabsAndItemsOnScreenAnswerASlowTapWhileTheirPanelGlides) {
  GameRun game(e2e::card_closed_before());
  game.open_topping(0, false);
  game.run("wait 1.0\npress \"Tab5\"\nwait 0.5\nrelease\nwait 0.1\n");
  EXPECT_TRUE(game.object("Ears").active());
  // The ears' items glide in now; the last one, on screen, is picked mid-glide.
  game.run("wait 1.4\npress \"Item5\"\nwait 0.5\nrelease\nwait 0.1\n");
  EXPECT_EQ(sprite(game.object("Ear")), "ears_5");
  EXPECT_TRUE(game.object("Ear").require<engine::SpriteRenderer>().enabled());
}

// The face and body parts stay in sight over every topping, whichever came first.
TEST(ToppingScene, PartsAreDrawnOverTheToppingsPlacedBeforeAndAfterThem) {
  GameRun game(e2e::card_closed_before());
  game.open_topping(0);
  game.run("tap \"Tab0\"\nwait 2.6\ntap \"Item0\"\ntap 0,0.9\ntap 0,1.0\n");
  game.run("tap \"Tab4\"\nwait 2.6\ntap \"Item2\"\nwait 0.2\n");
  game.run("tap \"Tab0\"\nwait 2.6\ntap \"Item1\"\ntap 0.1,0.9\nwait 0.6\n");
  engine::Object& placed = game.object("ContainerA");
  ASSERT_EQ(placed.child_count(), 3);
  const int eye = game.object("Eye").require<engine::SpriteRenderer>().sorting_order;
  for (int i = 0; i < 3; ++i) {
    EXPECT_GT(eye, placed.child(i).require<engine::SpriteRenderer>().sorting_order) << i;
  }
  for (const char* part : {"Ear", "Hairs", "UnicronHorn", "Tale"}) {
    EXPECT_GT(game.object(part).require<engine::SpriteRenderer>().sorting_order,
              placed.child(2).require<engine::SpriteRenderer>().sorting_order)
        << part;
  }
  EXPECT_LT(eye, game.rt()
                     .find_component<game::ToppingAll>()
                     ->Indi->require<engine::SpriteRenderer>()
                     .sorting_order);
}

// Every theme with the special tab: it sits at the end of its row, with no empty slot before
// it, and a watched video opens the cookies.
class SpecialTabIn : public ::testing::TestWithParam<int> {};

TEST_P(SpecialTabIn, ItEndsTheRowWithoutAGapAndAVideoOpensTheCookies) {
  GameRun game(e2e::card_closed_before());
  game.open_topping(GetParam());
  engine::Object& special = game.object("SpecialTab");
  engine::Object& row = *special.parent();
  std::vector<float> xs;
  for (int i = 0; i < row.child_count(); ++i) {
    xs.push_back(row.child(i).require<engine::UiRect>().anchored_position.x);
  }
  std::sort(xs.begin(), xs.end());
  for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_LE(xs[i] - xs[i - 1], 150.0f) << i;
  EXPECT_EQ(xs.back(), special.require<engine::UiRect>().anchored_position.x);

  game.run("tap \"SpecialTab\"\nwait 0.3\n");
  EXPECT_EQ(game.h().prefs().get_int("SpecialTab"), 1);
  EXPECT_TRUE(game.object("Cookies").active());
}

std::string theme_label(int theme) {
  return theme == 0 ? "Plain" : theme == 1 ? "Scoop" : "Unicorn";
}

INSTANTIATE_TEST_SUITE_P(ToppingScene, SpecialTabIn, ::testing::Values(0, 1, 2),
                         [](const auto& param_info) { return theme_label(param_info.param); });

// Eating to the end: an eye goes with the ice cream under it, and once the bites have taken
// nearly all of it, the child hears praise, the last slivers melt away and the eat-again
// button comes; eating again brings the whole ice cream back.
TEST(ToppingScene, WhatABiteTookGoesWithItAndTheLastBitesBringAnAllGoneMoment) {
  GameRun game(e2e::card_closed_before());
  game.open_topping(0);
  game.run("tap \"Tab0\"\nwait 2.6\ntap \"Item0\"\ntap 0.6,-0.8\n");
  game.run("tap \"Tab4\"\nwait 2.6\ntap \"Item2\"\nwait 0.2\n");
  game.run("tap \"Tab1\"\nwait 1.2\ntap \"Next\"\nwait 0.6\n");
  if (game.rt().find("RatePopup")) game.run("tap \"RateLaterBtn\"\nwait 0.4\n");
  engine::Object& ice_cream = child(game.object("Ice Creams"), "Plain");
  const auto shown = [](engine::Object& o) {
    const auto& r = o.require<engine::SpriteRenderer>();
    return r.enabled() && r.alpha() > 0.5f;
  };
  ASSERT_TRUE(shown(game.object("Eye")));

  // A bite where the eyes are takes them; the fruit lower down stays.
  game.run("tap 0,0.9\nwait 0.1\n");
  EXPECT_FALSE(shown(game.object("Eye")));
  EXPECT_TRUE(shown(game.object("ContainerA").child(0)));
  EXPECT_TRUE(shown(ice_cream));

  // Bite by bite over the whole ice cream.
  game.h().clear_events();
  for (float y = -2.0f; y <= 2.41f && shown(ice_cream); y += 0.6f) {
    for (float x = -0.9f; x <= 0.91f; x += 0.6f) {
      game.run("tap " + std::to_string(x) + "," + std::to_string(y) + "\n");
    }
    game.run("wait 0.1\n");
  }
  game.run("wait 1.1\n");
  EXPECT_FALSE(shown(ice_cream));
  EXPECT_FALSE(shown(game.object("ContainerA").child(0)));
  EXPECT_FALSE(shown(child(ice_cream, "Swirl")));
  EXPECT_TRUE(eat_again_is_up(game));
  const auto sounds = game.h().texts("sound", "object");
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Amazing you did it"), sounds.end());

  game.run("tap \"EatAgain\"\nwait 1.1\n");
  EXPECT_TRUE(shown(ice_cream));
  EXPECT_EQ(game.object("ContainerB").child_count(), 0);
}

// The special tab of the plain row waits for a rewarded video; once one is watched it stays
// unlocked, also on later visits.
TEST(ToppingScene, TheSpecialTabIsLockedWithoutAVideoAndUnlockedForGoodOnceOneIsWatched) {
  const auto reach_toppings = [](GameRun& game) {
    game.enter_theme_selection();
    game.pick_theme(1);  // scoop: the plain and scoop themes share the tab row
    game.run("until-scene 0.Mixing 5\n");
    game.play_batter();
    game.play_colour(0);
    game.run("until-scene 0.ScopeFill 1\n");
    game.play_freezer();
    game.run("until-scene 1.ScopeFill 1\n");
    game.fill_scoop_cup();
    game.run("until-scene Topping 6\nwait 2.6\n");
  };
  const engine::Preferences::Values prefs = e2e::card_closed_before();
  {
    GameRun game(prefs, engine::ads::ScriptedMode::None);
    reach_toppings(game);
    EXPECT_FALSE(game.object("SpecialTab").require<engine::Button>().interactable);
  }
  GameRun game(prefs);
  reach_toppings(game);
  engine::Object& special = game.object("SpecialTab");
  EXPECT_TRUE(special.require<engine::Button>().interactable);
  game.run("tap \"SpecialTab\"\nwait 0.3\n");
  EXPECT_EQ(game.h().prefs().get_int("SpecialTab"), 1);
  EXPECT_TRUE(game.object("Cookies").active());

  GameRun later(game.h().prefs().values(), engine::ads::ScriptedMode::None);
  reach_toppings(later);
  EXPECT_TRUE(later.object("SpecialTab").require<engine::Button>().interactable);
}

}  // namespace
