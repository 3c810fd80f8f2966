// The engine's own component kinds, added to ComponentRegistry::global() so that scene files can
// name them. The host calls this once at start-up, before the first scene is loaded.
#pragma once

namespace engine {

void register_builtin_components();

}  // namespace engine
