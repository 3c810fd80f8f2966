/*
 * Steps a runtime frame by frame and checks the particles that one emitter holds afterwards. Each
 * preset is a line of YAML that play() parses, hands to the emitter and starts; births, ageing and
 * movement are then seen after the frames that follow. Times are chosen to fall between births and
 * deaths, so that a frame more or less does not change a count. A test that plays a second preset
 * clears the emitter first, or the earlier particles could be counted again.
 */
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticlePreset.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineErrors.h"

using namespace engine;

namespace {

// step_seconds() has the same rate written as 60.0, so the two must change together.
constexpr float kDt = 1.0f / 60.0f;

// An emitter at (1, 2) on a runtime stepped at 1/60 s; each test gives it a preset.
class ParticleEmitterTest : public ::testing::Test {
 protected:
  // The scene and the object are references into the runtime, so the members must stay declared in
  // this order: they are initialised in it.
  ParticleEmitterTest() : scene(rt.create_empty_scene("Test")), object(scene.create_object("Fx")) {
    object.set_position({1, 2, 0});
    emitter = &object.add<ParticleEmitter>();
  }

  // A failed ASSERT leaves only this helper. The emitter is not started then, but the calling test
  // goes on, so later failures in it may just follow from a bad preset.
  void play(const std::string& yaml) {
    std::string error;
    emitter->preset = ParticlesRef{"test", parse_particle_preset(YAML::Load(yaml), "test", error)};
    ASSERT_TRUE(emitter->preset.preset) << error;
    emitter->play();
  }

  // Rounds to whole frames: 0.55 s is 33 frames. Cutting off instead could lose a frame when the
  // product lands just below a whole number.
  void step_seconds(double seconds) {
    for (long i = 0, n = std::lround(seconds * 60.0); i < n; ++i) rt.step_frame(kDt);
  }

  int count() const { return static_cast<int>(emitter->particles().size()); }

  Runtime rt;
  Scene& scene;
  Object& object;
  ParticleEmitter* emitter = nullptr;
};

// The result lies between -180 and 180, so smallest and largest angles only make sense for a cone
// that does not cross 180.
float angle_deg(Vec3 v) {
  return rad_to_deg(std::atan2(v.y, v.x));
}

}  // namespace

TEST_F(ParticleEmitterTest, BurstEmitsItsCountOnceAtTheStartOfEachCycle) {
  play("{burst: 12, duration: 0.5, lifetime: 10}");
  rt.step_frame(kDt);
  EXPECT_EQ(count(), 12);
  // Four times the duration, while the particles live for 10 s: a second burst would show as 24.
  step_seconds(2.0);
  EXPECT_EQ(count(), 12);
  EXPECT_FALSE(emitter->is_emitting());

  emitter->clear();
  play("{burst: 5, duration: 0.5, loop: true, lifetime: 10}");
  // Cycles start at 0, 0.5 and 1.0 s.
  step_seconds(1.1);
  EXPECT_EQ(count(), 15);
  EXPECT_TRUE(emitter->is_emitting());
}

TEST_F(ParticleEmitterTest, ParticlesDieAtTheEndOfTheirLifetime) {
  play("{burst: 3, duration: 0.1, lifetime: 0.5}");
  step_seconds(0.4);
  EXPECT_EQ(count(), 3);
  // The 0.1 s cycle is long over; the live particles alone keep the emitter playing.
  EXPECT_TRUE(emitter->is_playing());
  step_seconds(0.2);
  EXPECT_EQ(count(), 0);
  EXPECT_FALSE(emitter->is_playing());
}

TEST_F(ParticleEmitterTest, RateEmitsEvenlyThroughTheCycle) {
  play("{rate: 10, duration: 2, lifetime: 10}");
  // Half-way between two births at 10 a second: 5.5 are due, so 5 exist. The next check falls at
  // 1.05 s, and the last after the 2 s cycle has ended with 20.
  step_seconds(0.55);
  EXPECT_EQ(count(), 5);
  step_seconds(0.5);
  EXPECT_EQ(count(), 10);
  step_seconds(2.0);
  EXPECT_EQ(count(), 20);

  // Faster than the frame rate: two a frame, born at different moments of it, so not in a clump.
  emitter->clear();
  play("{rate: 120, duration: 5, lifetime: 10, speed: 1}");
  rt.step_frame(kDt);
  ASSERT_EQ(count(), 2);
  EXPECT_GT(std::abs(emitter->particles()[0].age_sec - emitter->particles()[1].age_sec), 1e-3f);
}

