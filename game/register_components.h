// The game's components, added to the engine's registry so scene files can name them.
#pragma once

namespace game {

void register_components();

}  // namespace game
