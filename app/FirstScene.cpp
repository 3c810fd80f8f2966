/*
 * Checks that the build order has an entry before loading its front one, and reports either
 * failure through the error string.
 */
#include "app/FirstScene.h"

#include "engine/runtime/Runtime.h"

bool start_first_scene(engine::Runtime& runtime, std::string& error) {
  if (runtime.build_order().empty()) {
    error = "the build order in game.yaml is empty";
    return false;
  }
  if (!runtime.load_scene_now(runtime.build_order().front())) {
    error = "the first scene \"" + runtime.build_order().front() + "\" could not be loaded";
    return false;
  }
  return true;
}
