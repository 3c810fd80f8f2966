// The test harness: a runtime with memory preferences and a trace kept in memory, driven by the
// same script runner as `icecream --play`. For the project's own tests:
//
//   support::HarnessOptions options;
//   options.build_order = {"Menu", "Play"};
//   options.scene_builder = build_by_name;  // or options.content_dir
//   support::Harness h(std::move(options));
//   ASSERT_TRUE(h.load("Menu"));
//   EXPECT_TRUE(h.run("tap \"Start\"\nuntil-scene Play 2").ok);
//
// An engine error fails the test, unless the test declares it first:
//
//   h.expect_error("no object named \"BGS\"");
//
// When the harness goes, every engine error that matches no declaration is a test failure, and
// so is a declaration that no error matched.
//
// Scenes come from a content folder (through the scene loader), from any SceneBuilder (say, one
// that builds them in C++), or are built in code on the scene create_scene returns.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/MemoryPreferences.h"
#include "engine/replay/ScriptRunner.h"
#include "engine/replay/Trace.h"
#include "engine/runtime/Observer.h"
#include "engine/runtime/Runtime.h"

namespace support {

struct HarnessOptions {
  // A content folder: its game.yaml gives the build order and its scenes are loaded by the scene
  // loader, unless the two options below say otherwise; its assets are the runtime's. The
  // engine's built-in components are registered; register the game's own before loading.
  std::filesystem::path content_dir;
  // Scene names by build index.
  std::vector<std::string> build_order;
  // Builds a scene by name; none and no content folder: only scenes made with create_scene.
  engine::SceneBuilder scene_builder;
  // Frames per game second, as --fps.
  int fps = 60;
  // Stored preferences at the start, as if an earlier run had left them.
  engine::Preferences::Values prefs;
};

class Harness {
 public:
  // A content folder whose game.yaml cannot be read throws std::runtime_error with the message.
  explicit Harness(HarnessOptions options = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  engine::Runtime& runtime() { return runtime_; }
  // The runtime's stored preferences.
  engine::Preferences& prefs() { return runtime_.prefs(); }

  // Loads a scene now, as at start-up. False when it cannot be built.
  bool load(std::string_view scene);
  // Loads the first scene of the build order, as the game does.
  bool start();
  // An empty active scene to build objects in.
  engine::Scene& create_scene(std::string name = "Test", int build_index = -1);

  // Parses and runs script text. A bad line: exit 2 and the parser's message, nothing runs.
  engine::RunResult run(std::string_view script);
  // Runs frames for that many game seconds (round(seconds * fps) frames), as `wait`.
  void step_seconds(double seconds);
  void step_frames(std::int64_t count);

  // Every trace event so far, in order; or only those of one kind ("scene", "pref", ...).
  const std::vector<engine::TraceEvent>& events() const { return trace_.events(); }
  std::vector<engine::TraceEvent> events(std::string_view ev) const;
  int count(std::string_view ev) const;
  // One field of every event of a kind, in order: texts("scene", "name").
  std::vector<std::string> texts(std::string_view ev, std::string_view key) const;
  void clear_events() { trace_.clear_events(); }
  // Declares an engine error the test provokes on purpose: any error whose text contains `part`.
  void expect_error(std::string part);

  // The shots the scripts asked for, in order.
  const std::vector<std::string>& shots() const { return shots_; }

 private:
  engine::Runtime runtime_;
  engine::Trace trace_;
  engine::ScriptRunner runner_;
  std::vector<std::string> shots_;
  // Every engine error of the run, kept apart from the trace so that clear_events() hides none.
  struct ErrorLog : engine::Observer {
    void on_error(std::string_view text) override { errors.emplace_back(text); }
    std::vector<std::string> errors;
  };
  ErrorLog error_log_;
  std::vector<std::string> expected_errors_;
};

}  // namespace support
