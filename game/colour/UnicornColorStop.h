// On the unicorn colour scene's mixing animation of each colour: its animation events change the
// batter's layers to the chosen colour as the mixing goes on, and its last event holds it.
//
//   Layer1Change   this object's own sprite = Layer1[ColorVal]
//   Layer2Change   the sprite of "MixingLayer" = Layer2[ColorVal]
//   Layer3Change   the sprite of "MixingLayer" = Layer3[ColorVal]
//   StopAni        this object's animator off (the mixing stays where it is)
// The lists hold one sprite per colour index; a colour past their end is an engine error and
// the layer keeps its look.
#pragma once

#include "engine/assets/AssetRefs.h"
#include "engine/core/List.h"
#include "engine/scene/Component.h"

namespace game {

class UnicornColorStop : public engine::Component {
 public:
  ENGINE_COMPONENT(UnicornColorStop)

  engine::List<engine::SpriteRef> Layer1;
  engine::List<engine::SpriteRef> Layer2;
  engine::List<engine::SpriteRef> Layer3;

  void Layer1Change();
  void Layer2Change();
  void Layer3Change();
  void StopAni();

  static void describe(engine::TypeBuilder<UnicornColorStop>& t);
};

}  // namespace game
