// Feeds arbitrary bytes to the animation clip reader, as a damaged content/clips/<name>.yaml:
// a clip or a message for every input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/anim/AnimationClip.h"
#include "engine/data/YamlUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  YAML::Node node;
  std::string error;
  if (!engine::loader::parse_yaml(text, "fuzz.yaml", node, error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  const auto clip = engine::parse_animation_clip(node, "fuzz", error);
  if (!clip && error.empty()) __builtin_trap();  // a failure must say why
  return 0;
}
