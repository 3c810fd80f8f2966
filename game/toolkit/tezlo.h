// The effects toolkit: one-line effects the scenes share. Random clicks, spoken praise, particle
// bursts with their sound, the hit sparkle, tween shortcuts, switches for an object's collider,
// press button and sprite, and a small bounce.
//
// Every operation is static, returns nothing and starts its effect at once; a tween runs on by
// itself afterwards. Operations on an object come in two forms that do exactly the same thing:
//   name form    the first active object with that exact name in the loaded scenes (kept objects
//                first); none is an engine error
//   object form  the object itself
// The fixed-name operations look their objects up the same way, so the scene that calls them
// must hold them (the toolkit fragment does):
//   click        "click-1" ... "click-11", "Click-12", "click_1" ... "click_6"   audio source
//   praise       "Amazing", "Amazing you did it", "Fantastic", "Great job", "Nice work",
//                "Very good", "Outstanding", "Splendid"                            audio source
//   particles_1  "particle_1" (audio), "particles_set_1", "last_2 (1)" (emitters)
//   particles_2  "particles_3" (audio), "particles_set_2", "last_2 (1)" (emitters)
//   particles_3  "particles_3" (audio), "last_2 (1)" (emitter)
//   hit          "Hit_03" (emitter)
// A missing object or component is an engine error; the error boundary logs it.
//
// Tween shortcuts go through engine::hash_tween: linear curve (the spring curve for
// call_out_fun), world positions and rotations, local scales; an axis not given keeps its value;
// once unless a loop is named. A new tween of a kind (move, rotate, scale) replaces the one of
// that kind running on the object; an identical request is dropped and the running one goes on.
// Durations are seconds, angles degrees, positions world units.
//
// Paths for move_path are scene data: an object named after the path whose children, in order,
// are its points (their world positions when the call is made). The object travels from the first
// point to the last at one steady speed over the whole time. A path is a move: it replaces a
// running move of the object and is replaced by the next one.
#pragma once

#include <string_view>

namespace engine {
class Object;
}

namespace tezlo_namespace {

class tezlo {
 public:
  tezlo() = delete;

  // --- move tweens ---------------------------------------------------------------------------
  // Position x and y to (x, y) over t; z stays.
  static void move(std::string_view name, float x, float y, float t);
  static void move(engine::Object& obj, float x, float y, float t);
  static void move_x(std::string_view name, float x, float t);
  static void move_x(engine::Object& obj, float x, float t);
  static void move_y(std::string_view name, float y, float t);
  static void move_y(engine::Object& obj, float y, float t);
  // Position (x, y, z) to where obj2 is when the call is made.
  static void move_to(std::string_view name, std::string_view name2, float t);
  static void move_to(engine::Object& obj, engine::Object& obj2, float t);
  // Along the path named `path` (see above), first point to last.
  static void move_path(std::string_view name, std::string_view path, float t);
  static void move_path(engine::Object& obj, std::string_view path, float t);

  // --- rotate tweens -------------------------------------------------------------------------
  // Rotation about z to z degrees.
  static void rotate(std::string_view name, float z, float t);
  static void rotate(engine::Object& obj, float z, float t);
  // Turns about z by turns x 360 degrees at 700 degrees a second, starting over forever.
  static void rotate_by(std::string_view name, float turns);
  static void rotate_by(engine::Object& obj, float turns);

  // --- scale tweens --------------------------------------------------------------------------
  static void scale(std::string_view name, float x, float y, float t);
  static void scale(engine::Object& obj, float x, float y, float t);
  // Scale x only, the twin of scale_y.
  static void scale_x(std::string_view name, float x, float t);
  static void scale_x(engine::Object& obj, float x, float t);
  static void scale_y(std::string_view name, float y, float t);
  static void scale_y(engine::Object& obj, float y, float t);
  // Pulses: scale x and y to 0.8 and back in 0.5 s each way, forever.
  static void pop_up(std::string_view name);
  static void pop_up(engine::Object& obj);
  // Back to scale 1 in 0.1 s, ending a pop_up.
  static void pop_Stop(std::string_view name);
  static void pop_Stop(engine::Object& obj);

  // --- swing tweens: rotate to the angles over t, then start over from the first, forever ----
  static void shake(std::string_view name, float x, float y, float t);
  static void shake(engine::Object& obj, float x, float y, float t);
  static void shake_x(std::string_view name, float x, float t);
  static void shake_x(engine::Object& obj, float x, float t);
  static void shake_y(std::string_view name, float y, float t);
  static void shake_y(engine::Object& obj, float y, float t);
  static void shake_z(std::string_view name, float z, float t);
  static void shake_z(engine::Object& obj, float z, float t);

  // --- switches ------------------------------------------------------------------------------
  // The object's BoxCollider on / off.
  static void col_on(std::string_view name);
  static void col_on(engine::Object& obj);
  static void col_off(std::string_view name);
  static void col_off(engine::Object& obj);
  // The object's PressButton on / off.
  static void but_on(std::string_view name);
  static void but_on(engine::Object& obj);
  static void but_off(std::string_view name);
  static void but_off(engine::Object& obj);
  // The object's SpriteRenderer shown / hidden.
  static void sprite_on(std::string_view name);
  static void sprite_on(engine::Object& obj);
  static void sprite_off(std::string_view name);
  static void sprite_off(engine::Object& obj);
  // The SpriteRenderer's sorting order.
  static void layer(std::string_view name, int n);
  static void layer(engine::Object& obj, int n);

  // --- sounds and particles ------------------------------------------------------------------
  // One of the 18 click sounds, drawn with engine::random_range(1, 19).
  static void click();
  // Puts "Hit_03" exactly where the object is and plays its sparkle.
  static void hit(std::string_view name);
  static void hit(engine::Object& obj);
  static void particles_1();
  static void particles_2();
  static void particles_3();

  // --- praise voices -------------------------------------------------------------------------
  static void amazing();
  static void amazing_u();
  static void fantastic();
  static void good_job();
  static void nice();
  static void very_good();
  static void outstanding();
  static void splendid();

  // --- sequence ------------------------------------------------------------------------------
  // Springs the object to y = 1 over 1 s, waits 2 s, springs it to y = 4 over 1 s. Runs on the
  // object and ends with it.
  static void call_out_fun(engine::Object& object);
};

}  // namespace tezlo_namespace