TEST_F(ParticleEmitterTest, StopEndsEmissionAndTheLiveParticlesFinish) {
  play("{rate: 20, loop: true, lifetime: 1}");
  step_seconds(0.5);
  emitter->stop();
  const int live = count();
  EXPECT_GT(live, 0);
  // The oldest particle is now about 0.7 s old, short of its 1 s, so the emitter still plays. The
  // next full second outlasts them all.
  step_seconds(0.2);
  EXPECT_LE(count(), live);
  EXPECT_TRUE(emitter->is_playing());
  step_seconds(1.0);
  EXPECT_EQ(count(), 0);
  EXPECT_FALSE(emitter->is_playing());
}

TEST_F(ParticleEmitterTest, GravityPullsParticlesAlongIt) {
  struct Case {
    const char* gravity;
    Vec3 velocity_after_1s;
  };
  // A single number pulls downwards, so "4" becomes (0, -4); a list is taken as the vector itself.
  for (const Case c : {Case{"4", {0, -4, 0}}, Case{"[2, 1]", {2, 1, 0}}}) {
    SCOPED_TRACE(c.gravity);
    emitter->clear();
    play(std::string("{burst: 1, speed: 0, lifetime: 10, gravity: ") + c.gravity + "}");
    step_seconds(1.0);
    ASSERT_EQ(count(), 1);
    const Particle& p = emitter->particles()[0];
    const float age = p.age_sec;
    EXPECT_NEAR(age, 1.0f, 1e-3f);
    EXPECT_NEAR(p.velocity.x, c.velocity_after_1s.x * age, 1e-3f);
    EXPECT_NEAR(p.velocity.y, c.velocity_after_1s.y * age, 1e-3f);
    // Half the acceleration times the age squared, from the emitter.
    EXPECT_NEAR(p.position.x, 1 + 0.5f * c.velocity_after_1s.x * age * age, 1e-3f);
    // The tolerance demands exact motion: adding velocity times step each frame would be off by
    // about 4 / 120 = 0.033 after one second.
    EXPECT_NEAR(p.position.y, 2 + 0.5f * c.velocity_after_1s.y * age * age, 1e-3f);
  }
}

TEST_F(ParticleEmitterTest, ParticlesLeaveTheEmitterAndMoveInWorldSpace) {
  // Turned by 90 degrees, the emitter's "right" is up.
  object.set_euler_angles({0, 0, 90});
  play("{burst: 1, speed: 2, direction: 0, lifetime: 10}");
  rt.step_frame(kDt);
  // The particle is already born, so moving the emitter must not drag it along: x stays 1.
  object.set_position({-5, -5, 0});
  step_seconds(0.5);
  const Particle& p = emitter->particles()[0];
  EXPECT_NEAR(p.position.x, 1.0f, 1e-3f);
  EXPECT_NEAR(p.position.y, 2.0f + 2.0f * p.age_sec, 1e-3f);
}

TEST_F(ParticleEmitterTest, SpreadIsTheFullWidthOfTheConeAroundTheDirection) {
  play("{burst: 300, speed: 1, direction: 90, spread: 90, lifetime: 10}");
  rt.step_frame(kDt);
  // Both start outside the possible range, so the first particle replaces them, and with no
  // particles the last two checks fail.
  float low = 360.0f;
  float high = -360.0f;
  for (const Particle& p : emitter->particles()) {
    low = std::min(low, angle_deg(p.velocity));
    high = std::max(high, angle_deg(p.velocity));
  }
  // A spread of 90 reaches 45 degrees to each side: 90 - 45 = 45 and 90 + 45 = 135.
  EXPECT_GE(low, 45.0f - 1e-3f);
  EXPECT_LE(high, 135.0f + 1e-3f);
  // Both sides of the cone are used, not one direction.
  EXPECT_LT(low, 60.0f);
  EXPECT_GT(high, 120.0f);
}

