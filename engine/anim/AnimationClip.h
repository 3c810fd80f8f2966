// Animation clip data: keyed sprite frames, position, rotation, scale and alpha, loop or once,
// and events that call a named operation on the animated object's components.
//
// A clip file, content/clips/<name>.yaml:
//
//   length: 1.2            # seconds, at least 0.001
//   loop: false            # true: starts over at the end; false (default): plays once and holds
//                          # its last pose
//   tracks:                # each track is optional; keys in time order, times within 0..length
//     sprite:   [{time: 0, sprite: egg_0}, {time: 0.4, sprite: egg_1}]   # steps: no blending
//     position: [{time: 0, value: [0, 0]}, {time: 1.2, value: [0, 1.5]}] # local, world units;
//                                                                         # [x, y] or [x, y, z]
//     rotation: [{time: 0, value: 0}, {time: 1.2, value: 360}]  # local Euler degrees: a number
//                                                               # turns about z, or [x, y, z]
//     scale:    [{time: 0, value: 1}, {time: 1.2, value: [1.2, 0.8]}]  # a number scales x and y
//     alpha:    [{time: 0, value: 1}, {time: 1.2, value: 0}]  # the SpriteRenderer's alpha, 0..1
//   events:                # calls an operation on every live component of the animated object
//     - {time: 0.4, op: Crack}               # that has it
//     - {time: 1.2, op: SetStage, arg: 2}    # arg: for operations that take an int
//
// Position, rotation, scale and alpha blend linearly between keys (rotation on the numbers as
// written, so 0 to 360 is a full turn); before the first key a track holds the first value, after
// the last key the last one. A track only moves what it keys: an object's other properties are
// left to the game. Two keys may share a time, which makes a cut.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetRefs.h"
#include "engine/math/Vec.h"

namespace YAML {
class Node;
}

namespace engine {

template <typename V>
struct AnimationKey {
  float time_sec = 0.0f;
  V value{};
};

struct AnimationEvent {
  float time_sec = 0.0f;
  // The operation's name, exactly as the receiving component describes it.
  std::string op;
  int arg = 0;
  // Where the name is written in the clip file (1-based); 0 for a clip built in code.
  int line = 0;
  int column = 0;
};

struct AnimationClip {
  std::string name;
  float length_sec = 1.0f;
  bool loop = false;
  std::vector<AnimationKey<SpriteRef>> sprite;
  std::vector<AnimationKey<Vec3>> position;
  std::vector<AnimationKey<Vec3>> rotation;
  std::vector<AnimationKey<Vec3>> scale;
  std::vector<AnimationKey<float>> alpha;
  // In time order (file order among events at the same time).
  std::vector<AnimationEvent> events;
};

// The value of a blended track at a time in seconds; the track must not be empty.
template <typename V>
V sample_linear(const std::vector<AnimationKey<V>>& keys, float time_sec) {
  const auto after =
      std::upper_bound(keys.begin(), keys.end(), time_sec,
                       [](float t, const AnimationKey<V>& k) { return t < k.time_sec; });
  if (after == keys.begin()) return keys.front().value;
  if (after == keys.end()) return keys.back().value;
  const auto& a = *(after - 1);
  const auto& b = *after;
  const float u = (time_sec - a.time_sec) / (b.time_sec - a.time_sec);
  return lerp(a.value, b.value, u);
}

// The value of a stepped track at a time: the last key at or before it (the first key before
// the first). The track must not be empty.
template <typename V>
const V& sample_step(const std::vector<AnimationKey<V>>& keys, float time_sec) {
  const auto after =
      std::upper_bound(keys.begin(), keys.end(), time_sec,
                       [](float t, const AnimationKey<V>& k) { return t < k.time_sec; });
  return after == keys.begin() ? keys.front().value : (after - 1)->value;
}

// Parses one clip file (content/clips/<name>.yaml). Null and a message when it is malformed.
std::shared_ptr<const AnimationClip> parse_animation_clip(const YAML::Node& node,
                                                          const std::string& name,
                                                          std::string& error);

}  // namespace engine
