#include "game/common/AutoScroll.h"

#include <algorithm>

#include "engine/runtime/Runtime.h"

namespace game {

engine::Sequence scroll_panel_in(engine::Ref<engine::ScrollView> scroll, float start, float end,
                                 float duration_sec,
                                 engine::List<engine::Ref<engine::Button>> buttons) {
  // 1. Let the scene settle.
  co_await engine::wait(kScrollInDelaySec);
  // 2. From the start position.
  float t = 0.0f;
  do {
    // 3. One frame's share of the glide; the clamp lands the last step exactly on the end.
    //    A duration of zero or less is no glide at all.
    t = duration_sec > 0.0f ? t + scroll->runtime().delta_time_sec() / duration_sec : 1.0f;
    const float position = start + (end - start) * std::clamp(t, 0.0f, 1.0f);
    scroll->set_horizontal_normalized_position(position);
    scroll->set_vertical_normalized_position(position);
    co_await engine::next_frame();
    // 4. Until the glide is done.
  } while (t < 1.0f);
  // 5. Now the buttons work.
  for (engine::Ref<engine::Button>& button : buttons) button->set_enabled(true);
}

}  // namespace game
