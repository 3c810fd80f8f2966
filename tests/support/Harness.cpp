/*
 * Drives a runtime through a script runner and collects what happens: trace events, requested
 * shots and engine errors. The constructor fills in whatever the options leave empty from the
 * content folder, then hands the build order and scene builder to the runtime. Scripts and steps
 * then go through the runner, while the query methods filter the trace. Errors are only judged in
 * the destructor, so a declaration may also follow the error it covers.
 */
#include "tests/support/Harness.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/replay/Script.h"
#include "engine/runtime/Setup.h"
#include "engine/scene/SceneLoader.h"

namespace support {

// The shot callback writes to shots_, which is declared after runner_ and so is constructed later;
// it must not be called before the constructor body.
Harness::Harness(HarnessOptions options)
    : trace_(runtime_, nullptr, true),
      runner_(runtime_,
              {options.fps, [this](const std::string& name) { shots_.push_back(name); }, nullptr}) {
  // Registered ahead of the configuration below, so errors that observers receive during it are
  // kept too.
  runtime_.add_observer(&error_log_);
  runtime_.set_prefs(std::make_unique<engine::MemoryPreferences>(std::move(options.prefs)));
  if (!options.content_dir.empty()) {
    // The same start-up as the game's; the harness may still override the order and builder.
    std::string error;
    const auto config = engine::configure_runtime(runtime_, options.content_dir, error);
    if (!config) throw std::runtime_error("harness: " + error);
    if (options.build_order.empty()) options.build_order = config->build_order;
    if (!options.scene_builder) {
      options.scene_builder = engine::make_scene_builder(options.content_dir);
    }
  }
  runtime_.set_build_order(std::move(options.build_order));
  if (options.scene_builder) runtime_.set_scene_builder(std::move(options.scene_builder));
}

Harness::~Harness() {
  // Members are destroyed in reverse order of declaration, so error_log_ goes before runtime_; the
  // runtime must let go of it first.
  runtime_.remove_observer(&error_log_);
  std::vector<bool> seen(expected_errors_.size(), false);
  for (const std::string& error : error_log_.errors) {
    bool declared = false;
    // One declaration covers any number of errors. With "BGS" and "Menu" declared, two errors
    // containing only "BGS" set seen[0] twice, and "Menu" is reported below as never come.
    for (std::size_t i = 0; i < expected_errors_.size(); ++i) {
      if (error.find(expected_errors_[i]) == std::string::npos) continue;
      declared = true;
      seen[i] = true;
    }
    if (!declared) ADD_FAILURE() << "unexpected engine error: " << error;
  }
  for (std::size_t i = 0; i < expected_errors_.size(); ++i) {
    if (!seen[i]) ADD_FAILURE() << "the engine error \"" << expected_errors_[i] << "\" never came";
  }
}

void Harness::expect_error(std::string part) {
  expected_errors_.push_back(std::move(part));
}

bool Harness::load(std::string_view scene) {
  return runtime_.load_scene_now(scene);
}

bool Harness::start() {
  const auto& order = runtime_.build_order();
  // The empty check comes first because front() on an empty vector is undefined.
  return !order.empty() && runtime_.load_scene_now(order.front());
}

engine::Scene& Harness::create_scene(std::string name, int build_index) {
  return runtime_.create_empty_scene(std::move(name), build_index);
}

engine::RunResult Harness::run(std::string_view script) {
  std::string error;
  const std::optional<engine::Script> parsed = engine::parse_script(script, "script", error);
  if (!parsed) return {engine::kExitBadInput, false, error};
  return runner_.run(*parsed);
}

void Harness::step_seconds(double seconds) {
  // Goes through a one-command script so that the runner does the conversion to frames, exactly as
  // for a scripted wait.
  engine::ScriptCommand wait;
  wait.op = engine::ScriptOp::Wait;
  wait.seconds = seconds;
  (void)runner_.run({{wait}});
}

void Harness::step_frames(std::int64_t count) {
  (void)runner_.step_frames(count);
}

std::vector<engine::TraceEvent> Harness::events(std::string_view ev) const {
  // Copies, so the result outlives clear_events(), unlike the reference from the overload without
  // arguments.
  std::vector<engine::TraceEvent> out;
  for (const engine::TraceEvent& e : trace_.events()) {
    if (e.ev == ev) out.push_back(e);
  }
  return out;
}

int Harness::count(std::string_view ev) const {
  int n = 0;
  for (const engine::TraceEvent& e : trace_.events()) n += e.ev == ev ? 1 : 0;
  return n;
}

std::vector<std::string> Harness::texts(std::string_view ev, std::string_view key) const {
  std::vector<std::string> out;
  for (const engine::TraceEvent& e : trace_.events()) {
    // One entry per matching event, so index i here belongs to events(ev)[i].
    if (e.ev == ev) out.push_back(e.text(key));
  }
  return out;
}

}  // namespace support
