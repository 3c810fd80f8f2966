/*
 * Clamps the fill amount when it is set and registers the image's fields, with the fill method
 * names listed in the order of the FillMethod enumerators.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::set_fill_amount(float amount) { fill_amount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::describe(TypeBuilder<Image>& t) {
  t.field("sprite", &Image::sprite);
  t.field("color", &Image::color);
  t.field("fill_method", &Image::fill_method, {"none", "horizontal", "vertical", "radial"});
  t.field("fill_from_end", &Image::fill_from_end);
  t.field("raycast_target", &Image::raycast_target);
  t.field("fill_amount", &Image::fill_amount_);
}

}  // namespace engine
