/*
 * Plays small clips, written as YAML in the tests, and checks the poses, sprite frames and events
 * that come out. play() hands parsed clips to the animator and starts the first; step_seconds()
 * advances the runtime frame by frame, and the tests read the result from the object, its renderer
 * and the EventLog. Number tracks blend between keys, sprite tracks switch, and events fire as
 * time passes over them.
 */
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Records the animation events it receives.
struct EventLog : Component {
  ENGINE_COMPONENT(EventLog)
  std::vector<std::string> calls;
  void Crack() { calls.push_back("Crack"); }
  void Tick() { calls.push_back("Tick"); }
  void SetStage(int stage) { calls.push_back("SetStage " + std::to_string(stage)); }
  // Clip events find their handler by the names given here, so an event's op has to match one of
  // them. SetStage receives the event's arg.
  static void describe(TypeBuilder<EventLog>& t) {
    t.op("Crack", &EventLog::Crack);
    t.op("Tick", &EventLog::Tick);
    t.op("SetStage", &EventLog::SetStage);
  }
};

// Builds a clip reference straight from text, so the tests need no clip files. The name is what
// Animator::play() is later asked for.
ClipRef clip(const std::string& name, const std::string& yaml) {
  std::string error;
  auto parsed = parse_animation_clip(YAML::Load(yaml), name, error);
  EXPECT_TRUE(parsed) << error;
  return ClipRef{name, parsed};
}

// The tolerance absorbs the rounding that adds up over many frames of 1/60 s.
void expect_near(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// An object with a sprite, an animator and an event receiver, on a runtime stepped at 1/60 s.
class AnimatorTest : public ::testing::Test {
 protected:
  // The scene and the object are references obtained from the runtime, so rt has to stay declared
  // before them.
  AnimatorTest() : scene(rt.create_empty_scene("Test")), egg(scene.create_object("Egg")) {
    renderer = &egg.add<SpriteRenderer>();
    events = &egg.add<EventLog>();
    animator = &egg.add<Animator>();
  }

  // Gives the animator its clips and plays the first.
  void play(std::vector<ClipRef> clips) {
    for (ClipRef& c : clips) animator->clips.push_back(std::move(c));
    animator->play(animator->clips[0].name);
  }

  void step_seconds(double seconds) {
    // Rounds to whole frames: 0.25 s is 15 frames. Plain truncation could lose a frame when a
    // product such as 29.0 / 60.0 * 60.0 falls just below 29.
    for (long i = 0, n = std::lround(seconds * 60.0); i < n; ++i) rt.step_frame(kDt);
  }

  Runtime rt;
  Scene& scene;
  Object& egg;
  SpriteRenderer* renderer = nullptr;
  EventLog* events = nullptr;
  Animator* animator = nullptr;
};

const char* const kSlide = R"(
length: 1
tracks:
  position: [{time: 0, value: [0, 0]}, {time: 1, value: [2, 4]}]
  rotation: [{time: 0, value: 0}, {time: 1, value: 90}]
  scale:    [{time: 0, value: 1}, {time: 1, value: [2, 3]}]
  alpha:    [{time: 0, value: 1}, {time: 1, value: 0}]
)";

}  // namespace

TEST_F(AnimatorTest, KeysBlendLinearlyBetweenTheirValues) {
  play({clip("slide", kSlide)});
  expect_near(egg.local_position(), {0, 0, 0});

  step_seconds(0.25);
  // A quarter of the way: x is 2 * 0.25 = 0.5, the turn 90 * 0.25 = 22.5, the y scale 1 + (3 - 1)
  // * 0.25 = 1.5, and alpha 1 - 0.25 = 0.75.
  expect_near(egg.local_position(), {0.5f, 1.0f, 0});
  expect_near(egg.local_euler_angles(), {0, 0, 22.5f});
  expect_near(egg.local_scale(), {1.25f, 1.5f, 1});
  EXPECT_NEAR(renderer->alpha(), 0.75f, 1e-3f);
  EXPECT_NEAR(animator->normalized_time(), 0.25f, 1e-3f);
}

