// References to assets by name, as scene files give them. Sprites and sounds are looked up by the
// backends when drawn or played (a missing one is logged once and shows as a placeholder or stays
// silent); clips and particle presets are data the loader resolves, so a missing one is a scene
// error.
#pragma once

#include <memory>
#include <string>

namespace engine {

struct AnimationClip;
struct ParticlePreset;

struct SpriteRef {
  std::string name;
  bool empty() const { return name.empty(); }
  bool operator==(const SpriteRef&) const = default;
};

struct SoundRef {
  std::string name;
  bool empty() const { return name.empty(); }
  bool operator==(const SoundRef&) const = default;
};

struct ClipRef {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;
  bool empty() const { return !clip; }
};

struct ParticlesRef {
  std::string name;
  std::shared_ptr<const ParticlePreset> preset;
  bool empty() const { return !preset; }
};

}  // namespace engine
