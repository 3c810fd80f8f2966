/*
 * Gives game code short calls for tweens, component switches, sounds and particles on scene
 * objects. The overloads that take a name look the object up in the current runtime and pass it to
 * the overload that does the work. Simple tweens go straight to the hash facade, where a newer
 * move on an object replaces the older one. Paths and the call-out need several steps, so they run
 * as sequences started on the object, and a path holds the object's move slot to learn when it has
 * been replaced.
 */
#include "game/toolkit/tezlo.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Error.h"
#include "engine/core/Random.h"
#include "engine/input/PressButton.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/HashTween.h"
#include "engine/tween/TweenSystem.h"

namespace tezlo_namespace {
namespace {

using engine::hash_tween::Curve;
using engine::hash_tween::LoopType;

// rotate_by turns at this many degrees a second.
constexpr float kTurnSpeedDegPerSec = 700.0f;

// The hash facade keeps one move per object in this group (engine/tween/HashTween.cpp); a path
// takes the same slot so that moves and paths replace each other.
constexpr const char* kHashMoveGroup = "hash move";

// The click sounds, by the number drawn from 1 to 18.
constexpr std::array<const char*, 18> kClicks{
    "click-1", "click-2", "click-3", "click-4",  "click-5",  "click-6",
    "click-7", "click-8", "click-9", "click-10", "click-11", "Click-12",
    "click_1", "click_2", "click_3", "click_4",  "click_5",  "click_6",
};

// Searches on each call and needs the object to exist. Callers that already hold the object can
// use the other overload and skip the search.
engine::Object& find(std::string_view name) {
  return engine::Runtime::current().require(name);
}

void play_sound_of(std::string_view name) {
  find(name).require<engine::AudioSource>().play();
}

void play_emitter_of(std::string_view name) {
  find(name).require<engine::ParticleEmitter>().play();
}

// The point at a share (0..1) of the way along a polyline, by length.
engine::Vec3 point_along(const std::vector<engine::Vec3>& points, float share) {
  // Needs at least one point. The first pass adds up the leg lengths, the second spends the wanted
  // distance leg by leg. For (0,0), (3,0), (3,4) and share 0.5, the total is 7 and the distance
  // 3.5; the first leg uses 3, and the remaining 0.5 of the second leg's 4 gives (3, 0.5).
  float total = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) total += (points[i] - points[i - 1]).length();
  // Catches a late frame whose share has passed 1, and also a single point or points that all
  // coincide, where there is no length to divide.
  if (share >= 1.0f || total <= 0.0f) return points.back();
  float left = share * total;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const engine::Vec3 leg = points[i] - points[i - 1];
    const float length = leg.length();
    // Two equal neighbouring points make a leg of length 0; it is passed over so that the division
    // stays valid.
    if (left <= length && length > 0.0f) return points[i - 1] + leg * (left / length);
    left -= length;
  }
  // Reached only if rounding leaves a little distance over after the last leg.
  return points.back();
}

// Walks the object along the points; `slot` is the path's place among the object's moves and
// ends when a newer move takes it over.
engine::Sequence follow_path(engine::Ref<engine::Object> target, std::vector<engine::Vec3> points,
                             float duration_sec, engine::TweenHandle slot) {
  engine::Runtime& rt = engine::Runtime::current();
  // Progress comes from the time since this start and not from counted frames, so a slow frame
  // makes a longer step but does not delay the arrival. At a steady pace along the length, 1 s
  // into a 4 s path is a quarter of the way.
  const double start_sec = rt.time_sec();
  // Tested before each write, so a path that has lost its slot no longer sets the position and
  // cannot fight the move that replaced it.
  while (slot.is_playing()) {
    const float share =
        duration_sec > 0.0f
            ? static_cast<float>((rt.time_sec() - start_sec) / static_cast<double>(duration_sec))
            : 1.0f;
    // Writes x, y and z together, so the object also takes on the depth of the points. With a
    // duration of zero or less, the share is 1 and the first write is the last point.
    target->set_position(point_along(points, share));
    if (share >= 1.0f) {
      // The slot loops without end, so it must be ended by hand; left running, it would make a
      // repeat of the same path look as if it were still under way.
      slot.kill();
      co_return;
    }
    co_await engine::next_frame();
  }
}

