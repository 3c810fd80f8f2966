// The freezer's steps, shared by every stage that freezes something: a bowl of ice cream or a
// mould. The stage controller strings them together in its own sequences and keeps its own
// numbers (where the container hops to, how far the door closes); what happens to the door, the
// freezer and the thing inside is written once, here.
//
// The objects a freezer works with:
//   container  what goes in: a sprite and a PressButton (the bowl, the mould)
//   contents   a sprite inside the container that takes the frozen look
//   door       the freezer's door, a sprite that slides along its parent's x (local x)
//   freezer    the freezer itself, with a PressButton that starts the freezing
//   snow       shown when the freezing starts (a particle emitter, say), and left on
// The press buttons switch off in the first step of whatever they start, so a second press while
// the container hops or the freezer shakes does nothing. Nothing here waits: the controller's
// sequence owns the waits between the steps.
#pragma once

#include "engine/assets/AssetRefs.h"
#include "engine/math/Vec.h"

namespace engine {
class AudioSource;
class Object;
}  // namespace engine

namespace game::freeze {

// The door's local x when it stands wide open, world units.
inline constexpr float kDoorOpenX = -13.0f;
// How long the door takes to slide, seconds.
inline constexpr float kDoorSlideSec = 0.4f;
// The shake: 40 swings of 0.1 s, 4 degrees about z.
inline constexpr int kShakeSwings = 40;
inline constexpr float kShakeSwingSec = 0.1f;
inline constexpr float kShakeDeg = 4.0f;

// Switches the object's PressButton on or off.
void set_pressable(engine::Object& object, bool pressable);

// The door slides open (to kDoorOpenX) or shut (to `closed_x`), local x, linear.
void open_door(engine::Object& door);
void close_door(engine::Object& door, float closed_x);

// The container stops taking presses and hops into the freezer: one jump of height 1 to `to`
// over 1 s (linear) while it shrinks to `scale` (1 s, in-back).
void hop_in(engine::Object& container, engine::Vec3 to, float scale);

// The freezing begins: snow, the freezer's sound, no more presses on the freezer, and it shakes
// for 4 s.
void start_freezing(engine::Object& freezer, engine::Object& snow, engine::AudioSource& sound);

// Frozen: the contents and the door take their frozen looks and the freezer says it is done.
void finish_freezing(engine::Object& contents, engine::SpriteRef frozen, engine::Object& door,
                     engine::SpriteRef frosted_door, engine::AudioSource& done);

// The container comes back out: one jump of height 3 to `to` over 1 s (linear), growing back to
// full size (1 s, in-back, after 0.5 s).
void hop_out(engine::Object& container, engine::Vec3 to);

}  // namespace game::freeze
