// The settings of content/game.yaml that the game reads while it runs (the privacy-policy
// address, the store page, the application identifier, ...). The host reads game.yaml at
// start-up and hands the result over once with Settings::set; until then every setting is empty.
#pragma once

#include <string>

#include "engine/runtime/GameConfig.h"

namespace game {

class Settings {
 public:
  // Keeps the configuration the host loaded (main thread, before the first scene).
  static void set(engine::GameConfig config);
  // The configuration last set, or an empty one.
  static const engine::GameConfig& get();

  // The https address of the privacy-policy page; empty when not set.
  static const std::string& privacy_policy_url();
};

// Opens the privacy-policy page in the browser, behind the grown-up check (ParentalGate.h),
// through the runtime (https only, no shell).
// No address set is an engine error, which the error boundary logs.
void open_privacy_policy();

}  // namespace game
