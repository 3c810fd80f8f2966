// The topping scene's controller in a scene built here: each theme's dressing, the tabs and the
// next button, what each item does to the mode and the ice cream, the end of decorating, the
// end buttons, and scenes that lack a piece.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/particles/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/ScrollView.h"
#include "game/state/GameManager.h"
#include "tests/game/topping/ToppingScene.h"

namespace {

using game::GameManager;
using stage_test::sprite_of;
using stage_test::Theme;
using topping_test::ToppingBench;

// --- dressing -----------------------------------------------------------------------------------

struct ThemeCase {
  stage_test::MaybeTheme theme;
  // The tab row shown.
  std::string tab_row;
};
// GoogleTest prints a case through this operator, so a failing parameter shows the theme's name
// instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const ThemeCase& c) {
  return out << stage_test::theme_name(c.theme);
}

class ToppingThemes : public ::testing::TestWithParam<ThemeCase> {};

// The theme is set before open(), because the dressing is checked straight afterwards, with no
// frame stepped in between. The builder leaves the backgrounds, ice creams and tab rows inactive,
// so one that shows was switched on during opening.
TEST_P(ToppingThemes, ShowTheThemesBackgroundIceCreamAndTabRowAndGlideTheCategoriesBy) {
  const ThemeCase& c = GetParam();
  ToppingBench tb;
  stage_test::set_theme(c.theme);
  tb.open();
  for (const Theme theme : game::kThemes) {
    const std::string name(game::theme_name(theme));
    EXPECT_EQ(tb.object("Background " + name).active_self(), theme == c.theme) << name;
    EXPECT_EQ(tb.object("Ice Cream " + name).active_self(), theme == c.theme) << name;
  }
  // Rows are compared by their own name, not by theme: the plain and scoop themes share one row
  // object, so both cases expect "plain".
  for (const std::string row : {"plain", "unicorn", "mermaid"}) {
    EXPECT_EQ(tb.object("Tabs " + row).active_self(), row == c.tab_row) << row;
  }
  // The builder parks both axes at 0.5. Still reading exactly 0.5 at 0.45 s means the glide has
  // not begun; by 0.55 s the vertical axis is above 0.9, and at 2.55 s both have come to rest at
  // 0.
  auto& categories = tb.object("Panel1").require<engine::ScrollView>();
  tb.bench_.run("wait 0.45\n");
  EXPECT_EQ(categories.horizontal_normalized_position(), 0.5f);
  tb.bench_.run("wait 0.1\n");
  EXPECT_GT(categories.vertical_normalized_position(), 0.9f);
  tb.bench_.run("wait 2\n");
  EXPECT_EQ(categories.horizontal_normalized_position(), 0.0f);
  EXPECT_EQ(categories.vertical_normalized_position(), 0.0f);
  EXPECT_EQ(tb.bench_.errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(ToppingAll, ToppingThemes,
                         ::testing::Values(ThemeCase{Theme::Plain, "plain"},
                                           ThemeCase{Theme::Scoop, "plain"},
                                           ThemeCase{Theme::Unicorn, "unicorn"},
                                           ThemeCase{Theme::Mermaid, "mermaid"}),
                         [](const auto& param_info) {
                           // The result becomes part of the test's name, so it must be unique
                           // among the cases and hold only characters GoogleTest accepts there.
                           return std::string(stage_test::theme_name(param_info.param.theme));
                         });

// --- tabs -----------------------------------------------------------------------------------

TEST(ToppingAll, ATabShowsItsPanelAloneHidesTheHintAndStopsPlacingUntilTheNextItem) {
  ToppingBench tb;
  tb.open();
  // Picking a fruit first turns placing and the hint on. Without it the hint would be hidden
  // already, and the checks after the tab press would prove nothing about it.
  ASSERT_TRUE(tb.press("FruitsMethod1", 0));
  ASSERT_TRUE(tb.press("Btnss", 2));
  // Panel 0 is the one active in the built scene, so choosing 2 checks both that the old panel
  // hides and that the new one shows.
  for (int i = 0; i < topping_test::kItems; ++i) {
    EXPECT_EQ(tb.object("Items " + std::to_string(i)).active_self(), i == 2);
  }
  EXPECT_FALSE(tb.object("Indi").active_self());
  EXPECT_FALSE(GameManager::Instance().check);
  EXPECT_EQ(tb.plays("Tab Click"), 1);
  // The point lies well inside the ice cream, so nothing being placed is due to the mode and not
  // to where the tap landed.
  tb.tap(0.0f, 0.0f);
  EXPECT_EQ(tb.children("ContainerA"), 0);
  ASSERT_TRUE(tb.press("CookiesMethod3", 1));
  tb.tap(0.0f, 0.0f);
  EXPECT_EQ(tb.children("ContainerA"), 1);
  // The items glided by meanwhile.
  tb.bench_.run("wait 2.6\n");
  EXPECT_EQ(tb.object("Panel2").require<engine::ScrollView>().horizontal_normalized_position(),
            0.0f);
}

TEST(ToppingAll, EveryThirdTabPressEvenOnOneTabBringsTheNextButtonIn) {
  ToppingBench tb;
  tb.open();
  engine::Object& next = tb.object("NextBtn");
  // The second round shows that the count starts afresh: presses four to six must act like one to
  // three. The button is put back at x = 5 each time so that its glide can be seen again.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round + 1));
    next.set_position({5.0f, -3.0f, 0.0f});
    ASSERT_TRUE(tb.press("Btnss", 1));
    ASSERT_TRUE(tb.press("Btnss", 1));
    // This wait is longer than the one second allowed for the glide below, so an unmoved button
    // means no glide started, not that it is still on its way.
    tb.bench_.run("wait 1.2\n");
    EXPECT_EQ(next.position().x, 5.0f);
    EXPECT_EQ(tb.topping().Count, 2);
    ASSERT_TRUE(tb.press("Btnss", 0));
    // The count is read only after a frame has run, and the rest of the glide gets its time in the
    // next wait.
    tb.bench_.h().step_frames(1);
    EXPECT_EQ(tb.topping().Count, 0);
    tb.bench_.run("wait 1\n");
    EXPECT_NEAR(next.position().x, -2.43f, 1e-4f);
  }
  EXPECT_EQ(tb.bench_.errors(), 0);
}

// --- items ----------------------------------------------------------------------------------

struct ItemCase {
  const char* name;
  // Picked in order.
  std::vector<std::pair<const char*, int>> picks;
  // Afterwards: whether a tap places, what the template wears, whether the hint shows.
  bool placing;
  // "candy_scene" is the picture the builder gives the template, so a case expecting it says the
  // pick left the template alone.
  const char* topping;
  bool hint;
  // The part that shows and its picture, if any.
  const char* part = nullptr;
  // Read only when part is set; cases that just place toppings leave both out and take the null
  // defaults.
  const char* part_picture = nullptr;
};
std::ostream& operator<<(std::ostream& out, const ItemCase& c) {
  return out << c.name;
}

class ToppingItems : public ::testing::TestWithParam<ItemCase> {};

TEST_P(ToppingItems, SetTheModeTheToppingAndThePartsAsTheyArePicked) {
  const ItemCase& c = GetParam();
  ToppingBench tb;
  tb.open();
  for (const auto& [op, number] : c.picks) ASSERT_TRUE(tb.press(op, number)) << op;
  EXPECT_EQ(GameManager::Instance().check, c.placing);
  EXPECT_EQ(sprite_of(tb.object("candy0")), c.topping);
  // Checked before the tap at the end, because the first topping placed hides the hint.
  EXPECT_EQ(tb.object("Indi").active_self(), c.hint);
  EXPECT_EQ(tb.plays("Item Click"), static_cast<int>(c.picks.size()));
  if (c.part) {
    engine::Object& part = tb.object(c.part);
    EXPECT_EQ(sprite_of(part), c.part_picture);
    // The builder creates the parts with their renderers off, so the pick itself must have turned
    // this one on.
    EXPECT_TRUE(part.require<engine::SpriteRenderer>().enabled());
    // The sparkle plays where the part is.
    engine::Object& sparkle = tb.object("Hit_03");
    EXPECT_TRUE(sparkle.require<engine::ParticleEmitter>().is_playing());
    // The builder stacks the parts 0.5 apart, from "Eye" at y = 1.0 to "Hairs" at y = 3.0, so a
    // sparkle left at another part's place would fail on y.
    EXPECT_EQ(sparkle.position().x, part.position().x);
    EXPECT_EQ(sparkle.position().y, part.position().y);
  }
  tb.tap(0.0f, 0.0f);
  ASSERT_EQ(tb.children("ContainerA"), c.placing ? 1 : 0);
  if (c.placing) {
    EXPECT_EQ(sprite_of(tb.object("ContainerA").child(0)), c.topping);
  }
  EXPECT_EQ(tb.bench_.errors(), 0);
}

// "FruitThenEye" mixes the two kinds of item: the eye stops placing, yet the template keeps
// fruit_2 and the hint stays on from the fruit. The other part cases expect no hint because
// nothing has turned it on.
INSTANTIATE_TEST_SUITE_P(
    ToppingAll, ToppingItems,
    ::testing::Values(
        ItemCase{"Fruit", {{"FruitsMethod1", 2}}, true, "fruit_2", true},
        ItemCase{"Candy", {{"CandiesMethod2", 1}}, true, "candy_1", true},
        ItemCase{"Cookie", {{"CookiesMethod3", 0}}, true, "cookie_0", true},
        ItemCase{"Extra", {{"ExtraMethod4", 2}}, true, "extra_2", true},
        ItemCase{"Sprinkles", {{"SprinklesMethod6", 1}}, true, "sprinkle_1", true},
        ItemCase{
            "FruitThenCandy", {{"FruitsMethod1", 0}, {"CandiesMethod2", 2}}, true, "candy_2", true},
        ItemCase{"FruitThenEye",
                 {{"FruitsMethod1", 2}, {"EyeMethod5", 1}},
                 false,
                 "fruit_2",
                 true,
                 "Eye",
                 "eye_1"},
        ItemCase{"Tail", {{"TaleMethod7", 2}}, false, "candy_scene", false, "Tale", "tail_2"},
        ItemCase{
            "Horn", {{"HornsMethod8", 0}}, false, "candy_scene", false, "UnicronHorn", "horn_0"},
        ItemCase{"Ears", {{"ErsMethod9", 1}}, false, "candy_scene", false, "Ear", "ear_1"},
        ItemCase{"UnicornEars",
                 {{"ErsUnicorn", 2}},
                 false,
                 "candy_scene",
                 false,
                 "Ear",
                 "unicorn_ear_2"},
        ItemCase{"UnicornEyes",
                 {{"EyeUnicornmethod", 0}},
                 false,
                 "candy_scene",
                 false,
                 "Eye",
                 "unicorn_eye_0"},
        ItemCase{"UnicornHair",
                 {{"HairUnicorMethod", 1}},
                 false,
                 "candy_scene",
                 false,
                 "Hairs",
                 "unicorn_hair_1"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(ToppingAll, AnItemOrTabTheSceneHasNoEntryForIsLoggedAndChangesNothing) {
  ToppingBench tb;
  tb.open();
  // A valid pick first gives a state unlike the freshly opened one (placing on, hint shown,
  // template wearing fruit_0), so a bad index that reset or half applied something would show.
  ASSERT_TRUE(tb.press("FruitsMethod1", 0));
  int errors = 0;
  for (const char* op : {"Btnss", "FruitsMethod1", "EyeMethod5", "HairUnicorMethod"}) {
    SCOPED_TRACE(op);
    tb.bench_.h().expect_error(std::string(op) + ": index 3 is outside the array of 3 elements");
    // kItems is 3 and the valid indexes are 0 to 2, so this is the first one past the end. The
    // error is announced beforehand, and the running total then proves one error per press.
    EXPECT_FALSE(tb.press(op, topping_test::kItems));
    EXPECT_EQ(tb.bench_.errors(), ++errors);
    EXPECT_TRUE(GameManager::Instance().check);
    EXPECT_TRUE(tb.object("Indi").active_self());
    EXPECT_EQ(tb.topping().Count, 0);
    EXPECT_TRUE(tb.object("Items 0").active_self());
    EXPECT_EQ(sprite_of(tb.object("candy0")), "fruit_0");
    EXPECT_FALSE(tb.object("Eye").require<engine::SpriteRenderer>().enabled());
  }
}

// --- the end of decorating ------------------------------------------------------------------

struct EndCase {
  const char* name;
  // Passed on to the scene builder. False leaves the popup out, and the test then expects exactly
  // one error while every other step stays the same.
  bool rate_popup;
};
std::ostream& operator<<(std::ostream& out, const EndCase& c) {
  return out << c.name;
}

// The rating request (its log line, or the error of a scene without a popup) and the sounds,
// in the order they happened.
std::vector<std::string> steps_of(const support::Harness& h) {
  std::vector<std::string> steps;
  for (const engine::TraceEvent& e : h.events()) {
    if (e.ev == "log" && e.text("text").starts_with("RATE: ")) {
      steps.push_back("rating");
    } else if (e.ev == "error" && e.text("text").find("RatePopup") != std::string::npos) {
      // The error gets the same label as the log line, so scenes with and without a popup can be
      // held to one expected list.
      steps.push_back("rating");
    } else if (e.ev == "sound") {
      steps.push_back(e.text("object"));
    }
  }
  return steps;
}

class ToppingEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(ToppingEnd, NextAsksForARatingPraisesAndAMomentLaterTurnsToEatingWithTheEndButtons) {
  const EndCase& c = GetParam();
  ToppingBench tb({.rate_popup = c.rate_popup});
  if (!c.rate_popup) tb.bench_.h().expect_error("RatePopup.Request: no RatePopup in the scene");
  tb.open();
  // The panels are still gliding when decorating ends, with a fruit waiting to be placed.
  ASSERT_TRUE(tb.press("Btnss", 1));
  // The fruit has to come after the tab, since a tab press turns placing off and hides the hint;
  // step 2 needs placing still on.
  ASSERT_TRUE(tb.press("FruitsMethod1", 0));
  // Drops the sounds of the two presses above, which would otherwise head the list of steps
  // compared below.
  tb.bench_.h().clear_events();
  ASSERT_TRUE(tb.press("Next"));

  // 1. At once: the rating, the praise and the burst, in that order; the next button is off.
  EXPECT_EQ(steps_of(tb.bench_.h()), (std::vector<std::string>{"rating", "Amazing", "particle_1"}));
  EXPECT_FALSE(tb.object("Indi").active_self());
  EXPECT_FALSE(tb.object("NextBtn").require<engine::PressButton>().enabled());
  EXPECT_FALSE(tb.object("NextBtn").require<engine::SpriteRenderer>().enabled());
  if (c.rate_popup) {
    EXPECT_TRUE(tb.bench_.rt().require("RatePopup").active());
  }

  // 2. Decorating goes on for a moment.
  tb.bench_.h().step_seconds(0.1);
  EXPECT_NE(tb.bench_.rt().find("Canvas"), nullptr);
  EXPECT_TRUE(GameManager::Instance().check);
  EXPECT_FALSE(GameManager::Instance().EatCheck);

  // 3. 0.2 s on: eating, without the topping interface, with the end buttons.
  tb.bench_.h().step_seconds(0.1);
  // Looked up with find(), which gives null for a missing object; the bench's object() would throw
  // instead.
  EXPECT_EQ(tb.bench_.rt().find("Canvas"), nullptr);
  EXPECT_EQ(tb.bench_.rt().find("NextBtn"), nullptr);
  EXPECT_TRUE(tb.object("End Buttons").active());
  EXPECT_FALSE(GameManager::Instance().check);
  EXPECT_TRUE(GameManager::Instance().EatCheck);

  // The glides that lost their panels end quietly; only a missing popup is an error.
  tb.bench_.run("wait 3\n");
  EXPECT_EQ(tb.bench_.errors(), c.rate_popup ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(ToppingAll, ToppingEnd,
                         ::testing::Values(EndCase{"WithTheRatePopup", true},
                                           EndCase{"WithoutARatePopup", false}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(ToppingAll, TheEndButtonsGoHomeToTheThemesOrToTheStorePage) {
  struct {
    int button;
    const char* scene;
    std::vector<std::string> urls;
  } cases[] = {
      {1, "0.Main", {}},  {2, "1.Selection", {}}, {3, "Topping", {rate_test::kStoreAddress}},
      {0, "Topping", {}}, {4, "Topping", {}},
  };
  // Each case gets its own bench, because a button may leave the topping scene. Buttons 0 and 4
  // are the neighbours of the working range 1 to 3: they stay in the scene and open no address.
  for (const auto& c : cases) {
    SCOPED_TRACE("button " + std::to_string(c.button));
    ToppingBench tb;
    tb.open();
    ASSERT_TRUE(tb.press("AllBtns", c.button));
    // The scene is compared after one frame, which gives a requested change time to take place.
    tb.bench_.h().step_frames(1);
    EXPECT_EQ(tb.bench_.scene(), c.scene);
    EXPECT_EQ(tb.bench_.h().texts("url", "url"), c.urls);
    EXPECT_EQ(tb.bench_.errors(), 0);
  }
}

TEST(ToppingAll, WithoutANextButtonEveryThirdTabIsOneLoggedError) {
  ToppingBench tb({.next_button = false});
  tb.bench_.h().expect_error("ToppingAll, step: reference is not set");
  tb.open();
  // The presses themselves must succeed even though the button is absent; the expected error names
  // the step, not the tab operation.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(tb.press("Btnss", 0));
  tb.bench_.run("wait 1\n");
  EXPECT_EQ(tb.bench_.errors(), 1);
  // The count is back at 0 in spite of the error. That matters because a count stuck at three
  // could raise the error again on later frames, and the one-second wait would expose it.
  EXPECT_EQ(tb.topping().Count, 0);
}

}  // namespace
