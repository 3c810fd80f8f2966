// A running tween: one value of one target, animated from its value when the tween starts (once
// its delay is over) to an end value over a duration. Time runs as normalised t in 0..1 per loop;
// the easing curve only remaps t. The TweenSystem owns every tween; game code starts one with
// the functions in Tweens.h and configures it through the TweenHandle they return.
#pragma once

#include <functional>
#include <string>

#include "engine/math/Vec.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
class Component;

// How a tween with more than one loop plays them.
enum class LoopKind {
  Restart,      // every loop plays from the start value again
  Yoyo,         // every second loop plays backwards, on the same curve
  Incremental,  // every loop starts where the last one ended and adds the change again
};

// The value a tween animates.
enum class TweenChannel {
  Position,       // world position, world units
  LocalPosition,  // position in the parent's space
  Rotation,       // world Euler angles, degrees
  LocalRotation,  // Euler angles in the parent's space, degrees
  LocalScale,     // factors
  SpriteAlpha,    // SpriteRenderer alpha, 0..1
  AudioVolume,    // AudioSource volume, 0..1
  ImageFill,      // Image fill amount, 0..1
};

// The path between the start and the end value.
enum class TweenShape {
  Line,   // straight from start to end
  Jump,   // along the line, plus arcs along the target's up axis
  Punch,  // out along the punch vector and back, swinging; the end is the start
};

// Which axes of the value the tween writes; axes left out keep whatever value they have, frame by
// frame. Alpha, volume and fill live in x.
struct TweenAxes {
  bool x = true;
  bool y = true;
  bool z = true;
};

// What to animate and how. The start functions fill it in; TweenHandle adjusts it until the first
// advance.
struct TweenSpec {
  TweenChannel channel = TweenChannel::Position;
  TweenAxes axes;
  // The end value; with `relative`, the change from the start value. Rotations go the shortest
  // way to it on each axis unless relative.
  Vec3 to{};
  // Seconds per loop; with `speed_based`, a speed in units (degrees) per second from which the
  // duration is worked out when the tween starts.
  float duration_sec = 0.0f;
  bool speed_based = false;
  bool relative = false;
  Ease ease = Ease::OutQuad;
  float delay_sec = 0.0f;
  // 1: once; -1 (any negative count): forever.
  int loops = 1;
  LoopKind loop_kind = LoopKind::Restart;

  TweenShape shape = TweenShape::Line;
  // Jump: the height of each arc (world units) and the number of arcs.
  float jump_power = 0.0f;
  int jumps = 1;
  // Punch: the largest offset, oscillations per second, and how far (0..1 of the way out) it
  // swings back past the start.
  Vec3 punch{};
  int vibrato = 10;
  float elasticity = 1.0f;

  // Runs once after the last loop, inside the error boundary. Never for a tween that was killed or
  // whose target went away.
  std::function<void()> on_complete;

  // For callers that keep at most one tween of a group per object (the hash facade): the group,
  // and a signature of how the tween was asked for, so a repeated request can be told apart.
  std::string group;
  std::string signature;
};

class Tween : public Tracked {
 public:
  // A tween of an object's transform.
  Tween(Object& target, TweenSpec spec);
  // A tween of a component's value (alpha, volume, fill); the component's object is the target
  // object.
  Tween(Component& target, TweenSpec spec);

  TweenSpec& spec() { return spec_; }
  const TweenSpec& spec() const { return spec_; }

  // The object animated (or the one the animated component is on); null once it is gone.
  Object* object() const { return object_.get(); }
  // Finished, killed or its target gone: it will not write again.
  bool ended() const { return ended_; }
  // The target was destroyed, removed or is about to be.
  bool target_gone() const;

  // Advances by dt seconds of game time and writes the value. True when the last loop finished in
  // this call; the caller then runs the completion action (take_on_complete). A tween whose target
  // is gone ends here without finishing.
  bool advance(float dt_sec);
  // Stops where it is, without completion.
  void kill() { ended_ = true; }
  // The completion action, handed over once.
  std::function<void()> take_on_complete();

 private:
  // Reads the start value and works out the first loop.
  void begin();
  void next_loop();
  bool last_loop() const;
  // Writes the value at time t (0..1) of the current loop.
  void apply(float t);
  Vec3 shape_offset(float progress) const;
  Vec3 read() const;
  void write(Vec3 value);

  Ref<Object> object_;
  Ref<Component> component_;
  TweenSpec spec_;

  bool begun_ = false;
  bool ended_ = false;
  double delay_elapsed_sec_ = 0.0;
  double loop_elapsed_sec_ = 0.0;
  float duration_sec_ = 0.0f;
  int loops_done_ = 0;
  // The current loop runs from loop_start_ by loop_change_ and ends exactly on loop_end_.
  Vec3 loop_start_{};
  Vec3 loop_change_{};
  Vec3 loop_end_{};
};

}  // namespace engine
