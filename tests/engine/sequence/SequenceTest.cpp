/*
 * Checks when a component's coroutine runs: at once up to its first wait, then again from
 * step_frame. The Steps component logs the runtime's frame number at each stage, so the tests read
 * the timing from that log.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/sequence/SequenceScheduler.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Steps : Component {
  ENGINE_COMPONENT(Steps)
  static void describe(TypeBuilder<Steps>&) {}
  std::vector<std::int64_t> frames;
  Sequence run(float s) {
    frames.push_back(runtime().frame());
    co_await wait(s);
    frames.push_back(runtime().frame());
    co_await next_frame();
    frames.push_back(runtime().frame());
  }
};

}  // namespace

TEST(Sequence, RunsAtOnceAndResumesWhenItsWaitIsOver) {
  Runtime rt;
  Scene& s = rt.create_empty_scene("Test");
  auto& c = s.create_object("A").add<Steps>();
  c.start(c.run(1.0f));
  ASSERT_EQ(c.frames.size(), 1u);
  EXPECT_EQ(c.frames[0], 0);
  for (int i = 0; i < 70; ++i) rt.step_frame(kDt);
  ASSERT_EQ(c.frames.size(), 3u);
  // Started in frame 0, a one-second wait takes 60 steps of 1/60 s, and next_frame adds one more.
  // The 70 steps leave some slack.
  EXPECT_EQ(c.frames[1], 60);
  EXPECT_EQ(c.frames[2], 61);
}

TEST(Sequence, ZeroWaitNeverResumesInTheFrameItBegan) {
  Runtime rt;
  Scene& s = rt.create_empty_scene("Test");
  auto& c = s.create_object("A").add<Steps>();
  rt.step_frame(kDt);
  c.start(c.run(0.0f));
  EXPECT_EQ(c.frames.size(), 1u);
  rt.step_frame(kDt);
  ASSERT_EQ(c.frames.size(), 2u);
  // Started in frame 1, the zero wait still holds until frame 2.
  EXPECT_EQ(c.frames[1], 2);
}

TEST(Sequence, EndsWithItsObject) {
  Runtime rt;
  Scene& s = rt.create_empty_scene("Test");
  Object& o = s.create_object("A");
  auto& c = o.add<Steps>();
  c.start(c.run(0.5f));
  o.destroy();
  rt.step_frame(kDt);
  EXPECT_EQ(rt.sequences().running(), 0u);
}