// The wait counts from the start of the first move, not from its end: of the 2 s, the move takes 1
// and the hold gets the other. The return starts at about 2 s and ends at about 3 s.
engine::Sequence call_out(engine::Ref<engine::Object> object) {
  // 1. Spring down to y = 1.
  engine::hash_tween::move(*object, {.y = 1.0f, .time = 1.0f, .curve = Curve::Spring});
  // 2. Hold there.
  co_await engine::wait(2.0f);
  // 3. Spring back up to y = 4.
  engine::hash_tween::move(*object, {.y = 4.0f, .time = 1.0f, .curve = Curve::Spring});
}

}  // namespace

// --- move tweens -------------------------------------------------------------------------------

void tezlo::move(std::string_view name, float x, float y, float t) {
  move(find(name), x, y, t);
}
void tezlo::move(engine::Object& obj, float x, float y, float t) {
  engine::hash_tween::move(obj, {.x = x, .y = y, .time = t});
}

void tezlo::move_x(std::string_view name, float x, float t) {
  move_x(find(name), x, t);
}
void tezlo::move_x(engine::Object& obj, float x, float t) {
  // Only x is given, so y and z are left alone. It still takes the object's single move slot:
  // calling move_x and then move_y at once stops the first, so use move() to travel on both axes.
  engine::hash_tween::move(obj, {.x = x, .time = t});
}

void tezlo::move_y(std::string_view name, float y, float t) {
  move_y(find(name), y, t);
}
void tezlo::move_y(engine::Object& obj, float y, float t) {
  engine::hash_tween::move(obj, {.y = y, .time = t});
}

void tezlo::move_to(std::string_view name, std::string_view name2, float t) {
  move_to(find(name), find(name2), t);
}
void tezlo::move_to(engine::Object& obj, engine::Object& obj2, float t) {
  // Read once, so the object heads for where the target is now and does not follow it afterwards.
  // Unlike move(), this also changes z.
  const engine::Vec3 to = obj2.position();
  engine::hash_tween::move(obj, {.x = to.x, .y = to.y, .z = to.z, .time = t});
}

void tezlo::move_path(std::string_view name, std::string_view path, float t) {
  move_path(find(name), path, t);
}
void tezlo::move_path(engine::Object& obj, std::string_view path, float t) {
  const engine::Object& route = find(path);
  // point_along() needs a last point to return, so an empty route is refused before anything is
  // replaced.
  if (route.child_count() == 0) engine::fail("path \"{}\" has no points (children)", path);
  std::vector<engine::Vec3> points;
  // Child order is travel order. The positions are copied, so moving the children later does not
  // bend a path under way. The object's own position is not added: it jumps to the first child
  // when the path starts.
  for (const auto& point : route.children()) points.push_back(point->position());

  // Asking again for the path already running changes nothing, as with the other moves.
  engine::Runtime& rt = engine::Runtime::current();
  // Holds the path name and the time, but not the points: the same path with another time starts
  // over, while the same request after its children have moved is still taken as a repeat.
  const std::string signature = fmt::format("move_path path={} time={}", path, t);
  const engine::TweenHandle running = rt.tweens().find(obj, kHashMoveGroup);
  if (const engine::Tween* r = running.get(); r && r->spec().signature == signature) return;

  // The slot is a move of no axes that never ends by itself: it writes nothing, but it replaces
  // the running move now and is replaced by the next one, which is how the path learns to stop.
  const engine::TweenHandle slot =
      engine::hash_tween::move(obj, {.time = 1.0f, .loop = LoopType::Loop})
          .tag(kHashMoveGroup, signature);
  rt.start_sequence(obj, nullptr, follow_path(obj, std::move(points), t, slot), "move_path");
}

