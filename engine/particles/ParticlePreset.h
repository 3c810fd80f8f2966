// Particle preset data: burst or rate, lifetime, speed and spread, gravity, size, colour and
// alpha over life, sprite.
#pragma once

#include <memory>
#include <string>

namespace YAML {
class Node;
}

namespace engine {

struct ParticlePreset;

// Parses one preset file (content/particles/<name>.yaml). Null and a message when malformed.
std::shared_ptr<const ParticlePreset> parse_particle_preset(const YAML::Node& node,
                                                            const std::string& name,
                                                            std::string& error);

}  // namespace engine