TEST_F(AnimatorTest, SpriteFramesStepWithoutBlending) {
  const ClipRef frames = clip("crack", R"(
length: 1
tracks:
  sprite: [{time: 0, sprite: whole}, {time: 0.5, sprite: cracked}]
)");
  // A UI image takes the frames when there is no sprite renderer.
  Object& icon = scene.create_object("Icon");
  Image& image = icon.add<Image>();
  Animator& icon_animator = icon.add<Animator>();
  icon_animator.clips.push_back(frames);
  icon_animator.play("crack");
  play({frames});

  // The switch is due at frame 30. Checking after frames 29 and 31 keeps clear of the boundary,
  // where rounding could decide either way.
  step_seconds(29.0 / 60.0);
  EXPECT_EQ(renderer->sprite.name, "whole");
  EXPECT_EQ(image.sprite.name, "whole");
  step_seconds(2.0 / 60.0);
  EXPECT_EQ(renderer->sprite.name, "cracked");
  EXPECT_EQ(image.sprite.name, "cracked");
}

TEST_F(AnimatorTest, ClipPlayedOnceHoldsItsLastPoseAndStops) {
  play({clip("slide", kSlide)});
  step_seconds(1.5);
  EXPECT_FALSE(animator->is_playing());
  expect_near(egg.local_position(), {2, 4, 0});
  // Half a second past the end, the time still reads 1: a clip played once doesn't count on as a
  // looping one does.
  EXPECT_FLOAT_EQ(animator->normalized_time(), 1.0f);

  // The game may move the object afterwards; a stopped clip leaves it there.
  egg.set_local_position({7, 7, 0});
  step_seconds(0.5);
  expect_near(egg.local_position(), {7, 7, 0});
}

