// Which UI element is where: the draw order of the UI and the element a pointer lands on.
#pragma once

#include <vector>

#include "engine/math/Vec.h"

namespace engine {

class Runtime;
class Object;

// Every UI object that is drawn (active, has a UiRect, its canvas live), back to front: by
// canvas sort order, then scene order (kept objects first).
std::vector<Object*> ui_draw_order(const Runtime& runtime);

// Whether an object takes pointer events: a live Image with raycast_target, a live Button or a
// live ScrollView.
bool takes_pointer(const Object& object);

// The topmost object that takes pointer events under a screen point in pixels, or null. Parts of
// a scroll view's content outside its viewport are not hit.
Object* ui_element_at(const Runtime& runtime, Vec2 px);

}  // namespace engine
