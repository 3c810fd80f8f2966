// Where a named object is on screen, for the replay runner and the test harness: the centre of
// the object's UI rectangle, else of its collider, else its position; in screen pixels.
#pragma once

#include "engine/math/Vec.h"

namespace engine {

class Runtime;
class Object;

Vec2 target_point_px(Runtime& runtime, const Object& object);
// World units to screen pixels through the main camera (the screen centre when there is none).
Vec2 world_to_screen_px(Runtime& runtime, Vec3 world);
// Screen pixels to world units through the main camera (z = 0).
Vec3 screen_to_world(Runtime& runtime, Vec2 px);

}  // namespace engine
