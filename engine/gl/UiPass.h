// Draws the screen-space UI over the world: every UI object in ui_draw_order (canvas sort
// order, then scene order), each in its UiRect's screen rectangle.
//
//   Image   its sprite stretched to the rectangle, nine-sliced when the sprite has borders (the
//           borders keep their size: sprite pixels times the canvas scale); no sprite draws a
//           plain rectangle of its colour. Fill methods show part of it:
//             horizontal  from the left (fill_from_end: from the right)
//             vertical    from the bottom (fill_from_end: from the top)
//             radial      a sweep from twelve o'clock, clockwise (fill_from_end: anticlockwise),
//                         of the stretched sprite
//   Button  its object's Image is drawn darker and slightly smaller while pressed()
//   Text    SDL2_ttf glyphs, font_size reference units times the canvas scale, wrapped at the
//           rectangle's width, placed by its alignment; rendered once and kept while unchanged
//
// Whatever sits under a live ScrollView is clipped to its viewport (nested ones intersect).
#pragma once

#include <string>

#include "engine/gl/FrameLayout.h"
#include "engine/gl/QuadBatch.h"

namespace engine {
class Runtime;
class Object;
class Image;
class Text;
}  // namespace engine

namespace engine::gl {

class ShaderProgram;
class SpriteAtlas;
class TextCache;
struct SpriteFrame;

class UiPass {
 public:
  // How much darker (colour factor) and smaller (size factor) a pressed button's image is.
  static constexpr float kPressedShade = 0.8f;
  static constexpr float kPressedScale = 0.94f;

  UiPass(SpriteAtlas& atlas, QuadBatch& batch, TextCache& text, const ShaderProgram& program)
      : atlas_(atlas), batch_(batch), text_(text), program_(program) {}

  // Draws the runtime's UI into the game area (the viewport must be set to it).
  void draw(const Runtime& runtime, const FrameLayout& layout);

 private:
  // A rectangle of the screen (y down) and the texture coordinates at its corners.
  struct Piece {
    float left, top, right, bottom;
    float u_left, v_top, u_right, v_bottom;
  };

  void draw_image(const Object& object, const Image& image, PixelRect rect);
  void draw_text(const Object& object, const Text& text, PixelRect rect);
  void draw_radial(const Piece& piece, float amount, bool anticlockwise, const Vertex& colour);
  void add_piece(const Piece& piece, const Vertex& colour);
  void set_texture(GLuint texture);

  SpriteAtlas& atlas_;
  QuadBatch& batch_;
  TextCache& text_;
  const ShaderProgram& program_;
  const FrameLayout* layout_ = nullptr;
  ScissorBox scissor_;
};

}  // namespace engine::gl
