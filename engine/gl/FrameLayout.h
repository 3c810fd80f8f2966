// Where one frame goes: the drawable, the 2:3 game area inside it (engine/render/Letterbox.h),
// and how the runtime's screen pixels (what the camera and the UI measure in) land in it.
// The host keeps the runtime's screen size equal to the game area, so normally one screen pixel
// is one drawable pixel; when it does not, the game area is still filled, scaled.
#pragma once

#include "engine/gl/QuadBatch.h"
#include "engine/math/Vec.h"
#include "engine/render/Letterbox.h"
#include "engine/ui/PixelRect.h"

namespace engine::gl {

struct FrameLayout {
  Vec2 drawable_px;
  Letterbox letterbox;
  // The game area in GL pixels of the drawable (origin bottom left), rounded to whole pixels.
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  // The runtime's screen size in pixels.
  Vec2 screen_px;

  // The layout of a drawable; a screen size of 0 stands for the game area's own.
  static FrameLayout for_drawable(Vec2 drawable_px, Vec2 screen_px);

  // Drawable pixels per screen pixel, across and up.
  Vec2 scale() const;
  // Screen pixels (origin top left, y down) to clip space, for the UI.
  ClipTransform screen_transform() const;
  // A rectangle in screen pixels as a scissor box of the drawable.
  ScissorBox scissor_for(const PixelRect& rect) const;
};

}  // namespace engine::gl
