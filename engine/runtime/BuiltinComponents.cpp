/*
 * Fills the process-wide component registry with the engine's own component types, one add call
 * per type. It keeps no state of its own; a new built-in kind needs both its header included here
 * and a line in the list.
 */
#include "engine/runtime/BuiltinComponents.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/PressButton.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/KeepOnce.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace engine {

void register_builtin_components() {
  // Held by reference: additions made to a copy would never reach the registry that
  // ComponentRegistry::global() hands to others.
  auto& registry = ComponentRegistry::global();
  // One line per kind, grouped by subsystem.
  registry.add<KeepOnce>();
  registry.add<Camera>();
  registry.add<SpriteRenderer>();
  registry.add<SpriteMask>();
  registry.add<ParticleEmitter>();
  registry.add<Animator>();
  registry.add<AudioSource>();
  registry.add<BoxCollider>();
  registry.add<RigidBody>();
  registry.add<PressButton>();
  registry.add<Canvas>();
  registry.add<UiRect>();
  registry.add<Image>();
  registry.add<Button>();
  registry.add<ScrollView>();
  registry.add<Text>();
}

}  // namespace engine
