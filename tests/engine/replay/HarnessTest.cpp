/*
 * Plays short scripts through support::Harness and checks what the trace, the preferences and the
 * frame counter show afterwards. The same two-scene game is set up once by a C++ builder and once
 * from YAML files, with two small components supplying the behaviour: one counts a tap and loads a
 * scene, the other raises an engine error when created. Other tests step time directly, feed in a
 * bad script, or build a scene on the spot.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/Targets.h"
#include "engine/reflect/Type.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

// Counts a tap that lands on its object (within 40 px of its target point) and then loads a
// scene. It reads the finger itself, so it needs nothing but engine::Input.
struct TapToLoad : Component {
  ENGINE_COMPONENT(TapToLoad)
  static void describe(TypeBuilder<TapToLoad>& t) { t.field("scene", &TapToLoad::scene); }
  std::string scene;
  // The button state of the previous step. Comparing against it makes a finger held over many
  // frames count once.
  bool was_down = false;
  void on_step(float) override {
    const Input& in = runtime().input();
    const bool down = in.button_held("Fire1");
    const bool went_down = down && !was_down;
    // Updated before the early returns below. If a press that misses did not record it, sliding
    // the held finger onto the object would count as a tap.
    was_down = down;
    if (!went_down) return;
    const Vec2 d = in.pointer_position_px() - target_point_px(runtime(), object());
    if (d.length() > 40.0f) return;
    Preferences& prefs = runtime().prefs();
    // The count is stored before the load is asked for, so a tap counts even when the scene cannot
    // be loaded.
    prefs.set_int("Taps", prefs.get_int("Taps") + 1);
    runtime().load_scene(scene);
  }
};

// A component whose creation names an object the scene does not have.
struct NeedsMissing : Component {
  ENGINE_COMPONENT(NeedsMissing)
  static void describe(TypeBuilder<NeedsMissing>&) {}
  // The failed lookup becomes an error event, and the run carries on: the script below still
  // finishes with ok.
  void on_create() override { (void)runtime().require("Missing Thing"); }
};

// The game in miniature, built by name in C++: a menu whose start button leads to a scene with a
// fault in it and a cone that goes back to the menu.
std::unique_ptr<Scene> build_scene(Runtime&, const std::string& name, int index,
                                   std::string& error) {
  auto scene = std::make_unique<Scene>(name, index);
  if (name == "Menu") {
    // The button sits at y = 3 and the cone at y = -3, so a tap where the button was misses the
    // cone in the next scene.
    Object& start = scene->create_object("Start Button");
    start.set_position({0, 3, 0});
    start.add<TapToLoad>().scene = "Play";
  } else if (name == "Play") {
    scene->create_object("Broken").add<NeedsMissing>();
    Object& cone = scene->create_object("Cone");
    cone.set_position({0, -3, 0});
    cone.add<TapToLoad>().scene = "Menu";
  } else {
    // A name the builder does not know gives a null scene, with the reason in error.
    error = "no such scene";
    return nullptr;
  }
  return scene;
}

support::HarnessOptions game() {
  support::HarnessOptions options;
  options.build_order = {"Menu", "Play"};
  options.scene_builder = build_scene;
  // Starting from 10 rather than nothing shows that taps add to a stored value: two taps make 12.
  options.prefs = {{"Taps", 10}};
  return options;
}

}  // namespace

TEST(Harness, AScriptedRunLoadsScenesAndShowsAnEngineErrorInTheTrace) {
  support::Harness h(game());
  h.expect_error("no active object named \"Missing Thing\"");
  ASSERT_TRUE(h.load("Menu"));
  // The first tap loads Play, whose creation raises the error. The tap at 0,3 hits nothing, and
  // the tap on the cone leads back to Menu, so three scene events and two counted taps are left.
  const RunResult result = h.run(
      "tap \"Start Button\"\n"
      "until-scene Play 1\n"
      "tap 0,3        # where the start button was: nothing there now\n"
      "tap \"Cone\"\n"
      "until-scene Menu 1\n");
  EXPECT_TRUE(result.ok) << result.reason;
  EXPECT_EQ(result.exit_code, kExitOk);

  EXPECT_EQ(h.texts("scene", "name"), (std::vector<std::string>{"Menu", "Play", "Menu"}));
  const auto errors = h.events("error");
  ASSERT_EQ(errors.size(), 1u);
  const std::string text = errors[0].text("text");
  EXPECT_NE(text.find("scene \"Play\""), std::string::npos) << text;
  EXPECT_NE(text.find("object \"Broken\""), std::string::npos) << text;
  EXPECT_NE(text.find("component NeedsMissing, create"), std::string::npos) << text;
  EXPECT_NE(text.find("\"Missing Thing\""), std::string::npos) << text;
  // The error comes after the load of Play and in the same frame.
  const auto scenes = h.events("scene");
  EXPECT_EQ(errors[0].frame, scenes[1].frame);

  // Two taps counted on top of the stored ten, each written through the preferences.
  EXPECT_EQ(h.prefs().get_int("Taps"), 12);
  const auto prefs = h.events("pref");
  // Only the two taps appear here: the starting value of 10 leaves no event.
  ASSERT_EQ(prefs.size(), 2u);
  EXPECT_EQ(prefs[1].text("key"), "Taps");
  EXPECT_EQ(prefs[1].number("value"), 12);
}

TEST(Harness, StepsGameSecondsAndRefusesABadScript) {
  support::Harness h(game());
  ASSERT_TRUE(h.load("Menu"));
  // At 60 frames a second, 1.5 s is 90 frames.
  h.step_seconds(1.5);
  EXPECT_EQ(h.runtime().frame(), 90);
  h.step_frames(3);
  EXPECT_EQ(h.runtime().frame(), 93);

  // The second line is wrong because the name has no quotes. The first is valid and would run 60
  // frames, so the unchanged frame number shows that the whole script is read before any of it is
  // played.
  const RunResult bad = h.run("wait 1\ntap Start Button\n");
  EXPECT_EQ(bad.exit_code, kExitBadInput);
  // rfind with position 0 matches only at the start, so this checks a prefix that carries the line
  // number.
  EXPECT_EQ(bad.reason.rfind("script:2: ", 0), 0u) << bad.reason;
  EXPECT_EQ(h.runtime().frame(), 93);  // nothing ran
}

TEST(Harness, WorksWithScenesBuiltInTheTest) {
  support::Harness h;
  Scene& scene = h.create_scene("Workbench");
  Object& button = scene.create_object("Button");
  button.add<TapToLoad>().scene = "Nowhere";  // not in the build order: logged, scene stays
  h.runtime().create_components(button);

  EXPECT_TRUE(h.run("tap \"Button\"\nshot after-tap").ok);
  // No count was stored beforehand, so the tap makes 0 into 1, although the load that follows it
  // is turned down.
  EXPECT_EQ(h.prefs().get_int("Taps"), 1);
  EXPECT_EQ(h.runtime().active_scene_name(), "Workbench");
  EXPECT_EQ(h.shots(), std::vector<std::string>{"after-tap"});
  const auto logs = h.texts("log", "text");
  ASSERT_FALSE(logs.empty());
  EXPECT_NE(logs.back().find("\"Nowhere\" is not in the build order"), std::string::npos);
}

TEST(Harness, PlaysScenesFromAContentFolder) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "harness-content-XXXXXX").string();
  // mkdtemp writes the finished folder name over the X characters, so it needs the string's own
  // writable buffer.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path content = pattern;
  fs::create_directories(content / "scenes");
  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // before the harness reads them.
  std::ofstream(content / "game.yaml") << "build_order: [Menu, Play]\n";
  std::ofstream(content / "scenes" / "Menu.yaml") << "objects:\n"
                                                     "  - name: Start Button\n"
                                                     "    position: [0, 3]\n"
                                                     "    components:\n"
                                                     "      - TapToLoad: {scene: Play}\n";
  std::ofstream(content / "scenes" / "Play.yaml") << "objects:\n"
                                                     "  - name: Broken\n"
                                                     "    components:\n"
                                                     "      - NeedsMissing\n";
  // The YAML files refer to components by name, so both types are registered before the harness
  // starts. The registry is global and keeps them after this test.
  ComponentRegistry::global().add<TapToLoad>();
  ComponentRegistry::global().add<NeedsMissing>();
  {
    // The inner block destroys the harness before the folder it plays from is removed.
    support::HarnessOptions options;
    options.content_dir = content;
    support::Harness h(std::move(options));
    h.expect_error("no active object named \"Missing Thing\"");
    // No scene is named here: the trace below shows that the run begins with Menu, the first in
    // the build order.
    ASSERT_TRUE(h.start());
    const RunResult result = h.run("tap \"Start Button\"\nuntil-scene Play 1");
    EXPECT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(h.texts("scene", "name"), (std::vector<std::string>{"Menu", "Play"}));
    EXPECT_EQ(h.count("error"), 1);
  }
  fs::remove_all(content);
}
