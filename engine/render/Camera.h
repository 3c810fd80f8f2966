// The orthographic camera of the portrait game. At zoom 1 it shows the 2:3 layout area of 10 by
// 6.67 world units whole (engine/render/LayoutArea.h): 10 units from the bottom of the screen to
// the top on a screen of 2:3 or wider, 6.67 units across on a narrower one, and more world on
// the other side. A zoom above 1 closes in. The world point under the screen centre is the camera
// object's position. Rotation of the camera object is not modelled.
//
// Screen points are in pixels of runtime.screen_size_px(), origin top left, y down.
#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera : public Component {
 public:
  ENGINE_COMPONENT(Camera)

  // The layout area's height in world units, at zoom 1.
  static constexpr float kViewHeightAtZoom1 = 10.0f;

  // Above 1 closes in, below 1 shows more; 0 or less is treated as 1.
  float zoom = 1.0f;
  // Background colour behind the world.
  Color background{0.0f, 0.0f, 0.0f, 1.0f};

  // The first live camera in scene order (kept objects first), or null.
  static Camera* main(const Runtime& runtime);

  // Width / height of the view. The screen's own unless set explicitly.
  float aspect() const;
  // Fixes the aspect ratio (width / height); 0 or less goes back to the screen's.
  void set_aspect(float width_over_height) { aspect_ = width_over_height; }
  // World units shown across and up the screen: never less than the layout area (over the zoom).
  Vec2 view_size() const;
  // The world point at the screen centre.
  Vec2 centre() const;

  // A screen point in pixels to the world plane (z = 0).
  Vec3 screen_to_world(Vec2 px) const;
  // A world point to screen pixels (z is ignored).
  Vec2 world_to_screen(Vec3 world) const;

  static void describe(TypeBuilder<Camera>& t);

 private:
  Vec2 screen_px() const;

  float aspect_ = 0.0f;
};

}  // namespace engine
