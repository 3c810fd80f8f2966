// Feeds arbitrary bytes to the game configuration reader: it must return a configuration or a
// message for every input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/runtime/GameConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto config = engine::parse_game_config(text, "game.yaml", error);
  if (!config && error.empty()) __builtin_trap();  // a failure must say why
  return 0;
}
