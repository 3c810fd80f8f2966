/*
 * Keeps one configuration for the whole process and hands out references into it, so a later set
 * shows through references taken earlier.
 */
#include "game/shell/Settings.h"

#include <utility>

#include "engine/core/Error.h"
#include "engine/runtime/Runtime.h"
#include "game/grownups/ParentalGate.h"

namespace game {
namespace {

engine::GameConfig& config() {
  // Built on the first call, so a getter used before set finds a default-constructed
  // configuration.
  static engine::GameConfig kept;
  return kept;
}

}  // namespace

void Settings::set(engine::GameConfig config_loaded) {
  config() = std::move(config_loaded);
}

const engine::GameConfig& Settings::get() {
  return config();
}

const std::string& Settings::privacy_policy_url() {
  return config().privacy_policy_url;
}

void open_privacy_policy() {
  const std::string& url = Settings::privacy_policy_url();
  if (url.empty()) {
    engine::fail("no privacy-policy address: settings.privacy_policy_url is not set in game.yaml");
  }
  open_link("privacy page", url);
}

}  // namespace game