TEST_F(ParticleEmitterTest, SeededRunsRepeat) {
  const char* preset = "{burst: 20, speed: [1, 3], spread: 360, lifetime: [1, 2]}";
  std::vector<std::vector<float>> runs;
  for (int run = 0; run < 2; ++run) {
    emitter->clear();
    // Seeded again before each run; otherwise the second run would go on with the numbers after
    // those of the first.
    seed_random(42);
    play(preset);
    step_seconds(0.5);
    std::vector<float> values;
    for (const Particle& p : emitter->particles()) {
      values.insert(values.end(), {p.position.x, p.position.y, p.lifetime_sec});
    }
    runs.push_back(values);
  }
  EXPECT_EQ(runs[0], runs[1]);
  // And the particles of one run do differ from each other.
  ASSERT_EQ(runs[0].size(), 60u);
  // Three values a particle, so 2 and 5 are the lifetimes of the first two.
  EXPECT_NE(runs[0][2], runs[0][5]);
}

TEST_F(ParticleEmitterTest, SizeColourAndAlphaBlendOverLife) {
  play(R"({burst: 1, speed: 0, lifetime: 1, size: {start: 1, end: 0},
           color: {start: [1, 1, 1], end: [1, 0, 0]}, alpha: {start: 1, end: 0}})");
  step_seconds(0.5);
  const Particle& p = emitter->particles()[0];
  const float t = p.age_sec / p.lifetime_sec;
  EXPECT_NEAR(t, 0.5f, 1e-3f);
  EXPECT_NEAR(p.size, 1 - t, 1e-4f);
  EXPECT_NEAR(p.color.r, 1, 1e-4f);
  EXPECT_NEAR(p.color.g, 1 - t, 1e-4f);
  EXPECT_NEAR(p.color.a, 1 - t, 1e-4f);
}

TEST_F(ParticleEmitterTest, LiveParticlesNeverExceedTheCap) {
  play("{rate: 1000, loop: true, lifetime: 5, max_particles: 50}");
  step_seconds(1.0);
  // About 17 births are due each frame, so the cap is reached within the first few frames, long
  // before any particle dies.
  EXPECT_EQ(count(), 50);
}

TEST_F(ParticleEmitterTest, DisabledEmitterFreezesItsParticles) {
  play("{burst: 4, speed: 1, spread: 360, lifetime: 1}");
  step_seconds(0.2);
  emitter->set_enabled(false);
  const Vec3 before = emitter->particles()[0].position;
  // Twice the lifetime: the particles survive only because their age stands still as well.
  step_seconds(2.0);
  ASSERT_EQ(count(), 4);
  EXPECT_EQ(emitter->particles()[0].position, before);
}

TEST_F(ParticleEmitterTest, PlayingWithoutAPresetIsAnEngineError) {
  EXPECT_THROW(emitter->play(), EngineError);
  // Through a binding, the runtime logs it and goes on.
  const support::ExpectEngineError expected("has no preset");
  EXPECT_FALSE(rt.invoke(*emitter, "play", 0, "test"));
  // Only the call through invoke() is counted; the one above threw straight to the test.
  EXPECT_EQ(rt.error_count(), 1);
}

TEST_F(ParticleEmitterTest, PlayOnCreateStartsACloneOfItsOwn) {
  emitter->play_on_create = true;
  play("{burst: 6, lifetime: 10}");
  rt.step_frame(kDt);
  Object& copy = scene.clone(object);
  const ParticleEmitter& copied = copy.require<ParticleEmitter>();
  // The clone is already emitting but holds nothing, neither copies of the original's six nor its
  // own, until the next frame.
  EXPECT_TRUE(copied.particles().empty());
  EXPECT_TRUE(copied.is_emitting());
  rt.step_frame(kDt);
  EXPECT_EQ(copied.particles().size(), 6u);
  EXPECT_EQ(count(), 6);
}
