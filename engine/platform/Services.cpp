/*
 * Accepts an address only if it begins with the lowercase https scheme, continues with something
 * other than a slash or dot, and holds no refused character.
 */
#include "engine/platform/Services.h"

#include <cctype>

namespace engine {

bool is_safe_https_url(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() <= kScheme.size() || url.substr(0, kScheme.size()) != kScheme) return false;
  const std::string_view rest = url.substr(kScheme.size());
  if (rest.empty() || rest.front() == '/' || rest.front() == '.') return false;
  for (char ch : url) {
    const auto c = static_cast<unsigned char>(ch);
    // Leaves printable ASCII without the space; UTF-8 bytes fail the upper bound.
    if (c <= 0x20 || c >= 0x7f) return false;
    switch (c) {
      case '"': case '\'': case '`': case '\\': case '<': case '>': case '|': case '^':
      case '{': case '}': return false;
      default: break;
    }
  }
  return true;
}

}  // namespace engine
