// A text label: what to write and how. A model only: the GL backend lays the glyphs out with a
// TTF font in the object's UI rectangle.
#pragma once

#include <string>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {

// Where the text sits in its rectangle.
enum class TextAlignment {
  TopLeft,
  Top,
  TopRight,
  Left,
  Centre,
  Right,
  BottomLeft,
  Bottom,
  BottomRight,
};

class Text : public Component {
 public:
  ENGINE_COMPONENT(Text)

  std::string text;
  // The font asset's name; empty for the default font.
  std::string font;
  // Reference units (pixels of the canvas's reference resolution).
  int font_size = 40;
  Color color{0.0f, 0.0f, 0.0f, 1.0f};
  TextAlignment alignment = TextAlignment::Centre;

  static void describe(TypeBuilder<Text>& t);
};

}  // namespace engine
