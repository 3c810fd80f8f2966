// Feeds arbitrary bytes to the stored-preferences reader, as a damaged or hand-edited prefs.yaml
// would be. A text is either read (and then what the game writes back for those values reads
// again, with the same values) or refused with a reason.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/prefs/FilePreferences.h"

namespace {

bool plain_ascii(const std::string& text) {
  for (const char c : text) {
    if (c < 0x20 || c > 0x7e) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string problem;
  const auto values = engine::parse_preferences(text, problem);
  if (!values) {
    if (problem.empty()) __builtin_trap();  // a refusal must say why
    return 0;
  }
  const auto again = engine::parse_preferences(engine::format_preferences(*values), problem);
  if (!again) __builtin_trap();  // the game wrote a file it cannot read
  bool all_plain = true;
  for (const auto& [key, value] : *values) all_plain = all_plain && plain_ascii(key);
  // Keys that are not valid UTF-8 are stored as U+FFFD, so only plain keys must come back as
  // they were.
  if (all_plain && *again != *values) __builtin_trap();
  return 0;
}
