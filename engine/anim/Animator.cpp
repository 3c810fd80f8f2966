/*
 * Plays one clip at a time on the owning object. start_clip resets the playback state and shows
 * the pose at time 0; on_animate then moves the clock, writes the pose and fires the events
 * passed, in that order. The clock keeps counting across loops, and only the pose wraps it into
 * the clip. Event handlers may call back into play or stop, so the state is stored before events
 * fire, and a generation counter tells the event loop that playback has changed.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"

namespace engine {

void Animator::describe(TypeBuilder<Animator>& t) {
  t.field("clips", &Animator::clips);
  t.field("default_clip", &Animator::default_clip);
  t.field("speed", &Animator::speed);
  // Bound to the index version because an animation event carries an int, not a string. An event
  // with no arg passes 0, the first clip.
  t.op("play", &Animator::play_index);
  t.op("stop", &Animator::stop);
}

void Animator::on_create() {
  if (!default_clip.empty()) play(default_clip);
}

// The first match wins if two clips share a name. The list of known names is built only for the
// error message.
void Animator::play(std::string_view clip_name) {
  for (const ClipRef& ref : clips) {
    if (ref.name == clip_name) {
      start_clip(ref);
      return;
    }
  }
  std::string known;
  for (const ClipRef& ref : clips) known += (known.empty() ? "" : ", ") + ref.name;
  fail("animator on \"{}\" has no clip \"{}\" (it has: {})", object().path(), clip_name,
       known.empty() ? "none" : known);
}

void Animator::play_index(int index) {
  // Negative values are tested first, so the comparison with size() sees only 0 and up.
  if (index < 0 || index >= clips.size()) {
    fail("animator on \"{}\" has no clip {} (it has {})", object().path(), index, clips.size());
  }
  start_clip(clips[index]);
}

void Animator::start_clip(const ClipRef& ref) {
  if (!ref.clip) fail("animator on \"{}\": clip \"{}\" is not loaded", object().path(), ref.name);
  playback_.clip = ref.clip;
  playback_.clip_name = ref.name;
  playback_.time_sec = 0.0;
  playback_.playing = true;
  // Events at time 0 are not fired here but by the next on_animate, which then includes its
  // starting instant.
  playback_.at_start = true;
  ++playback_.generation;
  // The first pose shows at once, so nothing of the previous clip is seen in between.
  apply_pose(0.0f);
}

void Animator::stop() {
  if (!playback_.playing) return;
  playback_.playing = false;
  ++playback_.generation;
}

float Animator::normalized_time() const {
  if (!playback_.clip) return 0.0f;
  // A looping clip of 1.2 s that has played 1.8 s gives 1.5. The parser's minimum length keeps the
  // divisor above zero.
  return static_cast<float>(playback_.time_sec / static_cast<double>(playback_.clip->length_sec));
}

void Animator::on_animate(float dt_sec) {
  if (!playback_.playing) return;
  // Held through the events: a handler may switch this animator to another clip.
  const std::shared_ptr<const AnimationClip> keep = playback_.clip;
  const AnimationClip& clip = *keep;
  const double length = static_cast<double>(clip.length_sec);
  const double from = playback_.time_sec;
  double to = from + static_cast<double>(dt_sec * std::max(speed, 0.0f));
  // Landing exactly on the length lets an event at the very end pass the "at > to" test and shows
  // the last pose, however long the frame was.
  if (!clip.loop) to = std::min(to, length);

  // Stored before any event fires: a handler that calls play() resets these fields, and writing
  // them afterwards would overwrite the new clip's start.
  const bool include_from = playback_.at_start;
  playback_.time_sec = to;
  playback_.at_start = false;
  if (!clip.loop && to >= length) playback_.playing = false;

  // With a length of 2, a looping clock at 5 shows the pose at 1, and at exactly 4 the pose at 0.
  apply_pose(static_cast<float>(clip.loop ? std::fmod(to, length) : to));
  fire_events(from, to, include_from);
}

void Animator::apply_pose(float t) {
  const AnimationClip& clip = *playback_.clip;
  Object& o = object();
  if (!clip.position.empty()) o.set_local_position(sample_linear(clip.position, t));
  if (!clip.rotation.empty()) o.set_local_euler_angles(sample_linear(clip.rotation, t));
  if (!clip.scale.empty()) o.set_local_scale(sample_linear(clip.scale, t));
  if (clip.sprite.empty() && clip.alpha.empty()) return;

  SpriteRenderer* renderer = o.get<SpriteRenderer>();
  // The Image is looked up only when there is no SpriteRenderer, so the renderer wins on an object
  // with both.
  Image* image = renderer ? nullptr : o.get<Image>();
  if (!renderer && !image) {
    warn_once(clip.name + "/sprite",
              fmt::format("ANIM: clip \"{}\" keys a sprite or alpha, but \"{}\" has no "
                          "SpriteRenderer or Image",
                          clip.name, o.path()));
    return;
  }
  if (!clip.sprite.empty()) {
    const SpriteRef& frame = sample_step(clip.sprite, t);
    (renderer ? renderer->sprite : image->sprite) = frame;
  }
  if (!clip.alpha.empty()) {
    const float a = sample_linear(clip.alpha, t);
    (renderer ? renderer->color : image->color).a = a;
  }
}

void Animator::fire_events(double from, double to, bool include_from) {
  const AnimationClip& clip = *playback_.clip;
  if (clip.events.empty()) return;
  const unsigned generation = playback_.generation;
  const double length = static_cast<double>(clip.length_sec);
  // A clip played once has a single pass; a looping one has one per length of playing time, and
  // a frame may span several of them.
  const auto first_pass = static_cast<long long>(std::floor(from / length));
  const auto last_pass = clip.loop ? static_cast<long long>(std::floor(to / length)) : 0;
  // With length 1, from 0.9 and to 2.1, passes 0 to 2 are walked: an event at 0.5 fires once, at
  // 1.5, and one at 0 fires twice, at 1 and 2.
  for (long long pass = clip.loop ? first_pass : 0; pass <= last_pass; ++pass) {
    const double pass_start = static_cast<double>(pass) * length;
    for (const AnimationEvent& event : clip.events) {
      const double at = pass_start + static_cast<double>(event.time_sec);
      // The starting instant is normally left out because the previous frame's range ended on it;
      // including it would fire that event twice.
      const bool after_from = include_from ? at >= from : at > from;
      if (!after_from || at > to) continue;
      fire_event(event);
      // A handler played or stopped this animator: the rest of this clip's events are void.
      if (playback_.generation != generation) return;
    }
  }
}

void Animator::fire_event(const AnimationEvent& event) {
  // Handlers may add components; the snapshot keeps this loop on the ones there now.
  std::vector<Component*> receivers;
  // Only components live now whose type has the operation are collected.
  for (const auto& c : object().components()) {
    if (c->is_live() && c->type().op(event.op)) receivers.push_back(c.get());
  }
  if (receivers.empty()) {
    warn_once(playback_.clip_name + "/" + event.op,
              fmt::format("ANIM: clip \"{}\" event \"{}\" at {} s: no component on \"{}\" has "
                          "that operation",
                          playback_.clip_name, event.op, event.time_sec, object().path()));
    return;
  }
  for (Component* c : receivers) {
    // Checked again, as an earlier receiver's handler may have ended this one's life. The event
    // itself stays valid through a clip switch, because on_animate holds the clip.
    if (c->is_live()) runtime().invoke(*c, event.op, event.arg, "animation event");
  }
}

// The list outlasts clip changes, so replaying a clip does not repeat its warning.
void Animator::warn_once(const std::string& key, const std::string& message) {
  auto& reported = playback_.reported;
  if (std::find(reported.begin(), reported.end(), key) != reported.end()) return;
  reported.push_back(key);
  log_warning("{}", message);
}

}  // namespace engine
