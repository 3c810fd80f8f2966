// The game's own page in the app store, opened from the topping scene's end buttons and from the
// rate popup. The address comes from two settings of content/game.yaml:
//
//   store_page_url   the store's details page, https (any `id` it already carries is replaced)
//   application_id   the game's package name, e.g. com.studio.icecream
//
// and is the details page with its query key `id` set to the application identifier:
//   https://play.google.com/store/apps/details?id=com.studio.icecream
// It is opened through the runtime, which opens https addresses only and never through a shell.
#pragma once

#include <functional>
#include <string>

#include "engine/runtime/GameConfig.h"

namespace game {

// The address above. An empty setting, or an identifier that is not a package name (letters,
// digits, '.' and '_' only, so nothing can be slipped into the address), is an engine error.
std::string store_page_address(const engine::GameConfig& config);

// Opens the address built from the settings the host handed over (game/shell/Settings.h),
// behind the grown-up check (game/grownups/ParentalGate.h).
// `opened`, if given, runs once the grown-up has let the page open.
void open_store_page(std::function<void()> opened = {});

}  // namespace game
