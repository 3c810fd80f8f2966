/*
 * Registers the label's fields, with the alignment names listed row by row in the order of the
 * TextAlignment enumerators.
 */
#include "engine/ui/Text.h"

namespace engine {

void Text::describe(TypeBuilder<Text>& t) {
  t.field("text", &Text::text);
  t.field("font", &Text::font);
  t.field("font_size", &Text::font_size);
  t.field("color", &Text::color);
  t.field("alignment", &Text::alignment,
          {"top_left", "top", "top_right", "left", "centre", "right", "bottom_left", "bottom",
           "bottom_right"});
}

}  // namespace engine
