// How every run of the game begins: the first scene of the build order, loaded now.
#pragma once

#include <string>

namespace engine {
class Runtime;
}

// Loads build index 0. False, with a message, when the build order is empty or the scene cannot
// be built.
bool start_first_scene(engine::Runtime& runtime, std::string& error);
