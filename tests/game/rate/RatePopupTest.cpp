// The rate popup in a scene built here: when it shows over the days and the answers, what it
// stores, that "rate now" opens the game's store page, and that it takes every touch while up.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "game/rate/RatePopup.h"
#include "tests/game/colour/StageBench.h"
#include "tests/game/rate/RatePopupScene.h"

namespace {

using game::RatePopup;

// Counts the presses that reach the world behind the popup.
struct Wall : engine::Component {
  ENGINE_COMPONENT(Wall)
  int presses = 0;
  void on_press() override { ++presses; }
  static void describe(engine::TypeBuilder<Wall>&) {}
};

void build_rate_scene(engine::Scene& scene) {
  scene.create_object("Main Camera").add<engine::Camera>();
  engine::Object& wall = scene.create_object("Wall");
  wall.add<engine::BoxCollider>().size = {20.0f, 20.0f};
  wall.add<Wall>();
  rate_test::add_rate_popup(scene).object().set_local_scale({0.9f, 0.9f, 1.0f});
}

class RateBench {
 public:
  RateBench() : bench_("Topping", build_rate_scene) { bench_.open(); }

  // A new launch of the scene on that day (the stored preferences stay).
  void launch_on(int day) {
    day_.set(day);
    bench_.open();
  }
  engine::Object& popup() { return *bench_.rt().active_scene()->find_path("RateCanvas/RatePopup"); }
  RatePopup& rate() { return popup().require<RatePopup>(); }
  int wall_presses() { return bench_.object("Wall").require<Wall>().presses; }

  stage_test::StageBench bench_;
  rate_test::ScopedDay day_{0};
  rate_test::ScopedStoreSettings store_;
};

struct AskCase {
  const char* name;
  // The button pressed whenever the popup shows.
  const char* answer;
  // The days the scene asks on, one launch each, and whether the popup shows then.
  std::vector<int> days;
  std::vector<bool> shown;
  // What is stored at the end.
  int never;
  int last_day;
};
std::ostream& operator<<(std::ostream& out, const AskCase& c) {
  return out << c.name;
}

class RatePopupRules : public ::testing::TestWithParam<AskCase> {};

TEST_P(RatePopupRules, ShowsAtMostEveryThreeDaysAndNeverAfterAFinalAnswer) {
  const AskCase& c = GetParam();
  RateBench rb;
  int urls = 0;
  for (std::size_t i = 0; i < c.days.size(); ++i) {
    SCOPED_TRACE("day " + std::to_string(c.days[i]));
    rb.launch_on(c.days[i]);
    RatePopup::Request();
    rb.bench_.h().step_frames(1);
    ASSERT_EQ(rb.rate().is_up(), c.shown[i]);
    EXPECT_EQ(rb.popup().active(), c.shown[i]);
    if (!c.shown[i]) continue;
    // It pops in to its scene size, and its button works.
    rb.bench_.run("wait 0.4\n");
    EXPECT_NEAR(rb.popup().local_scale().x, 0.9f, 1e-4f);
    rb.bench_.run(std::string("tap \"") + c.answer + "Btn\"\n");
    EXPECT_FALSE(rb.rate().is_up());
    // A second press while it shrinks away does nothing more.
    const int urls_after_answer = rb.bench_.h().count("url");
    EXPECT_TRUE(rb.bench_.rt().invoke(rb.rate(), c.answer, 0, "test"));
    EXPECT_EQ(rb.bench_.h().count("url"), urls_after_answer);
    urls = urls_after_answer;
    rb.bench_.run("wait 0.3\n");
    EXPECT_FALSE(rb.popup().active());
  }
  EXPECT_EQ(rb.bench_.h().prefs().get_int(RatePopup::kNeverKey), c.never);
  EXPECT_EQ(rb.bench_.h().prefs().get_int(RatePopup::kLastDayKey), c.last_day);
  const bool rated = std::string(c.answer) == "RateNow";
  EXPECT_EQ(urls, rated ? 1 : 0);
  if (rated) {
    EXPECT_EQ(rb.bench_.h().texts("url", "url"),
              std::vector<std::string>{rate_test::kStoreAddress});
  }
  EXPECT_EQ(rb.bench_.errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(RatePopup, RatePopupRules,
                         ::testing::Values(AskCase{"LaterAsksAgainThreeDaysOn",
                                                   "Later",
                                                   {100, 100, 101, 102, 103, 105, 106},
                                                   {true, false, false, false, true, false, true},
                                                   0,
                                                   106},
                                           AskCase{"RateNowIsTheLastAsk",
                                                   "RateNow",
                                                   {100, 101, 103, 200},
                                                   {true, false, false, false},
                                                   1,
                                                   100},
                                           AskCase{"NoThanksIsTheLastAsk",
                                                   "NoThanks",
                                                   {100, 101, 103, 200},
                                                   {true, false, false, false},
                                                   1,
                                                   100},
                                           AskCase{"AClockSetBackWaitsItsDaysFromThen",
                                                   "Later",
                                                   {100, 90, 92, 93},
                                                   {true, false, false, true},
                                                   0,
                                                   93}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(RatePopup, TakesEveryTouchWhileItIsUp) {
  RateBench rb;
  rb.bench_.run("tap 0,-3\n");
  EXPECT_EQ(rb.wall_presses(), 1);
  RatePopup::Request();
  rb.bench_.run("wait 0.4\ntap 0,-3\ntap 2,4\n");
  EXPECT_EQ(rb.wall_presses(), 1);
  EXPECT_TRUE(rb.rate().is_up());
  rb.bench_.run("tap \"LaterBtn\"\nwait 0.3\ntap 0,-3\n");
  EXPECT_EQ(rb.wall_presses(), 2);
}

}  // namespace
