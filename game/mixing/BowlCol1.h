// The mermaid theme's bowl. In the batter scene "0.Mixing1" ingredients are dragged into it; in
// the cone-baking scene "1.ConeMaking" the bowl of batter is itself dragged onto the open cone
// machine and pours into it. Either way a touch of its trigger starts a sequence chosen by the
// name of what touched it, tested in this order:
//
//   "Water"     the last ingredient: poured in, the recipe card goes, the camera closes in and
//               "Blender1" jumps in
//   "Butter"    dropped in (usable once the spoon has cleared the floor); the eggs wake
//   "egg0/1"    held over the bowl and cracked; StopAni.StopEgg shows the yolks and, after both,
//               brings the water bottle in
//   "machineee" the open cone machine's mouth (a child of the machine): the first touch pours
//               into one half, the second into the other and makes the machine tappable; any
//               later touch only sparkles
// Any other name (the blender passing over the bowl, the machine's own body) does nothing. An
// ingredient enters once: taking it removes its drag component and switches its collider off.
//
// In the cone-baking scene the bowl carries the drag component, a box trigger, a child 2 with
// the pouring stream (particles and its sound) and the batter inside it shown outside the scene
// object "mask", which slides over it as the batter runs out.
#pragma once

#include "engine/assets/AssetRefs.h"
#include "engine/core/List.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"

namespace game {

class BowlCol1 : public engine::Component {
 public:
  ENGINE_COMPONENT(BowlCol1)

  // [1] holds the two eggs as children 0 and 1.
  engine::List<engine::Ref<engine::Object>> Allitems;
  // Layers inside the bowl: 0 the butter, 1 and 2 the yolks (shown by StopAni), 3 the water.
  engine::List<engine::Ref<engine::Object>> BowlItems;
  engine::Ref<engine::Camera> Cam;
  // The water bottle as it pours.
  engine::SpriteRef WaterSp;
  // How often the cone machine's mouth has touched the bowl.
  int A = 0;
  // Children 0 to 5 each carry a happy reaction sound.
  engine::Ref<engine::Object> Sounds;

  void on_trigger_enter(engine::Object& other) override;

  static void describe(engine::TypeBuilder<BowlCol1>& t);

 private:
  // The batter scene's ingredients.
  engine::Sequence Ingredient(engine::Ref<engine::Object> item);
  // The cone machine's two pours; `mouth` is the machine's "machineee" child.
  engine::Sequence MachinePour(engine::Ref<engine::Object> mouth);
};

}  // namespace game
