/*
 * Builds one back-to-front list of the drawn UI objects and finds the element under a point by
 * walking that list from its end, so the element hit is the one drawn on top. Objects that do not
 * take the pointer, miss the point or are clipped there let the search go on to what lies beneath.
 */
#include "engine/ui/UiHitTest.h"

#include <algorithm>

#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {

bool live(const Component* c) {
  return c && c->is_live();
}

// Hidden by a scroll view above it whose viewport does not show the point.
bool clipped_at(const Object& object, Vec2 px) {
  // Starts at the parent, so a scroll view is not clipped by its own viewport. Each live scroll
  // view further up must show the point too.
  for (const Object* p = object.parent(); p; p = p->parent()) {
    const auto* scroll = p->get<ScrollView>();
    if (live(scroll) && !scroll->viewport_rect_px().contains(px)) return true;
  }
  return false;
}

}  // namespace

std::vector<Object*> ui_draw_order(const Runtime& runtime) {
  struct Entry {
    Object* object;
    int sort_order;
  };
  std::vector<Entry> entries;
  for (Object* o : runtime.all_objects()) {
    if (!o->active() || o->being_destroyed() || !o->get<UiRect>()) continue;
    const Canvas* canvas = Canvas::of(*o);
    if (canvas && !canvas->is_live()) continue;
    // An object under no canvas is still listed, sorted as if its canvas had order 0.
    entries.push_back({o, canvas ? canvas->sort_order : 0});
  }
  // The sort must be stable: objects of equal order keep the sequence in which the runtime lists
  // them.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.sort_order < b.sort_order; });
  std::vector<Object*> out;
  out.reserve(entries.size());
  for (const Entry& e : entries) out.push_back(e.object);
  return out;
}

bool takes_pointer(const Object& object) {
  const auto* image = object.get<Image>();
  // An image that is not a raycast target does not settle the matter, as a button or scroll view
  // on the same object may still take the pointer.
  if (live(image) && image->raycast_target) return true;
  return live(object.get<Button>()) || live(object.get<ScrollView>());
}

Object* ui_element_at(const Runtime& runtime, Vec2 px) {
  const std::vector<Object*> order = ui_draw_order(runtime);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Object& o = **it;
    if (!takes_pointer(o)) continue;
    // The draw order admits only objects with a UiRect, so requiring one here holds.
    if (!o.require<UiRect>().screen_rect_px().contains(px)) continue;
    if (clipped_at(o, px)) continue;
    return &o;
  }
  return nullptr;
}

}  // namespace engine
