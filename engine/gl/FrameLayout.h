// Where one frame goes: the whole drawable, and how the runtime's screen pixels (what the camera
// and the UI measure in) land in it. The host keeps the runtime's screen size equal to the
// drawable, so normally one screen pixel is one drawable pixel; when it does not, the screen is
// still drawn over the whole drawable, scaled. The 2:3 layout area (engine/render/LayoutArea.h)
// is the camera's and the canvases' business, not the frame's: nothing is drawn around it.
#pragma once

#include "engine/gl/QuadBatch.h"
#include "engine/math/Vec.h"
#include "engine/render/LayoutArea.h"
#include "engine/ui/PixelRect.h"

namespace engine::gl {

struct FrameLayout {
  Vec2 drawable_px;
  // The drawable in whole GL pixels.
  int width = 0;
  int height = 0;
  // The runtime's screen size in pixels.
  Vec2 screen_px;
  // The layout area within the drawable, in drawable pixels (origin top left).
  LayoutArea layout_area;

  // The layout of a drawable; a screen size of 0 stands for the drawable's own.
  static FrameLayout for_drawable(Vec2 drawable_px, Vec2 screen_px);

  // Drawable pixels per screen pixel, across and up.
  Vec2 scale() const;
  // Screen pixels (origin top left, y down) to clip space, for the UI.
  ClipTransform screen_transform() const;
  // A rectangle in screen pixels as a scissor box of the drawable.
  ScissorBox scissor_for(const PixelRect& rect) const;
};

}  // namespace engine::gl
