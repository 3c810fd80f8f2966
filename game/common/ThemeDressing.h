// The three dressings of a kitchen that dresses itself by theme: 0 plain, 1 unicorn, 2 scoop.
// The unicorn flag shows only dressing 1, then the scoop flag only dressing 2; with neither
// set the dressings keep their scene state. Shared by the batter and colour scenes.
#pragma once

#include "engine/core/List.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace game {

void show_theme_dressing(engine::List<engine::Ref<engine::Object>>& dressings);

}  // namespace game
