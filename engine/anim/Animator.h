// Animator: plays animation clips on its object. It advances in on_animate (frame phase 5, after
// tweens), so a clip's keys win over a tween on the same property in the same frame.
//
// Each frame a playing clip moves on by dt * speed, sets the properties its tracks key (sprite:
// the SpriteRenderer's, or a UI Image's; alpha: the SpriteRenderer's, or the Image's colour), and
// then fires the events it passed. An event fires once per pass: a clip played once fires an
// event at its very end once, as it stops; a looping clip fires every event once in every pass,
// also when one long frame jumps over several of them. An event calls the named operation on
// every live component of this object that has it (this animator included); when none has it,
// a warning is logged once.
//
// A disabled animator (or one on an inactive object) holds its clip where it is; enabling it
// again continues from there. A clone starts afresh with its default clip.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/AssetRefs.h"
#include "engine/core/List.h"
#include "engine/scene/Component.h"

namespace engine {

class Animator : public Component {
 public:
  ENGINE_COMPONENT(Animator)

  // The clips this animator can play, resolved by the scene loader.
  List<ClipRef> clips;
  // The clip that plays at creation, by name; empty: nothing plays until play() is called.
  std::string default_clip;
  // Playback rate: 1 is as authored, 0 holds; below 0 counts as 0.
  float speed = 1.0f;

  // Plays a clip of this animator from its start (also when it is the one playing). A name that
  // is not among the clips is an engine error.
  void play(std::string_view clip_name);
  // Plays the clip at an index of `clips`; an index past the end is an engine error. Bound as
  // "play" (with the index) for buttons and animation events, next to "stop".
  void play_index(int index);
  // Stops where it is: the pose stays, no more events fire.
  void stop();
  // True from play() until a clip played once reaches its end, or stop().
  bool is_playing() const { return playback_.playing; }
  // Time since play() over the clip's length: 0..1 through the first pass. A looping clip keeps
  // counting (1.5 is halfway through the second pass); a clip played once rests at 1.
  float normalized_time() const;
  // The current (or last) clip and its name; null and empty before the first play().
  const AnimationClip* clip() const { return playback_.clip.get(); }
  const std::string& clip_name() const { return playback_.clip_name; }

  void on_create() override;
  void on_animate(float dt_sec) override;

  static void describe(TypeBuilder<Animator>& t);

 private:
  // What is playing. Not copied: a clone plays its own default clip from the start.
  struct Playback {
    std::shared_ptr<const AnimationClip> clip;
    std::string clip_name;
    // Seconds since play(), times speed. A clip played once stops at its length.
    double time_sec = 0.0;
    bool playing = false;
    // Events at time 0 are still due: the first advance includes its starting instant.
    bool at_start = false;
    // Changes with every play() and stop(), so that an event handler that switches clips ends
    // the old clip's event loop.
    unsigned generation = 0;
    // "clip/op" pairs that found no receiver and were reported.
    std::vector<std::string> reported;

    Playback() = default;
    Playback(const Playback&) {}
    Playback& operator=(const Playback&) = delete;
  };

  void start_clip(const ClipRef& ref);
  // Sets the keyed properties for a time within the clip (seconds from its start).
  void apply_pose(float clip_time_sec);
  // Fires the events whose moments lie in (from, to] of the playing time (or [from, to] for the
  // first advance after play()).
  void fire_events(double from_sec, double to_sec, bool include_from);
  void fire_event(const AnimationEvent& event);
  // Logs a warning once per animator and key.
  void warn_once(const std::string& key, const std::string& message);

  Playback playback_;
};

}  // namespace engine
