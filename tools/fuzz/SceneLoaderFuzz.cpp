// Feeds arbitrary bytes to the scene loader as a scene file. Fragments and templates come from
// the loader's test fixtures, so includes and template files are reached too; the test
// components give every field kind. The loader must return (a scene or a message) for every
// input; the sanitizers report anything else.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/runtime/BuiltinComponents.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneLoader.h"
#include "tests/engine/loader/LoaderTestComponents.h"

namespace {

engine::Runtime& fuzz_runtime() {
  static engine::Runtime* runtime = [] {
    engine::register_builtin_components();
    loader_test::register_test_components();
    engine::set_stderr_level(engine::LogLevel::Error);
    auto* rt = new engine::Runtime();  // lives for the whole run
    rt->set_assets(std::make_unique<engine::Assets>(loader_test::content_dir()));
    return rt;
  }();
  return *runtime;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto scene = engine::load_scene_text(fuzz_runtime(), text, "fuzz.yaml",
                                       loader_test::content_dir(), "Fuzz", 0, error);
  if (!scene && error.empty()) __builtin_trap();  // a failure must say why
  return 0;
}
