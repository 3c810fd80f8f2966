#include "game/common/CameraCloseIn.h"

#include <utility>

#include "engine/tween/Tweens.h"

namespace game {

engine::Sequence close_in(engine::Ref<engine::Camera> cam, CloseIn how,
                          std::function<void()> then) {
  // 1. The glide down.
  engine::tween::move_y(cam->object(), how.glide_to_y, how.glide_sec)
      .ease(engine::Ease::Linear)
      .delay(how.glide_delay_sec);
  // 2. Closing in, in little steps.
  for (int i = 0; i < how.zoom_steps; ++i) {
    co_await engine::wait(how.zoom_step_sec);
    cam->zoom += how.zoom_step;
  }
  // 3. Whatever the stage does next.
  if (then) then();
}

}  // namespace game
