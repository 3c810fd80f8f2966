// Feeds arbitrary bytes to the particle preset reader, as a damaged
// content/particles/<name>.yaml: a preset or a message for every input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/particles/ParticlePreset.h"
#include "engine/data/YamlUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  YAML::Node node;
  std::string error;
  if (!engine::loader::parse_yaml(text, "fuzz.yaml", node, error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  const auto preset = engine::parse_particle_preset(node, "fuzz", error);
  if (!preset && error.empty()) __builtin_trap();  // a failure must say why
  if (preset && preset->max_particles < 0) __builtin_trap();
  return 0;
}