TEST_F(AnimatorTest, LoopingClipStartsOverAndKeepsCounting) {
  play({clip("bob", R"(
length: 1
loop: true
tracks:
  position: [{time: 0, value: [0, 0]}, {time: 1, value: [0, 4]}]
)")});
  // The time counts whole passes, so it reads 2.25, while the pose uses the part within the pass:
  // 4 * 0.25 = 1.
  step_seconds(2.25);
  EXPECT_TRUE(animator->is_playing());
  expect_near(egg.local_position(), {0, 1, 0});
  EXPECT_NEAR(animator->normalized_time(), 2.25f, 1e-3f);
}

TEST_F(AnimatorTest, EventsFireOncePerPass) {
  struct Case {
    const char* clip;
    double seconds;
    std::vector<std::string> calls;
  };
  // Both clips have an event at time 0, which has to fire although no time lies before it. The
  // first also lists its events out of order and runs two seconds past its end, where nothing may
  // fire again.
  const Case cases[] = {
      // Played once: the event at the very end fires once, as the clip stops.
      {R"(
length: 1
events: [{time: 1, op: Crack}, {time: 0, op: Tick}, {time: 0.5, op: SetStage, arg: 2}]
)",
       3.0,
       {"Tick", "SetStage 2", "Crack"}},
      // Looping: every pass fires each event once; the pass starting at 2 s has begun at 2.1 s.
      {R"(
length: 1
loop: true
events: [{time: 0, op: Tick}, {time: 0.5, op: Crack}]
)",
       2.1,
       {"Tick", "Crack", "Tick", "Crack", "Tick"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    // The cases share one animator and one log, so both are emptied before the next clip.
    events->calls.clear();
    animator->clips.clear();
    play({clip("events", c.clip)});
    step_seconds(c.seconds);
    EXPECT_EQ(events->calls, c.calls);
  }
}

TEST_F(AnimatorTest, EventsFireEvenWhenALongFrameJumpsOverThem) {
  // Once: two frames of 0.1 s over four events.
  play({clip("quick", R"(
length: 0.2
events:
  - {time: 0.05, op: SetStage, arg: 1}
  - {time: 0.1, op: SetStage, arg: 2}
  - {time: 0.15, op: SetStage, arg: 3}
  - {time: 0.2, op: SetStage, arg: 4}
)")});
  rt.step_frame(0.1f);
  // The first frame ends exactly on the event at 0.1 s, which belongs to that frame and must not
  // fire again in the next.
  EXPECT_EQ(events->calls, (std::vector<std::string>{"SetStage 1", "SetStage 2"}));
  rt.step_frame(0.1f);
  // This frame comes after the clip's end and must not add a fifth call.
  rt.step_frame(0.1f);
  EXPECT_EQ(events->calls.size(), 4u);
  EXPECT_EQ(events->calls.back(), "SetStage 4");

  // Looping faster than the frame rate: a pass of 0.04 s, frames of 0.1 s, for 0.4 s.
  events->calls.clear();
  animator->clips.clear();
  play({clip("buzz", "{length: 0.04, loop: true, events: [{time: 0.02, op: Tick}]}")});
  // Each frame spans two and a half passes. 0.4 s holds ten passes of 0.04 s, the last with its
  // event at 0.38 s, so ten ticks are due.
  for (int i = 0; i < 4; ++i) rt.step_frame(0.1f);
  EXPECT_EQ(events->calls.size(), 10u);
}

TEST_F(AnimatorTest, EventReachesEveryLiveComponentThatHasTheOperation) {
  EventLog& second = egg.add<EventLog>();
  EventLog& disabled = egg.add<EventLog>();
  // The component stays on the object but is switched off, so the event has to pass it by.
  disabled.set_enabled(false);
  play({clip("stage", "{length: 0.5, events: [{time: 0.25, op: SetStage, arg: 3}]}")});
  step_seconds(0.5);

  EXPECT_EQ(events->calls, std::vector<std::string>{"SetStage 3"});
  EXPECT_EQ(second.calls, std::vector<std::string>{"SetStage 3"});
  EXPECT_TRUE(disabled.calls.empty());
}

TEST_F(AnimatorTest, EventNobodyReceivesIsReportedOnce) {
  int warnings = 0;
  // The sink counts into a local variable, so it has to be removed before the test returns.
  const int sink = add_log_sink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Warning && text.find("\"Hatch\"") != std::string_view::npos) ++warnings;
  });
  play({clip("hatch", "{length: 0.2, loop: true, events: [{time: 0.1, op: Hatch}]}")});
  // About five passes reach the event, yet one warning is expected. It is a warning and not an
  // error, so the runtime's error count stays at 0.
  step_seconds(1.0);
  remove_log_sink(sink);
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(rt.error_count(), 0);
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsItsClipAndContinuesWhenEnabled) {
  play({clip("slide", kSlide)});
  step_seconds(0.5);
  animator->set_enabled(false);
  // The second spent disabled doesn't count: the clip stays at 0.5 s, and a further 0.25 s after
  // enabling brings it to 0.75 s, where x is 2 * 0.75 = 1.5 and y is 4 * 0.75 = 3.
  step_seconds(1.0);
  expect_near(egg.local_position(), {1, 2, 0});
  EXPECT_NEAR(animator->normalized_time(), 0.5f, 1e-3f);
  EXPECT_TRUE(animator->is_playing());

  animator->set_enabled(true);
  step_seconds(0.25);
  expect_near(egg.local_position(), {1.5f, 3, 0});
}

TEST_F(AnimatorTest, HandlerThatSwitchesClipsEndsTheOldClipsEvents) {
  // An event that plays clip 1 ("rest") through the animator's own bindable "play".
  play({clip("switch", R"(
length: 1
events: [{time: 0.5, op: play, arg: 1}, {time: 0.5, op: Crack}]
)"),
        clip("rest", "{length: 2, tracks: {position: [{time: 0, value: [5, 5]}]}}")});
  step_seconds(0.75);
  EXPECT_EQ(animator->clip_name(), "rest");
  // Crack shares its time with the event that switches clips and comes after it in the file. The
  // old clip is no longer playing by then, so Crack must not fire.
  EXPECT_TRUE(events->calls.empty());
  expect_near(egg.local_position(), {5, 5, 0});
}

TEST_F(AnimatorTest, DefaultClipPlaysAtCreation) {
  Object& spinner = scene.create_object("Spinner");
  // The object is inactive while its clip and default are filled in, so that they are in place
  // when activation starts the animator.
  spinner.set_active(false);
  Animator& a = spinner.add<Animator>();
  a.clips.push_back(clip("spin", "{length: 1, tracks: {rotation: [{time: 0, value: 45}]}}"));
  a.default_clip = "spin";
  spinner.set_active(true);
  EXPECT_TRUE(a.is_playing());
  // No frame has been stepped: the first pose is already applied when the clip starts.
  expect_near(spinner.local_euler_angles(), {0, 0, 45});
}

TEST_F(AnimatorTest, UnknownClipIsAnEngineErrorNamingTheClipsThereAre) {
  animator->clips.push_back(clip("slide", kSlide));
  // Caught by hand because the message matters here, and EXPECT_THROW checks just the type.
  try {
    animator->play("slid");
    FAIL() << "playing an unknown clip must fail";
  } catch (const EngineError& e) {
    EXPECT_NE(std::string(e.what()).find("no clip \"slid\" (it has: slide)"), std::string::npos)
        << e.what();
  }
  // With one clip in the list, 1 is the first index past the end.
  EXPECT_THROW(animator->play_index(1), EngineError);
}