// --- rotate tweens -----------------------------------------------------------------------------

void tezlo::rotate(std::string_view name, float z, float t) {
  rotate(find(name), z, t);
}
void tezlo::rotate(engine::Object& obj, float z, float t) {
  engine::hash_tween::rotate(obj, {.z = z, .time = t});
}

void tezlo::rotate_by(std::string_view name, float turns) {
  rotate_by(find(name), turns);
}
void tezlo::rotate_by(engine::Object& obj, float turns) {
  // Given a speed instead of a time, so a larger `turns` makes each round last longer, not spin
  // faster.
  engine::hash_tween::rotate_by(obj,
                                {.z = turns, .speed = kTurnSpeedDegPerSec, .loop = LoopType::Loop});
}

// --- scale tweens ------------------------------------------------------------------------------

void tezlo::scale(std::string_view name, float x, float y, float t) {
  scale(find(name), x, y, t);
}
void tezlo::scale(engine::Object& obj, float x, float y, float t) {
  engine::hash_tween::scale(obj, {.x = x, .y = y, .time = t});
}

void tezlo::scale_x(std::string_view name, float x, float t) {
  scale_x(find(name), x, t);
}
void tezlo::scale_x(engine::Object& obj, float x, float t) {
  engine::hash_tween::scale(obj, {.x = x, .time = t});
}

void tezlo::scale_y(std::string_view name, float y, float t) {
  scale_y(find(name), y, t);
}
void tezlo::scale_y(engine::Object& obj, float y, float t) {
  engine::hash_tween::scale(obj, {.y = y, .time = t});
}

void tezlo::pop_up(std::string_view name) {
  pop_up(find(name));
}
void tezlo::pop_up(engine::Object& obj) {
  // Swings between the current scale and 0.8 in x and y, half a second each way, until something
  // such as pop_Stop() takes over.
  engine::hash_tween::scale(obj, {.x = 0.8f, .y = 0.8f, .time = 0.5f, .loop = LoopType::PingPong});
}

void tezlo::pop_Stop(std::string_view name) {
  pop_Stop(find(name));
}
void tezlo::pop_Stop(engine::Object& obj) {
  // Goes to scale 1, not to the scale the object had before pop_up(), so it suits objects whose
  // normal x and y scale is 1.
  engine::hash_tween::scale(obj, {.x = 1.0f, .y = 1.0f, .time = 0.1f});
}

// --- swing tweens ------------------------------------------------------------------------------

void tezlo::shake(std::string_view name, float x, float y, float t) {
  shake(find(name), x, y, t);
}
void tezlo::shake(engine::Object& obj, float x, float y, float t) {
  // Loop, unlike the PingPong of pop_up(), starts each round again from the beginning instead of
  // turning back. The swing has no end of its own.
  engine::hash_tween::rotate(obj, {.x = x, .y = y, .time = t, .loop = LoopType::Loop});
}

void tezlo::shake_x(std::string_view name, float x, float t) {
  shake_x(find(name), x, t);
}
void tezlo::shake_x(engine::Object& obj, float x, float t) {
  engine::hash_tween::rotate(obj, {.x = x, .time = t, .loop = LoopType::Loop});
}

void tezlo::shake_y(std::string_view name, float y, float t) {
  shake_y(find(name), y, t);
}
void tezlo::shake_y(engine::Object& obj, float y, float t) {
  engine::hash_tween::rotate(obj, {.y = y, .time = t, .loop = LoopType::Loop});
}

void tezlo::shake_z(std::string_view name, float z, float t) {
  shake_z(find(name), z, t);
}
void tezlo::shake_z(engine::Object& obj, float z, float t) {
  engine::hash_tween::rotate(obj, {.z = z, .time = t, .loop = LoopType::Loop});
}

