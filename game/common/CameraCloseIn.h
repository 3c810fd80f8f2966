// The camera closing in on the work when a stage gets going: a glide down to a height, and the
// zoom stepping up a little a few times. Every close-in of the stages is this one sequence with
// its own numbers:
//
//   glide   move_y to glide_to_y over glide_sec, linear, after glide_delay_sec
//   zoom    zoom_steps times: wait zoom_step_sec, then zoom += zoom_step
//   then    the optional action, right after the last zoom step
//
// Start it on the controller, `start(close_in(Cam, kCloseIn), "CamPst")`, so that it ends with
// the scene. A missing camera is an engine error that the error boundary logs.
#pragma once

#include <functional>

#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"

namespace game {

struct CloseIn {
  // The glide down: world y, seconds, seconds before it starts.
  float glide_to_y;
  float glide_sec;
  float glide_delay_sec;
  // The zoom: how many steps, the zoom factor added by each, seconds before each.
  int zoom_steps;
  float zoom_step;
  float zoom_step_sec;
};

engine::Sequence close_in(engine::Ref<engine::Camera> cam, CloseIn how,
                          std::function<void()> then = {});

}  // namespace game
