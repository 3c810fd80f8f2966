// A scene that dresses itself by theme (the batter, colour and cone kitchens) keeps its
// dressings in a per-theme list: entry n is theme n's dressing, and a theme with no dressing of
// its own in that scene shares plain's. The theme played shows its dressing and hides every
// other one; with no theme (a scene opened on its own) the dressings keep their scene state.
#pragma once

#include "engine/core/List.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace game {

void show_theme_dressing(engine::List<engine::Ref<engine::Object>>& dressings);

}  // namespace game
