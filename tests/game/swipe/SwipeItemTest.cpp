// The scoop pictures in a scene built here: a picture of ice cream on a scrolling panel high up,
// a second one beside it, the cup "Layer 1" low down, the scoop template out of sight, the scene's
// SCopFill, its hint hand and "Next". Scoops are swiped with the replay runner's finger.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiRect.h"
#include "game/scoop/SCopFill.h"
#include "game/state/GameManager.h"
#include "game/swipe/Drag_Item.h"
#include "game/swipe/Drag_Item1.h"
#include "tests/game/colour/StageBench.h"

namespace {

using engine::Object;
using game::Drag_Item;
using game::GameManager;
using stage_test::add_sound;
using stage_test::add_sprite;

template <typename Item>
Item& add_picture(engine::Scene& scene, const std::string& name, Object& content,
                  engine::ScrollView& scroll, Object& prefab, float x_px) {
  Object& picture = scene.create_object(name, &content);
  auto& rect = picture.add<engine::UiRect>();
  rect.size = {300.0f, 200.0f};
  rect.anchored_position = {x_px, 0.0f};
  picture.add<engine::Image>().sprite = {"bar_scene"};
  auto& item = picture.add<Item>();
  item.srct = &scroll;
  item.preFabInst = &prefab;
  item.down = true;
  return item;
}

// The pictures stand 400 reference pixels above the middle (about 2.5 world units up): a straight
// swipe from there to anywhere in the cup's box is within 30 degrees of straight down.
template <typename Item>
void build_scoop_scene(engine::Scene& scene) {
  scene.create_object("Main Camera").add<engine::Camera>();
  Object& prefab = scene.create_object("Scoop");
  prefab.set_position({20.0f, 0.0f, 0.0f});
  add_sprite(prefab, "scoop_scene");
  add_sound(scene.create_object("click"));
  add_sound(scene.create_object("Click"));
  Object& cup = scene.create_object("Layer 1");
  cup.set_position({0.0f, -2.2f, 0.0f});
  add_sprite(cup, "cup");
  Object& cone = scene.create_object("cone0");
  cone.set_position({0.5f, -1.0f, 0.0f});
  add_sprite(cone, "cone");
  scene.create_object("Next").set_position({5.0f, -3.0f, 0.0f});
  Object& hand = scene.create_object("Hand");
  add_sprite(hand, "hand");

  Object& canvas = scene.create_object("Canvas");
  canvas.add<engine::Canvas>();
  Object& panel = scene.create_object("Panel", &canvas);
  auto& panel_rect = panel.add<engine::UiRect>();
  panel_rect.size = {1000.0f, 300.0f};
  panel_rect.anchored_position = {0.0f, 400.0f};
  auto& scroll = panel.add<engine::ScrollView>();
  Object& content = scene.create_object("Content", &panel);
  auto& content_rect = content.add<engine::UiRect>();
  content_rect.size = {1000.0f, 300.0f};
  scroll.content = &content_rect;
  scroll.viewport = &panel_rect;
  scroll.vertical = false;
  add_picture<Item>(scene, "Picture", content, scroll, prefab, 0.0f);
  add_picture<Item>(scene, "Picture 2", content, scroll, prefab, 340.0f);

  Object& stage = scene.create_object("Stage");
  auto& fill = stage.add<game::SCopFill>();
  fill.Bars = {{"bar_0"}, {"bar_1"}};
  fill.AllScopes = {{"scoop_0"}, {"scoop_1"}};
  fill.Prefab = &prefab;
  fill.Img = &scene.find_path("Canvas/Panel/Content/Picture")->require<engine::Image>();
  fill.Hand = &hand;
}

class ScoopPicture : public testing::Test {
 protected:
  ScoopPicture() : bench_("1.ScopeFill", build_scoop_scene<Drag_Item>) {
    GameManager::Instance().Value = 0;
    stage_test::set_choices(1, 0, 0);
    bench_.open();
  }
  ~ScoopPicture() override { GameManager::Instance().Value = 0; }

  // The copies of the scoop made so far (the template not counted).
  int scoops() {
    int n = 0;
    for (Object* o : bench_.rt().all_objects()) n += o->name() == "Scoop" ? 1 : 0;
    return n - 1;
  }
  Object* last_scoop() {
    Object* last = nullptr;
    for (Object* o : bench_.rt().all_objects()) {
      if (o->name() == "Scoop" && o != &bench_.object("Scoop")) last = o;
    }
    return last;
  }
  Drag_Item& item(const char* name) { return bench_.object(name).require<Drag_Item>(); }
  engine::ScrollView& scroll() { return bench_.object("Panel").require<engine::ScrollView>(); }

