// Taps on the ice cream in a topping scene built here: toppings placed where the finger is, one
// over the other, with their pop; the edges of the ice cream; bites, and the eat-again button
// every 16 of them.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/input/PressButton.h"
#include "engine/render/SpriteRenderer.h"
#include "game/state/GameManager.h"
#include "tests/game/topping/ToppingScene.h"

namespace {

using game::GameManager;
using topping_test::ToppingBench;

TEST(EatScript, TapsWhilePlacingStickToppingsWhereTheFingerIsEachOverTheOlderWithAPop) {
  ToppingBench tb;
  tb.open();
  int listened = 0;
  tb.bench_.rt().find_component<game::EatScript>()->ActionDownEvent.subscribe([&] { ++listened; });
  ASSERT_TRUE(tb.press("FruitsMethod1", 1));
  ASSERT_TRUE(tb.object("Indi").active_self());

  const float taps[][2] = {{0.0f, 0.0f}, {0.5f, 1.0f}, {-1.0f, -2.0f}};
  for (const auto& [x, y] : taps) tb.tap(x, y);
  // The hint went with the first; the last one is still popping and wobbling.
  EXPECT_FALSE(tb.object("Indi").active_self());
  engine::Object& toppings = tb.object("ContainerA");
  ASSERT_EQ(toppings.child_count(), 3);
  EXPECT_NE(toppings.child(2).local_scale().x, 1.0f);
  EXPECT_NE(toppings.child(2).local_euler_angles().z, 0.0f);

  tb.bench_.run("wait 0.5\n");
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("topping " + std::to_string(i));
    engine::Object& piece = toppings.child(i);
    EXPECT_NEAR(piece.position().x, taps[i][0], 0.02f);
    EXPECT_NEAR(piece.position().y, taps[i][1], 0.02f);
    EXPECT_EQ(piece.require<engine::SpriteRenderer>().sorting_order, 16 + i);
    EXPECT_EQ(stage_test::sprite_of(piece), "fruit_1");
    EXPECT_NEAR(piece.local_scale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(piece.local_euler_angles().z, 0.0f, 1e-3f);
  }
  EXPECT_EQ(tb.plays("click"), 3);
  EXPECT_EQ(listened, 3);
  EXPECT_TRUE(tb.bench_.rt().input().cursor_visible());
  EXPECT_EQ(tb.children("ContainerB"), 0);
  EXPECT_EQ(tb.bench_.errors(), 0);
}

TEST(EatScript, EachToppingWearsTheItemPickedLastNotTheFirstOne) {
  ToppingBench tb;
  tb.open();
  const struct {
    const char* op;
    int item;
    const char* picture;
  } picks[] = {{"FruitsMethod1", 1, "fruit_1"},
               {"CandiesMethod2", 2, "candy_2"},
               {"CookiesMethod3", 0, "cookie_0"},
               {"ExtraMethod4", 2, "extra_2"},
               {"SprinklesMethod6", 1, "sprinkle_1"}};
  for (const auto& pick : picks) {
    ASSERT_TRUE(tb.press(pick.op, pick.item));
    tb.tap(0.2f, 0.4f);
  }
  engine::Object& toppings = tb.object("ContainerA");
  ASSERT_EQ(toppings.child_count(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(stage_test::sprite_of(toppings.child(i)), picks[i].picture);
  EXPECT_EQ(tb.bench_.errors(), 0);
}

TEST(EatScript, OnlyPointsStrictlyInsideTheIceCreamCount) {
  ToppingBench tb;
  tb.open();
  game::EatRect& placer = tb.placer();
  const struct {
    float x, y;
    bool counts;
  } points[] = {
      {2.0f, 0.0f, false}, {-2.0f, 0.0f, false},  {0.0f, 3.5f, false},  {0.0f, -4.57f, false},
      {1.99f, 0.0f, true}, {-1.99f, 3.49f, true}, {0.0f, -4.56f, true}, {2.5f, -4.8f, false},
  };
  // Both modes on, so a point that counts both places and bites.
  GameManager::Instance().check = true;
  GameManager::Instance().EatCheck = true;
  int counted = 0;
  for (const auto& p : points) {
    SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
    placer.AddMask(p.x, p.y);
    counted += p.counts ? 1 : 0;
    EXPECT_EQ(tb.children("ContainerA"), counted);
    EXPECT_EQ(tb.children("ContainerB"), counted);
  }
  // Neither mode: a tap changes nothing.
  GameManager::Instance().check = false;
  GameManager::Instance().EatCheck = false;
  placer.AddMask(0.0f, 0.0f);
  EXPECT_EQ(tb.children("ContainerA"), counted);
  EXPECT_EQ(tb.children("ContainerB"), counted);
  EXPECT_EQ(placer.A, 15 + counted);
  EXPECT_EQ(tb.bench_.errors(), 0);
}

TEST(EatScript, EverySixteenthBiteBringsEatAgainWhichClearsTheBitesButNotTheCount) {
  ToppingBench tb;
  tb.open();
  GameManager::Instance().EatCheck = true;
  engine::PressButton& again = tb.object("EatAgainBtn").require<engine::PressButton>();

  // Bites 1 to 15: only bites.
  tb.tap(0.0f, 0.0f, 15);
  EXPECT_EQ(tb.children("ContainerB"), 15);
  EXPECT_EQ(tb.plays("EatSound"), 15);
  EXPECT_FALSE(again.enabled());
  // Bite 16: the button grows in and works.
  tb.tap(0.5f, 0.5f);
  EXPECT_TRUE(again.enabled());
  EXPECT_EQ(tb.placer().B, 0);
  tb.bench_.run("wait 1\n");
  EXPECT_NEAR(again.object().local_scale().x, 0.79056f, 1e-4f);
  EXPECT_NEAR(again.object().local_scale().y, 0.79056f, 1e-4f);

  // Bites 17 to 21, then eating again: the bites go, the button shrinks away.
  tb.tap(0.0f, -1.0f, 5);
  ASSERT_TRUE(tb.press("EatAgain"));
  EXPECT_FALSE(again.enabled());
  tb.bench_.run("wait 1\n");
  EXPECT_EQ(tb.children("ContainerB"), 0);
  EXPECT_NEAR(again.object().local_scale().x, 0.0f, 1e-4f);
  EXPECT_TRUE(GameManager::Instance().EatCheck);

  // Bites 22 to 31 bring nothing; the 32nd, sixteen after the 16th, brings the button back.
  tb.tap(1.0f, 1.0f, 10);
  EXPECT_FALSE(again.enabled());
  EXPECT_EQ(tb.children("ContainerB"), 10);
  tb.tap(1.0f, 1.0f);
  EXPECT_TRUE(again.enabled());
  EXPECT_EQ(tb.children("ContainerB"), 11);
  EXPECT_EQ(tb.children("ContainerA"), 0);
  EXPECT_EQ(tb.bench_.errors(), 0);
}

}  // namespace