// --- switches ----------------------------------------------------------------------------------

void tezlo::col_on(std::string_view name) {
  col_on(find(name));
}
void tezlo::col_on(engine::Object& obj) {
  // Switches the component, not the object, so what else the object carries is unaffected. The
  // object must have a BoxCollider; the other switches likewise need the component they change.
  obj.require<engine::BoxCollider>().set_enabled(true);
}
void tezlo::col_off(std::string_view name) {
  col_off(find(name));
}
void tezlo::col_off(engine::Object& obj) {
  obj.require<engine::BoxCollider>().set_enabled(false);
}

void tezlo::but_on(std::string_view name) {
  but_on(find(name));
}
void tezlo::but_on(engine::Object& obj) {
  obj.require<engine::PressButton>().set_enabled(true);
}
void tezlo::but_off(std::string_view name) {
  but_off(find(name));
}
void tezlo::but_off(engine::Object& obj) {
  obj.require<engine::PressButton>().set_enabled(false);
}

void tezlo::sprite_on(std::string_view name) {
  sprite_on(find(name));
}
void tezlo::sprite_on(engine::Object& obj) {
  obj.require<engine::SpriteRenderer>().set_enabled(true);
}
void tezlo::sprite_off(std::string_view name) {
  sprite_off(find(name));
}
void tezlo::sprite_off(engine::Object& obj) {
  // Hides the picture only; the collider and the button have their own switches.
  obj.require<engine::SpriteRenderer>().set_enabled(false);
}

void tezlo::layer(std::string_view name, int n) {
  layer(find(name), n);
}
void tezlo::layer(engine::Object& obj, int n) {
  obj.require<engine::SpriteRenderer>().sorting_order = n;
}

// --- sounds and particles ----------------------------------------------------------------------

void tezlo::click() {
  // The upper bound is exclusive: 1 to 18 come out, and taking 1 off gives the indexes 0 to 17 of
  // the table.
  const int r = engine::random_range(1, 19);
  play_sound_of(kClicks[static_cast<std::size_t>(r - 1)]);
}

void tezlo::hit(std::string_view name) {
  hit(find(name));
}
void tezlo::hit(engine::Object& obj) {
  // One emitter serves all hits, so a new hit moves it away from the place of the last one.
  engine::Object& sparkle = find("Hit_03");
  sparkle.set_position(obj.position());
  sparkle.require<engine::ParticleEmitter>().play();
}

void tezlo::particles_1() {
  play_sound_of("particle_1");
  play_emitter_of("particles_set_1");
  play_emitter_of("last_2 (1)");
}

void tezlo::particles_2() {
  // Shares its sound with particles_3(), and the "last_2 (1)" emitter with both other sets.
  play_sound_of("particles_3");
  play_emitter_of("particles_set_2");
  play_emitter_of("last_2 (1)");
}

void tezlo::particles_3() {
  play_sound_of("particles_3");
  play_emitter_of("last_2 (1)");
}

// --- praise voices -----------------------------------------------------------------------------

void tezlo::amazing() {
  play_sound_of("Amazing");
}
void tezlo::amazing_u() {
  play_sound_of("Amazing you did it");
}
void tezlo::fantastic() {
  play_sound_of("Fantastic");
}
void tezlo::good_job() {
  play_sound_of("Great job");
}
void tezlo::nice() {
  play_sound_of("Nice work");
}
void tezlo::very_good() {
  play_sound_of("Very good");
}
void tezlo::outstanding() {
  play_sound_of("Outstanding");
}
void tezlo::splendid() {
  play_sound_of("Splendid");
}

// --- sequence ----------------------------------------------------------------------------------

void tezlo::call_out_fun(engine::Object& object) {
  // Started on the object itself with no component as owner; the call returns without waiting for
  // the sequence to finish.
  engine::Runtime::current().start_sequence(object, nullptr, call_out(object), "call_out_fun");
}

}  // namespace tezlo_namespace
