/*
 * Turns the live images and texts of a frame into textured, tinted triangles for the batch, in the
 * order ui_draw_order() gives. draw() keeps the layout and the current object's scissor box in
 * members, which set_texture() puts into the batch state, so set_texture() has to run before an
 * object's geometry is added. An image becomes one quad, nine slices or a radial fan; a text
 * becomes one quad showing its cached label. Positions are screen pixels with y down, and the
 * layout's screen transform takes them from there.
 */
#include "engine/gl/UiPass.h"

#include <algorithm>
#include <cmath>

#include "engine/gl/ShaderProgram.h"
#include "engine/gl/SpriteAtlas.h"
#include "engine/gl/TextCache.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiRect.h"

namespace engine::gl {
namespace {

bool live(const Component* c) {
  return c && c->is_live();
}

// The part of the screen the object may draw on: its scroll views' viewports, intersected.
// Nothing set: the whole screen. Returns false when nothing of it can show.
bool clip_of(const Object& object, std::optional<PixelRect>& clip) {
  // draw() passes the same optional for each object, so the last object's clip must go first.
  clip.reset();
  // Starting at the parent keeps a scroll view from clipping the object it sits on.
  for (const Object* p = object.parent(); p; p = p->parent()) {
    const auto* scroll = p->get<ScrollView>();
    if (!live(scroll)) continue;
    const PixelRect v = scroll->viewport_rect_px();
    if (!clip) {
      clip = v;
    } else {
      // Viewports spanning x 0 to 100 and 80 to 200 leave 80 to 100. Ones that do not meet get
      // size 0, and an empty clip stays empty through further parents, so the final test catches
      // it.
      const float left = std::max(clip->x, v.x);
      const float top = std::max(clip->y, v.y);
      const float right = std::min(clip->x + clip->width, v.x + v.width);
      const float bottom = std::min(clip->y + clip->height, v.y + v.height);
      clip = PixelRect{left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
    }
  }
  return !clip || (clip->width > 0.0f && clip->height > 0.0f);
}

// The scale the object's transform and its UI parents' give it (the canvas's own transform is
// not used), as UiRect lays it out.
Vec2 transform_scale_of(const Object& object) {
  Vec2 s{1.0f, 1.0f};
  for (const Object* o = &object; o && !o->get<Canvas>(); o = o->parent()) {
    if (!o->get<UiRect>()) continue;
    // The sign is dropped because a mirrored object still has a positive size. A scale of 0.5
    // under a parent of 2 gives 1.
    s.x *= std::abs(o->local_scale().x);
    s.y *= std::abs(o->local_scale().y);
  }
  return s;
}

float canvas_scale_of(const Object& object) {
  const Canvas* canvas = Canvas::of(object);
  return canvas ? canvas->scale_factor() : 1.0f;
}

LineAlignment lines_for(TextAlignment a) {
  switch (a) {
    case TextAlignment::TopLeft:
    case TextAlignment::Left:
    case TextAlignment::BottomLeft:
      return LineAlignment::Left;
    case TextAlignment::TopRight:
    case TextAlignment::Right:
    case TextAlignment::BottomRight:
      return LineAlignment::Right;
    default:
      return LineAlignment::Centre;
  }
}

// 0 top / left, 0.5 middle, 1 bottom / right.
Vec2 placement_for(TextAlignment a) {
  // Relies on the enumerators counting from 0 in rows of three, left to right and top to bottom: 5
  // gives column 2 and row 1, so (1, 0.5), right and middle.
  const auto index = static_cast<int>(a);
  return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

}  // namespace

void UiPass::draw(const Runtime& runtime, const FrameLayout& layout) {
  layout_ = &layout;
  std::optional<PixelRect> clip;
  for (const Object* o : ui_draw_order(runtime)) {
    const auto* image = o->get<Image>();
    const auto* text = o->get<Text>();
    if (!live(image) && !live(text)) continue;
    if (!clip_of(*o, clip)) continue;
    scissor_ = clip ? layout.scissor_for(*clip) : ScissorBox{};
    const std::optional<PixelRect> rect = UiRect::screen_rect_px_of(*o);
    if (!rect) continue;
    // The image goes first, so a text on the same object lies over it.
    if (live(image)) draw_image(*o, *image, *rect);
    if (live(text)) draw_text(*o, *text, *rect);
  }
}

void UiPass::set_texture(GLuint texture) {
  BatchState state;
  state.texture = texture;
  state.program = &program_;
  state.scissor = scissor_;
  state.transform = layout_->screen_transform();
  batch_.set_state(state);
}

void UiPass::draw_image(const Object& object, const Image& image, PixelRect rect) {
  Color colour = image.color;
  const auto* button = object.get<Button>();
  if (live(button) && button->pressed()) {
    colour.r *= kPressedShade;
    colour.g *= kPressedShade;
    colour.b *= kPressedShade;
    // The centre is taken before the size changes, so a pressed button shrinks towards its middle.
    // rect is a copy, so a text on the same object keeps its full size.
    const Vec2 c = rect.centre();
    rect.width *= kPressedScale;
    rect.height *= kPressedScale;
    rect.x = c.x - rect.width * 0.5f;
    rect.y = c.y - rect.height * 0.5f;
  }
  // Leaving before the sprite is resolved also means that an invisible image does not cause its
  // atlas page to be uploaded.
  if (colour.a <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
  const float amount = image.fill_method == FillMethod::None ? 1.0f : image.fill_amount();
  if (amount <= 0.0f) return;

  const SpriteFrame& frame =
      image.sprite.empty() ? atlas_.white() : atlas_.resolve(image.sprite.name);
  set_texture(frame.texture);
  const Vertex tint = premultiplied(colour);
  const Piece whole{rect.x,       rect.y,      rect.x + rect.width, rect.y + rect.height,
                    frame.u_left, frame.v_top, frame.u_right,       frame.v_bottom};

  // A partial radial fill stretches the whole sprite and ignores its borders; a full one goes on
  // below and gets its nine slices.
  if (image.fill_method == FillMethod::Radial && amount < 1.0f) {
    draw_radial(whole, amount, image.fill_from_end, tint);
    return;
  }

  // The part of the rectangle the fill shows.
  Piece shown = whole;
  if (image.fill_method == FillMethod::Horizontal) {
    // A width of 200 at amount 0.25 shows 50 pixels, at the left or, from the end, at the right.
    const float w = rect.width * amount;
    if (image.fill_from_end) {
      shown.left = shown.right - w;
    } else {
      shown.right = shown.left + w;
    }
  } else if (image.fill_method == FillMethod::Vertical) {
    // With y down, the usual fill rises from the bottom edge and the one from the end hangs from
    // the top.
    const float h = rect.height * amount;
    if (image.fill_from_end) {
      shown.bottom = shown.top + h;
    } else {
      shown.top = shown.bottom - h;
    }
  }

  // Columns and rows of the pieces: one, or three each way for a nine-slice. Borders are sprite
  // pixels at one reference unit each, and shrink together when the rectangle is too small.
  float xs[4] = {whole.left, whole.right};
  float ys[4] = {whole.top, whole.bottom};
  float us[4] = {whole.u_left, whole.u_right};
  float vs[4] = {whole.v_top, whole.v_bottom};
  int cuts = 2;
  if (frame.border.any()) {
    // Borders follow the object's scale and the canvas, not the pressed shrink. A border of 40 at
    // a total scale of 1.5 takes 60 pixels; two of them in a width of 90 are cut by k = 0.75 to 45
    // each, so the corners meet without overlapping.
    const Vec2 s = transform_scale_of(object) * canvas_scale_of(object);
    float l = static_cast<float>(frame.border.left) * s.x;
    float r = static_cast<float>(frame.border.right) * s.x;
    float t = static_cast<float>(frame.border.top) * s.y;
    float b = static_cast<float>(frame.border.bottom) * s.y;
    if (l + r > rect.width) {
      const float k = rect.width / (l + r);
      l *= k;
      r *= k;
    }
    if (t + b > rect.height) {
      const float k = rect.height / (t + b);
      t *= k;
      b *= k;
    }
    // Texture coordinates per sprite pixel. The texture cuts use the unshrunk borders, so a
    // squeezed corner still shows all of its border: 40 pixels of a 300 pixel sprite are always
    // 40/300 of its u range.
    const float du = (frame.u_right - frame.u_left) / static_cast<float>(frame.width_px);
    const float dv = (frame.v_bottom - frame.v_top) / static_cast<float>(frame.height_px);
    const float xs9[4] = {whole.left, whole.left + l, whole.right - r, whole.right};
    const float ys9[4] = {whole.top, whole.top + t, whole.bottom - b, whole.bottom};
    const float us9[4] = {frame.u_left, frame.u_left + du * static_cast<float>(frame.border.left),
                          frame.u_right - du * static_cast<float>(frame.border.right),
                          frame.u_right};
    const float vs9[4] = {frame.v_top, frame.v_top + dv * static_cast<float>(frame.border.top),
                          frame.v_bottom - dv * static_cast<float>(frame.border.bottom),
                          frame.v_bottom};
    std::copy(xs9, xs9 + 4, xs);
    std::copy(ys9, ys9 + 4, ys);
    std::copy(us9, us9 + 4, us);
    std::copy(vs9, vs9 + 4, vs);
    cuts = 4;
  }
  for (int row = 0; row + 1 < cuts; ++row) {
    for (int col = 0; col + 1 < cuts; ++col) {
      Piece p{xs[col], ys[row], xs[col + 1], ys[row + 1],
              us[col], vs[row], us[col + 1], vs[row + 1]};
      // Crop to what the fill shows, keeping the texture where it was.
      const float left = std::max(p.left, shown.left);
      const float right = std::min(p.right, shown.right);
      const float top = std::max(p.top, shown.top);
      const float bottom = std::min(p.bottom, shown.bottom);
      // Besides what the fill hides, this drops slices without area, such as those of a zero
      // border, and so keeps the divisions below from dividing by zero.
      if (right <= left || bottom <= top) continue;
      // A piece from x 0 to 100 with u 0 to 0.5, cropped at 50, gets u 0.25 there, so the picture
      // does not squeeze as the fill changes.
      const auto u_at = [&](float x) {
        return p.u_left + (p.u_right - p.u_left) * (x - p.left) / (p.right - p.left);
      };
      const auto v_at = [&](float y) {
        return p.v_top + (p.v_bottom - p.v_top) * (y - p.top) / (p.bottom - p.top);
      };
      add_piece({left, top, right, bottom, u_at(left), v_at(top), u_at(right), v_at(bottom)}, tint);
    }
  }
}

// Draws a fan around the centre, from twelve o'clock round to the end angle. The piece needs a
// positive width and height, which draw_image() has checked, since vertex_at divides by both.
void UiPass::draw_radial(const Piece& piece, float amount, bool anticlockwise,
                         const Vertex& colour) {
  const float cx = (piece.left + piece.right) * 0.5f;
  const float cy = (piece.top + piece.bottom) * 0.5f;
  const float hw = (piece.right - piece.left) * 0.5f;
  const float hh = (piece.bottom - piece.top) * 0.5f;
  const float mirror = anticlockwise ? -1.0f : 1.0f;
  const auto vertex_at = [&](float x, float y) {
    Vertex v = colour;
    v.x = x;
    v.y = y;
    v.u = piece.u_left + (piece.u_right - piece.u_left) * (x - piece.left) / (2.0f * hw);
    v.v = piece.v_top + (piece.v_bottom - piece.v_top) * (y - piece.top) / (2.0f * hh);
    return v;
  };
  // Where the ray at an angle (radians from twelve o'clock, on screen, y down) leaves the
  // rectangle.
  const auto edge_at = [&](float angle) {
    // Angle 0 points straight up. Mirroring x alone turns the clockwise sweep into an
    // anticlockwise one with the same angles.
    const float dx = std::sin(angle) * mirror;
    const float dy = -std::cos(angle);
    // The ray stops at the nearer of the side it meets horizontally and the one it meets
    // vertically. When it runs along an axis it never meets one of them, and the huge distance
    // lets the other decide.
    const float tx = std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e30f;
    const float ty = std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e30f;
    const float t = std::min(tx, ty);
    return vertex_at(cx + dx * t, cy + dy * t);
  };
  const float end = amount * 2.0f * kPi;
  // Angle from straight up to the top right corner, 45 degrees for a square. The four corners are
  // listed in rising order, which the loop's early exit needs.
  const float corner = std::atan2(hw, hh);
  const float corners[4] = {corner, kPi - corner, kPi + corner, 2.0f * kPi - corner};
  const Vertex centre = vertex_at(cx, cy);
  Vertex last = edge_at(0.0f);
  for (float a : corners) {
    // Each corner passed needs a vertex, or the triangle would cut across it. A square at amount
    // 0.5 ends at 180 degrees: the corners at 45 and 135 are added, 225 stops the loop, and the
    // last triangle makes three in all.
    if (a >= end) break;
    const Vertex next = edge_at(a);
    batch_.add_triangle(centre, last, next);
    last = next;
  }
  batch_.add_triangle(centre, last, edge_at(end));
}

void UiPass::add_piece(const Piece& p, const Vertex& colour) {
  const auto corner = [&colour](float x, float y, float u, float v) {
    Vertex out = colour;
    out.x = x;
    out.y = y;
    out.u = u;
    out.v = v;
    return out;
  };
  // Corners go round from the bottom left by way of the bottom right.
  batch_.add_quad(corner(p.left, p.bottom, p.u_left, p.v_bottom),
                  corner(p.right, p.bottom, p.u_right, p.v_bottom),
                  corner(p.right, p.top, p.u_right, p.v_top),
                  corner(p.left, p.top, p.u_left, p.v_top));
}

void UiPass::draw_text(const Object& object, const Text& text, PixelRect rect) {
  if (text.text.empty() || text.color.a <= 0.0f) return;
  const Vec2 k = layout_->scale();
  const Vec2 s = transform_scale_of(object);
  // Both scales are divided by below, so a label scaled to nothing leaves here.
  if (s.x <= 0.0f || s.y <= 0.0f || k.x <= 0.0f || k.y <= 0.0f) return;
  // Glyphs are rendered at the unscaled size, one texel to a drawable pixel, so a label that is
  // not being tweened is sharp; a scale tween stretches the texture instead of re-rendering it
  // every frame.
  const int size_px = static_cast<int>(
      std::lround(static_cast<float>(text.font_size) * canvas_scale_of(object) * k.y));
  // rect already includes the object's scale; dividing it out keeps the wrapping, and so the
  // cached label, unchanged during a scale tween. A width of 300 at s.x 1.5 and k.x 2 wraps at 400
  // drawable pixels.
  const int wrap_px = static_cast<int>(std::lround(rect.width / s.x * k.x));
  const TextLabel* label =
      text_.label(text.font, size_px, wrap_px, lines_for(text.alignment), text.text);
  if (!label) return;

  // Back from drawable pixels to screen pixels, with the object's scale put on: 400 texels at k.x
  // 2 and s.x 1.5 are 300 wide.
  const float w = static_cast<float>(label->width_px) / k.x * s.x;
  const float h = static_cast<float>(label->height_px) / k.y * s.y;
  const Vec2 at = placement_for(text.alignment);
  // Snapped to whole drawable pixels, so texels meet pixels.
  const float left = std::round((rect.x + (rect.width - w) * at.x) * k.x) / k.x;
  // A label larger than the rectangle makes the spare space negative, so a centred one sticks out
  // equally on both sides. With k.y 2, a top of 10.3 becomes 20.6, rounds to 21 and lands at 10.5.
  const float top = std::round((rect.y + (rect.height - h) * at.y) * k.y) / k.y;
  set_texture(label->texture.id());
  add_piece({left, top, left + w, top + h, 0.0f, 0.0f, 1.0f, 1.0f}, premultiplied(text.color));
}

}  // namespace engine::gl
