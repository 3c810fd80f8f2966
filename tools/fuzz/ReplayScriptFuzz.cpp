// Feeds arbitrary bytes to the replay script parser: a script is read or refused with a message
// naming its line, never anything else.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/replay/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto script = engine::parse_script(text, "fuzz.txt", error);
  if (!script) {
    if (!error.starts_with("fuzz.txt:")) __builtin_trap();  // a refusal names the line
    return 0;
  }
  for (const engine::ScriptCommand& cmd : script->commands) {
    // Durations the runner would turn into frames stay within what it accepts.
    if (!(cmd.seconds >= 0.0 && cmd.seconds <= engine::kMaxScriptSeconds)) __builtin_trap();
  }
  return 0;
}