  stage_test::StageBench bench_;
};

TEST_F(ScoopPicture, TheSceneDressesThePictureAndTheScoopInTheChosenColour) {
  EXPECT_EQ(bench_.object("Picture").require<engine::Image>().sprite.name, "bar_1");
  EXPECT_EQ(stage_test::sprite_of(bench_.object("Scoop")), "scoop_1");
}

TEST_F(ScoopPicture, AStraightSwipeIntoTheCupPlacesOneScoopInItAndTheCupSparkles) {
  bench_.run("drag \"Picture\" 0,-1.3 0.6\n");
  ASSERT_EQ(scoops(), 1);
  Object& scoop = *last_scoop();
  bench_.run("wait 0.1\n");
  EXPECT_GE(scoop.position().x, -0.83f);
  EXPECT_LE(scoop.position().x, 0.96f);
  EXPECT_GE(scoop.position().y, -1.5f);
  EXPECT_LE(scoop.position().y, -0.93f);
  EXPECT_NEAR(scoop.local_scale().x, 0.7f, 1e-5f);
  const auto& sprite = scoop.require<engine::SpriteRenderer>();
  EXPECT_EQ(sprite.sprite.name, "scoop_1");
  EXPECT_EQ(sprite.mask_interaction, engine::MaskInteraction::VisibleOutsideMask);
  EXPECT_EQ(scoop.get<engine::RigidBody>(), nullptr);
  EXPECT_EQ(GameManager::Instance().Value, 1);
  EXPECT_TRUE(bench_.played("click"));
  const engine::Vec3 sparkle = bench_.object("Hit_03").position();
  EXPECT_NEAR(sparkle.y, -2.2f, 1e-5f);
  // Placed scoops stay; the panel scrolls again.
  bench_.run("wait 2\n");
  EXPECT_EQ(scoops(), 1);
  EXPECT_TRUE(scroll().enabled());
  EXPECT_EQ(bench_.errors(), 0);
}

TEST_F(ScoopPicture, AScoopUnderTheFingerFollowsItAndThePanelHoldsStill) {
  bench_.run("press \"Picture\"\nmove 0,0.5\nmove 0,-0.5\n");
  ASSERT_EQ(scoops(), 1);
  EXPECT_NEAR(last_scoop()->position().y, -0.5f, 0.02f);
  EXPECT_NEAR(last_scoop()->local_scale().x, 0.6f, 1e-5f);
  EXPECT_FALSE(scroll().enabled());
  // However far it goes, the same press makes no second scoop.
  bench_.run("move 1,-2\nmove 0,-3\nmove -1,-1\n");
  EXPECT_EQ(scoops(), 1);
  EXPECT_NEAR(last_scoop()->position().x, -1.0f, 0.02f);
  bench_.run("release\nwait 0.1\n");
  EXPECT_EQ(scoops(), 1);
  EXPECT_TRUE(scroll().enabled());
}

TEST_F(ScoopPicture, LetGoOutsideTheCupTheScoopFallsShrinksAndIsGoneAfterOneAndAHalfSeconds) {
  // Just past each edge of the box is outside; the same distance in is inside.
  struct Release {
    const char* at;
    bool placed;
  };
  for (const Release r :
       {Release{"-1.52,-1.3", false}, Release{"-1.46,-1.3", true}, Release{"1.23,-1.3", false},
        Release{"1.17,-1.3", true}, Release{"0,-0.90", false}, Release{"0,-0.96", true},
        Release{"0,-1.83", false}, Release{"0,-1.77", true}}) {
    SCOPED_TRACE(r.at);
    const int value = GameManager::Instance().Value;
    bench_.run(std::string("drag \"Picture\" ") + r.at + " 0.6\n");
    Object* scoop = last_scoop();
    ASSERT_NE(scoop, nullptr);
    EXPECT_EQ(GameManager::Instance().Value, value + (r.placed ? 1 : 0));
    EXPECT_EQ(scoop->get<engine::RigidBody>() != nullptr, !r.placed);
    if (r.placed) {
      GameManager::Instance().Value = 0;  // keep the cup from filling up
      scoop->destroy();
      bench_.run("wait 0.1\n");
      continue;
    }
    const float y0 = scoop->position().y;
    EXPECT_NEAR(scoop->local_scale().x, 0.5f, 1e-5f);
    bench_.run("wait 0.5\n");
    EXPECT_LT(scoop->position().y, y0 - 0.5f);
    bench_.run("wait 1.05\n");
    EXPECT_EQ(scoops(), 0);
  }
  EXPECT_EQ(bench_.errors(), 0);
}

TEST_F(ScoopPicture, APressThatDoesNotLeaveMakesNothingButTheClick) {
  bench_.run("hold \"Picture\" 0.5\nwait 0.1\n");
  EXPECT_EQ(scoops(), 0);
  EXPECT_EQ(bench_.sounds(), (std::vector<std::string>{"click"}));
  EXPECT_TRUE(scroll().enabled());
}

TEST_F(ScoopPicture, ALeftSwipeMakesASmallScoopAndEndsTheSwipeTestsUntilTheNextPress) {
  Drag_Item& picture = item("Picture");
  picture.left = true;
  // Level to the left: a scoop of 0.6 under the finger.
  bench_.run("press \"Picture\"\nmove -1,2.1\n");
  ASSERT_EQ(scoops(), 1);
  EXPECT_NEAR(last_scoop()->local_scale().x, 0.6f, 1e-5f);
  EXPECT_TRUE(picture.objDrag);
  const engine::Vec2 seen = picture.currentSwip;
  // The finger goes on down: the scoop follows, the swipe is no longer looked at.
  bench_.run("move -0.5,-1.3\n");
  EXPECT_NEAR(last_scoop()->position().y, -1.3f, 0.02f);
  EXPECT_EQ(picture.currentSwip.x, seen.x);
  EXPECT_EQ(picture.currentSwip.y, seen.y);
  bench_.run("release\nwait 0.1\n");
  EXPECT_EQ(GameManager::Instance().Value, 1);
  // The next press starts afresh.
  bench_.run("press \"Picture\"\nwait 0.05\n");
  EXPECT_FALSE(picture.objDrag);
  bench_.run("move 0,-1.3\nrelease\nwait 0.1\n");
  EXPECT_EQ(scoops(), 2);
  EXPECT_EQ(GameManager::Instance().Value, 2);
}

TEST_F(ScoopPicture, TheThirdScoopBringsNextAndPraiseAndAFourthFromAnotherPictureOnlyCounts) {
  for (const char* at : {"0,-1.3", "-0.5,-1.1", "0.5,-1.5"}) {
    bench_.run(std::string("drag \"Picture\" ") + at + " 0.6\nwait 0.3\n");
  }
  EXPECT_EQ(GameManager::Instance().Value, 3);
  EXPECT_TRUE(bench_.played("Amazing"));
  EXPECT_FALSE(bench_.object("Hand").require<engine::SpriteRenderer>().enabled());
  EXPECT_FALSE(item("Picture").enabled());
  EXPECT_FALSE(item("Picture").down);
  bench_.run("wait 1.3\n");
  EXPECT_NEAR(bench_.object("Next").position().x, 2.41f, 1e-4f);

  // The full picture makes no more scoops.
  bench_.run("drag \"Picture\" 0,-1.3 0.6\nwait 0.1\n");
  EXPECT_EQ(scoops(), 3);
  // The other picture still does: one more in the cup, counted, and no second praise.
  bench_.h().clear_events();
  bench_.run("drag \"Picture 2\" 0.5,-1.3 0.6\nwait 0.1\n");
  EXPECT_EQ(scoops(), 4);
  EXPECT_EQ(GameManager::Instance().Value, 4);
  EXPECT_FALSE(bench_.played("Amazing"));
  EXPECT_EQ(bench_.errors(), 0);
}

TEST(ConeScoopPicture, AScoopLetGoOverTheConeSitsOnItInFrontOfItsBack) {
  stage_test::StageBench bench("2.MermaidFill", build_scoop_scene<game::Drag_Item1>);
  // A later scoop: the first one would also close the panel, which needs the mermaid scene.
  GameManager::Instance().Value = 1;
  bench.open();
  bench.run("drag \"Picture\" 0.5,0.8 0.6\nwait 0.1\n");
  Object* scoop = bench.object("cone0").find_child("Scoop");
  ASSERT_NE(scoop, nullptr);
  EXPECT_NEAR(scoop->local_position().x, -0.47f, 1e-4f);
  EXPECT_NEAR(scoop->local_position().y, 2.83f, 1e-4f);
  EXPECT_EQ(scoop->require<engine::SpriteRenderer>().sorting_order, 3);
  EXPECT_TRUE(bench.played("Click"));
  EXPECT_EQ(GameManager::Instance().Value, 2);
  EXPECT_EQ(bench.errors(), 0);
}

}  // namespace
