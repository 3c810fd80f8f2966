/*
 * Runs small scripts against a Runtime and checks how many frames each command takes and what
 * input the game sees in them. The fixture puts a probe component in an empty scene; it stores one
 * sample per step, so a test can compare the pointer and keys frame by frame. A timer component
 * makes things happen partway through a run, such as a scene load, an object turning active or a
 * quit. Most tests go through the fixture's run(), which parses the text and plays it on a new
 * ScriptRunner over the same Runtime.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/Targets.h"
#include "engine/replay/Script.h"
#include "engine/replay/ScriptRunner.h"
#include "engine/runtime/Runtime.h"

using namespace engine;

namespace {

// What the game saw of the input, frame by frame.
struct Sample {
  Vec2 px;
  bool down = false;
  bool back = false;
  // Positions are compared exactly, with no tolerance, so the expected values below are ones that
  // floats represent exactly.
  bool operator==(const Sample&) const = default;
};

// Lets a failed comparison print readable samples instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Sample& s) {
  return os << "{" << s.px.x << "," << s.px.y << (s.down ? " down" : " up")
            << (s.back ? " back" : "") << "}";
}

struct InputProbe : Component {
  ENGINE_COMPONENT(InputProbe)
  static void describe(TypeBuilder<InputProbe>&) {}
  // Grows by one each step and is never emptied by the probe itself, so a test that plays several
  // scripts must clear it between them.
  std::vector<Sample> samples;
  void on_step(float) override {
    const Input& in = runtime().input();
    samples.push_back({in.pointer_position_px(), in.button_held("Fire1"), in.back_key_held()});
  }
};

// After `after_sec` seconds: loads `scene`, activates `show`, moves the object or quits.
struct Timer : Component {
  ENGINE_COMPONENT(Timer)
  static void describe(TypeBuilder<Timer>&) {}
  float after_sec = 0.5f;
  std::string scene;
  Object* show = nullptr;
  bool quit = false;
  // Makes the timer act once. Without it, every step past the deadline would load, activate or
  // quit again.
  bool fired = false;
  double elapsed = 0.0;
  void on_step(float dt) override {
    elapsed += static_cast<double>(dt);
    // The timer acts in the step whose time reaches the limit: at 60 frames a second, 0.5 s is the
    // 30th step and 0.05 s the 3rd.
    if (fired || elapsed < static_cast<double>(after_sec)) return;
    fired = true;
    if (!scene.empty()) runtime().load_scene(scene);
    if (show) show->set_active(true);
    if (quit) runtime().quit();
  }
};

// Scenes built by name in code: "Start" holds a timer that loads "Next" after half a second.
std::unique_ptr<Scene> build(Runtime&, const std::string& name, int index, std::string&) {
  auto scene = std::make_unique<Scene>(name, index);
  if (name == "Start") scene->create_object("Clock").add<Timer>().scene = "Next";
  return scene;
}

class ScriptRunnerTest : public ::testing::Test {
 protected:
  ScriptRunnerTest() {
    rt.set_build_order({"Start", "Next"});
    rt.set_scene_builder(build);
    // "Test" is not in the build order; it is created directly, so no builder runs for it.
    rt.create_empty_scene("Test");
    // The probe belongs to this scene, so the pointer is for tests that stay in it. Those that
    // switch to another scene do not read it.
    probe = &rt.active_scene()->create_object("Probe").add<InputProbe>();
  }

  RunResult run(std::string_view text, RunOptions options = {}) {
    std::string error;
    const auto script = parse_script(text, "", error);
    EXPECT_TRUE(script) << error;
    // A new runner for every call makes frames_run() count that script alone. It is kept in the
    // fixture so that tests can read the count after run() returns.
    runner = std::make_unique<ScriptRunner>(rt, std::move(options));
    // A script that does not parse has already failed the test above; returning a result spares
    // the caller from reading an empty script.
    return script ? runner->run(*script) : RunResult{kExitBadInput, false, error};
  }

  Runtime rt;
  InputProbe* probe = nullptr;
  // Declared after rt and so destroyed before it, as the runner works on that runtime.
  std::unique_ptr<ScriptRunner> runner;
};

}  // namespace

TEST_F(ScriptRunnerTest, EachCommandTakesItsDocumentedFrames) {
  struct Case {
    std::string_view script;
    int fps;
    std::vector<Sample> frames;  // empty: only the count is checked
    // A negative count means the number of expected frames is the length of the list above.
    int count = -1;
  };
  const Vec2 a{10, 20};
  // Press, move and release take one frame each. A hold takes a press frame, its time and a
  // release frame: 0.05 s at 60 fps is 3 frames, so 1 + 3 + 1 = 5, and 0.5 s gives 1 + 30 + 1 =
  // 32. A drag counts the same way, covering 60 px in three moves of 20; with no time it still
  // makes one move, straight to the end. Back holds the key for at least one frame and then takes
  // one more with it up, so 0.05 s gives 3 + 1 = 4.
  const std::vector<Case> cases{
      {"wait 0", 60, {}, 0},
      {"wait 1", 60, {}, 60},
      {"wait 1", 24, {}, 24},
      {"wait 0.0084", 60, {}, 1},  // 0.504 frames rounds to one
      {"shot a", 60, {}, 0},
      {"press px:10,20", 60, {{a, true}}},
      {"move px:10,20", 60, {{a, false}}},
      {"press px:10,20\nmove px:30,40\nrelease",
       60,
       {{a, true}, {{30, 40}, true}, {{30, 40}, false}}},
      {"tap px:10,20", 60, {{a, true}, {a, false}}},
      {"hold px:10,20 0", 60, {{a, true}, {a, false}}},
      {"hold px:10,20 0.05", 60, {{a, true}, {a, true}, {a, true}, {a, true}, {a, false}}},
      {"hold px:10,20 0.5", 60, {}, 32},
      {"drag px:0,0 px:60,0 0.05",
       60,
       {{{0, 0}, true}, {{20, 0}, true}, {{40, 0}, true}, {{60, 0}, true}, {{60, 0}, false}}},
      {"drag px:0,0 px:60,0 0", 60, {{{0, 0}, true}, {{60, 0}, true}, {{60, 0}, false}}},
      {"back 0", 60, {{{}, false, true}, {{}, false, false}}},
      {"back 0.05", 60, {{{}, false, true}, {{}, false, true}, {{}, false, true}, {}}},
      {"press px:10,20\nback 0\nrelease",
       60,
       {{a, true}, {a, true, true}, {a, true, false}, {a, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // Each case starts with the finger up at the corner, as the game has seen it.
    rt.input().set_pointer({}, false);
    // This step lets the game see the finger up. Its sample is cleared next, so it does not count
    // towards the case.
    rt.step_frame(1.0f / 60.0f);
    probe->samples.clear();
    const RunResult result = run(c.script, {c.fps, nullptr, nullptr});
    EXPECT_TRUE(result.ok) << result.reason;
    const std::size_t count = c.count >= 0 ? static_cast<std::size_t>(c.count) : c.frames.size();
    EXPECT_EQ(runner->frames_run(), static_cast<std::int64_t>(count));
    EXPECT_EQ(probe->samples.size(), count);
    if (!c.frames.empty()) {
      EXPECT_EQ(probe->samples, c.frames);
    }
  }
}

TEST_F(ScriptRunnerTest, ScriptTimesStayGameSecondsAtALowFrameRate) {
  // 5 fps is 0.2 s a frame, past the runtime's usual cap on a frame.
  const double start = rt.time_sec();
  EXPECT_TRUE(run("wait 1", {5, nullptr, nullptr}).ok);
  EXPECT_EQ(runner->frames_run(), 5);
  // Five frames of 0.2 s must add up to a full second; a shortened frame would leave the clock
  // behind.
  EXPECT_NEAR(rt.time_sec() - start, 1.0, 1e-6);
}

TEST_F(ScriptRunnerTest, TargetsAreObjectsWorldPointsOrPixels) {
  Object& ball = rt.active_scene()->create_object("Bowl of \"Ice\" (1)");
  ball.set_position({1.5f, -2.0f, 0.0f});
  const Vec2 centre = rt.screen_size_px() / 2.0f;

  // Each \\\" in the literal reaches the script as \" and stands for a quote inside the name. All
  // four commands take one frame, so sample i belongs to script line i + 1.
  ASSERT_TRUE(run("press \"Bowl of \\\"Ice\\\" (1)\"\nmove 0,0\nmove 1,2\nmove px:3.5,4").ok);
  ASSERT_EQ(probe->samples.size(), 4u);
  EXPECT_EQ(probe->samples[0].px, target_point_px(rt, ball));
  EXPECT_EQ(probe->samples[1].px, centre);  // world (0, 0) is the middle of the screen
  EXPECT_EQ(probe->samples[2].px, world_to_screen_px(rt, {1, 2, 0}));
  EXPECT_EQ(probe->samples[3].px, (Vec2{3.5f, 4.0f}));
  // World y goes up, screen y goes down.
  EXPECT_LT(probe->samples[2].px.y, centre.y);
  EXPECT_GT(probe->samples[2].px.x, centre.x);
}

TEST_F(ScriptRunnerTest, AnObjectTargetIsFoundWhenItsCommandRuns) {
  Object& late = rt.active_scene()->create_object("Late");
  late.set_active(false);
  late.set_position({2, 0, 0});
  // The timer activates the object at 0.5 s, inside the one-second wait. A lookup made before the
  // run began would fail, since only active objects are found.
  rt.active_scene()->create_object("Clock").add<Timer>().show = &late;

  const RunResult result = run("wait 1\ntap \"Late\"");
  EXPECT_TRUE(result.ok) << result.reason;
  // The last sample is the release frame, where the pointer still rests on the target.
  EXPECT_EQ(probe->samples.back().px, target_point_px(rt, late));
}

TEST_F(ScriptRunnerTest, AMissingTargetFailsTheRunNamingItAndItsLine) {
  const RunResult result = run("wait 1\ntap \"Nope (2)\"\nwait 1");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.exit_code, kExitFailed);
  EXPECT_NE(result.reason.find("line 2: tap: no active object named \"Nope (2)\""),
            std::string::npos)
      << result.reason;
  // The 60 frames are the first wait; the failed tap adds none.
  EXPECT_EQ(runner->frames_run(), 60);  // nothing after the failure ran
}

TEST_F(ScriptRunnerTest, ADragToAMissingTargetFailsBeforeThePress) {
  rt.active_scene()->create_object("Cone");
  // The start of the drag exists and only its end is missing. Both are looked up before the finger
  // goes down, so no press is left hanging.
  const RunResult result = run("drag \"Cone\" \"Bowl\" 1");
  EXPECT_EQ(result.exit_code, kExitFailed);
  EXPECT_NE(result.reason.find("\"Bowl\""), std::string::npos) << result.reason;
  EXPECT_EQ(runner->frames_run(), 0);
}

TEST_F(ScriptRunnerTest, OnscreenTargetsFailAnObjectOutsideTheWindowAndOnlyThen) {
  // World units: the window is 10 tall and 5.625 wide around (0, 0).
  rt.active_scene()->create_object("Inside").set_position({2.5f, -4.5f, 0});
  // Half the width is 2.8125, so x = 5 lies outside, while the other object at (2.5, -4.5) is
  // within 2.8125 and 5.
  rt.active_scene()->create_object("Waiting").set_position({5.0f, 0.9f, 0});
  RunOptions onscreen;
  onscreen.onscreen_targets = true;

  EXPECT_TRUE(run("tap \"Inside\"", onscreen).ok);
  // The same spot given as a bare point passes, and so does the object by name, because this call
  // leaves the option off.
  EXPECT_TRUE(run("tap 5,0.9\ntap \"Waiting\"").ok);  // only named targets, only when asked

  const RunResult result = run("wait 0.5\nhold \"Waiting\" 1", onscreen);
  EXPECT_EQ(result.exit_code, kExitFailed);
  EXPECT_NE(result.reason.find("line 2: hold: \"Waiting\" is outside the window"),
            std::string::npos)
      << result.reason;
  // The 30 frames are the half-second wait; the check comes before the hold's press frame.
  EXPECT_EQ(runner->frames_run(), 30);  // nothing was pressed
}

TEST_F(ScriptRunnerTest, UntilSceneRunsUpToTheFrameTheSceneLoads) {
  ASSERT_TRUE(rt.load_scene_now("Start"));
  const RunResult result = run("until-scene Next 2\nuntil-scene \"Next\"");
  EXPECT_TRUE(result.ok) << result.reason;
  EXPECT_EQ(rt.active_scene_name(), "Next");
  // The timer fires in the frame its half second is reached; the load ends that frame; the
  // second until-scene finds the scene already active and takes no frame.
  EXPECT_EQ(runner->frames_run(), 30);
}

TEST_F(ScriptRunnerTest, UntilSceneFailsWhenTheSceneIsNotReachedInTime) {
  struct Case {
    std::string_view script;
    std::int64_t frames;
  };
  const std::vector<Case> cases{
      {"until-scene Next 0.25", 15},
      {"until-scene Next", 1800},  // 30 s when the script does not say
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // This scene is empty, so nothing in it ever loads "Next" and the whole time limit runs out.
    rt.create_empty_scene("Stuck");
    const RunResult result = run(c.script);
    EXPECT_EQ(result.exit_code, kExitFailed);
    EXPECT_NE(result.reason.find("line 1: until-scene: scene \"Next\" was not reached"),
              std::string::npos)
        << result.reason;
    // The reason also names the scene the game was in when time ran out.
    EXPECT_NE(result.reason.find("\"Stuck\""), std::string::npos) << result.reason;
    EXPECT_EQ(runner->frames_run(), c.frames);
  }
}

TEST_F(ScriptRunnerTest, UntilSceneOfASceneNotInTheBuildOrderFailsAtOnce) {
  const RunResult result = run("until-scene Elsewhere 5");
  EXPECT_EQ(result.exit_code, kExitFailed);
  EXPECT_NE(result.reason.find("\"Elsewhere\" is not in the build order"), std::string::npos);
  // Waiting out the limit would have taken 300 frames; a scene that can never load is refused
  // before the first.
  EXPECT_EQ(runner->frames_run(), 0);
}

TEST_F(ScriptRunnerTest, AGameThatQuitsEndsTheRunWell) {
  Timer& t = rt.active_scene()->create_object("Clock").add<Timer>();
  t.after_sec = 0.05f;
  t.quit = true;
  // The quit comes in frame 3 of the 600 the wait asks for. The tap on a missing object would fail
  // the run if it were tried, so ok shows that the rest of the script is dropped.
  const RunResult result = run("wait 10\ntap \"Not Reached\"");
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.exit_code, kExitOk);
  EXPECT_EQ(runner->frames_run(), 3);
}

TEST_F(ScriptRunnerTest, ShotsGoToTheCallbackAfterTheFramesBeforeThem) {
  std::vector<std::pair<std::string, std::int64_t>> shots;
  RunOptions options;
  // The callback holds references to shots and to the fixture, so both must outlive the run.
  options.on_shot = [&](const std::string& name) { shots.emplace_back(name, rt.frame()); };
  const std::int64_t start = rt.frame();
  EXPECT_TRUE(run("shot first\nwait 0.5\nshot second", options).ok);
  // A shot takes no frame: the first is taken at the starting frame, the second after the 30
  // frames of the wait.
  const std::vector<std::pair<std::string, std::int64_t>> expected{{"first", start},
                                                                   {"second", start + 30}};
  EXPECT_EQ(shots, expected);
  EXPECT_TRUE(run("shot ignored").ok);  // headless: no callback, nothing happens
}

TEST_F(ScriptRunnerTest, TheFingerCarriesOverFromOneRunToTheNext) {
  std::string error;
  // One runner plays both scripts here, unlike in run(), which builds a new one each time.
  ScriptRunner one(rt);
  ASSERT_TRUE(one.run(*parse_script("press px:5,6", "", error)).ok);
  ASSERT_TRUE(one.run(*parse_script("wait 0.05", "", error)).ok);
  // One frame for the press and three for the 0.05 s wait, all with the finger down: the end of a
  // script does not release it.
  const std::vector<Sample> held{{{5, 6}, true}, {{5, 6}, true}, {{5, 6}, true}, {{5, 6}, true}};
  EXPECT_EQ(probe->samples, held);
}
