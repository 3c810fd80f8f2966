// One frame of a busy scene of N objects (100, 1,000, 10,000): a sprite and a per-frame step on
// each, a collider on one in ten, N / 2 running tweens and N / 5 sequences waiting.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/BuiltinComponents.h"
#include "engine/runtime/Runtime.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A component with a per-frame step and a sequence that waits far into the future.
struct Idler : engine::Component {
  ENGINE_COMPONENT(Idler)
  static void describe(engine::TypeBuilder<Idler>&) {}
  float sum = 0.0f;
  void on_step(float dt_sec) override { sum += dt_sec; }
  engine::Sequence Wait() {
    for (;;) co_await engine::wait(1e6f);
  }
};

void BM_FrameStep(benchmark::State& state) {
  engine::Runtime rt;
  engine::Scene& scene = rt.create_empty_scene("Bench");
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    engine::Object& o = scene.create_object("Object " + std::to_string(i));
    o.set_local_position(
        {static_cast<float>(i % 40) * 0.2f - 4.0f, static_cast<float>(i / 40) * 0.3f - 4.0f, 0});
    auto& sprite = o.add<engine::SpriteRenderer>();
    sprite.sprite = {"bench"};
    sprite.sorting_order = i % 7;
    if (i % 10 == 0) o.add<engine::BoxCollider>().size = {0.2f, 0.2f};
    auto& idler = o.add<Idler>();
    if (i < count / 5) idler.start(idler.Wait());
    if (i < count / 2) {
      // Forever, so the count of running tweens stays at count / 2 for every measured frame.
      engine::tween::move(o, {0.0f, 0.0f, 0.0f}, 2.0f).loops(-1, engine::LoopKind::Yoyo);
    }
  }
  for (auto _ : state) {
    rt.step_frame(kDt);
  }
  state.SetLabel(std::to_string(count) + " objects, " + std::to_string(count / 2) + " tweens, " +
                 std::to_string(count / 5) + " waiting sequences");
}
BENCHMARK(BM_FrameStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
