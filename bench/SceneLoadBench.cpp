// Loading a scene file of 300 objects with sprites, colliders, references and a fragment.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/runtime/BuiltinComponents.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneLoader.h"

namespace {

// Both streams close as the function returns, so the files are complete before the caller loads
// them. The directory name is fixed and opening an output stream truncates, so a later run
// overwrites these files instead of adding to them.
std::filesystem::path write_bench_content() {
  const auto dir = std::filesystem::temp_directory_path() / "icecream-bench-content";
  std::filesystem::create_directories(dir / "scenes" / "fragments");
  std::ofstream scene(dir / "scenes" / "Bench.yaml");
  scene << "objects:\n  - include: Sounds\n";
  // 30 groups of a parent and 9 children: 300 objects.
  for (int g = 0; g < 30; ++g) {
    // Integer division and remainder lay the groups out six to a row: group 7 gets x = 7 % 6 - 3 =
    // -2 and y = 7 / 6 = 1.
    scene << "  - name: Group " << g << "\n    position: [" << (g % 6) - 3 << ", " << g / 6
          << "]\n    components:\n      - SpriteRenderer: {sprite: group, sorting_order: " << g
          << "}\n      - BoxCollider: {size: [1, 1], is_trigger: true}\n    children:\n";
    for (int c = 0; c < 9; ++c) {
      // The x position is made by writing c after "0.", which gives 0.0 to 0.8 only while c is a
      // single digit.
      scene << "      - name: Item " << c << "\n        position: [0." << c
            << ", 0.5]\n        rotation: " << c * 10
            << "\n        components:\n          - SpriteRenderer: {sprite: item_" << c
            << ", color: \"#ffccaa\", mask_interaction: inside}\n";
    }
  }
  std::ofstream fragment(dir / "scenes" / "fragments" / "Sounds.yaml");
  fragment << "objects:\n";
  for (int i = 0; i < 10; ++i) {
    fragment << "  - name: click_" << i << "\n    components:\n      - AudioSource: {clip: click_"
             << i << "}\n";
  }
  return dir;
}

void BM_LoadScene300(benchmark::State& state) {
  engine::register_builtin_components();
  const auto dir = write_bench_content();
  engine::Runtime rt;
  rt.set_assets(std::make_unique<engine::Assets>(dir));
  std::size_t objects = 0;
  // Setup stays outside the timed loop. The load, the collect call and the destruction of the
  // scene at the end of each pass are inside it.
  for (auto _ : state) {
    std::string error;
    auto scene = engine::load_scene_file(rt, dir, "Bench", 0, error);
    if (!scene) {
      // SkipWithError does not leave the loop by itself, so the break is needed.
      state.SkipWithError(error.c_str());
      break;
    }
    std::vector<engine::Object*> all;
    scene->collect(all);
    objects = all.size();
    benchmark::DoNotOptimize(scene);
  }
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_LoadScene300)->Unit(benchmark::kMillisecond);

}  // namespace
