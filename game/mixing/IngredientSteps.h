// The steps the batter bowls do to an ingredient that has entered them, shared by every bowl so
// that an egg or a bottle behaves alike in every kitchen:
//
//   take         out of the player's hand for good: the sparkle (where the bowl plays it), no
//                more dragging and no snapping back, no second entry; the idle animation kept,
//                switched off or removed
//   pour_jump    one hop (power 1, 1 s, in-out-back) to the pouring point, tilting to z degrees
//                (1 s, in-out-back, the shortest way)
//   pour         the stream's particles and sound, on the given child (1 unless the scene says)
//   send_off     the empty flies out to world x = 8 (1 s, in-back)
//   jump_in      the next thing hops into place (power 1, one jump, 1 s, in-out-back)
//   unlock       the next ingredient's collider and idle animation on: it can be picked up
//
// The ingredient's pieces (collider, animator, the stream child with its emitter and sound) are
// scene data; a missing one is an engine error that the error boundary logs.
#pragma once

#include <string_view>

#include "engine/math/Vec.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"

namespace game {

// What `take` does to the ingredient's idle animation.
enum class IdleAnimation { Keep, Off, Remove };
// Whether the bowl greets the ingredient with the hit sparkle.
enum class Sparkle { Play, None };

void take(engine::Object& item, IdleAnimation animation, Sparkle sparkle = Sparkle::Play);
void pour_jump(engine::Object& item, engine::Vec3 to, float tilt_deg);
void pour(engine::Object& item, int stream_child = 1);
void send_off(engine::Object& item);
void jump_in(engine::Object& item, engine::Vec3 to);
void unlock(engine::Object& item);

// The audio source on the scene object of that name.
void play_sound_on(engine::Runtime& runtime, std::string_view name);

// One of the six reaction sounds under `sounds`, drawn at random. Shared with the egg and
// mixing handlers.
void play_random_reaction(engine::Object& sounds);

}  // namespace game
