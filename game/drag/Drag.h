// Drag: picks a sprite object up with the finger, carries it and lets go. While the press is
// held the object follows the finger, keeping the point where it was grabbed under the finger;
// on release it is back, at once and without a tween, where it was when the press began.
//
// Dropping somewhere useful is not this component's business: a trigger component on the target
// (the bowl, say) notices the touch, removes this component and takes over, so that press gets
// no release and the object does not jump back.
//
// Some objects are mixing tools, known by their names ("Mixer", "Blender"; the stages that own
// them add them, see MixingTools.h). For them the steps below also run the tool's press and
// release actions, hold the tool inside its rectangle and run the mixing effects on every held
// frame. Any other name only follows the finger and jumps back.
//
//   press    offset = object - finger; PST = object; cursor shown; tool press; ActionDownEvent
//   move     (every held frame) object = finger + offset; a tool is clamped to its rectangle
//            (the object, not the finger) and runs its effects; ActionMoveEvent
//   release  cursor shown; object = PST; tool release; ActionUpEvent
#pragma once

#include <functional>
#include <vector>

#include "engine/assets/AssetRefs.h"
#include "engine/core/List.h"
#include "engine/math/Vec.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/scene/Component.h"

namespace game {

struct MixingTool;

// A list of parameterless handlers, raised in the order they were added.
class DragAction {
 public:
  using Handler = std::function<void()>;

  // Adds a handler; the number returned takes it off again.
  int subscribe(Handler handler);
  void unsubscribe(int id);
  bool empty() const { return handlers_.empty(); }
  void raise() const;

 private:
  struct Entry {
    int id;
    Handler handler;
  };
  std::vector<Entry> handlers_;
  int next_id_ = 1;
};

class Drag : public engine::Component {
 public:
  ENGINE_COMPONENT(Drag)

  // Only z is read: the depth at which the finger's screen point becomes a world point.
  engine::Vec3 screenPoint{};
  // The object's world position minus the finger's world point, taken at the press.
  engine::Vec3 offset{};
  DragAction ActionDownEvent;
  DragAction ActionMoveEvent;
  DragAction ActionUpEvent;
  // The object's world position when the press began; the release puts it back there.
  engine::Vec3 PST{};
  // Mixing tools: the batter or colour animation in the bowl (sprite renderer and animator).
  engine::Ref<engine::Object> mix3;
  // Mixing tools: the progress bar (an object with an animator).
  engine::Ref<engine::Object> Bar;
  // Mixing tools: the mixing particles; their object also carries the mixing sound.
  engine::Ref<engine::ParticleEmitter> Part;
  // Mixers: their two looks (which is which is up to the scene).
  engine::List<engine::SpriteRef> MixerSp;

  void on_press() override;
  void on_move() override;
  void on_release() override;

  static void describe(engine::TypeBuilder<Drag>& t);

 private:
  // The finger's screen point turned into the world at depth screenPoint.z.
  engine::Vec3 finger_point() const;

  // The mixing tool this object is, taken at the press; null for a plain draggable object.
  const MixingTool* tool_ = nullptr;
};

}  // namespace game
