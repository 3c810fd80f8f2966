// Animation clip data: keyed sprite frames, position, rotation, scale and alpha, loop or once,
// and events that call a named operation on the animated object's components.
#pragma once

#include <memory>
#include <string>

namespace YAML {
class Node;
}

namespace engine {

struct AnimationClip;

// Parses one clip file (content/clips/<name>.yaml). Null and a message when it is malformed.
std::shared_ptr<const AnimationClip> parse_animation_clip(const YAML::Node& node,
                                                          const std::string& name,
                                                          std::string& error);

}  // namespace engine
