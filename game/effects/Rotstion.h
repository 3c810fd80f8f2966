// Keeps an object swinging about z until its scene ends: at creation it turns by -rotationvalue
// degrees from where it is, then swings to the absolute angle +rotationvalue and back, one way
// every `time` seconds, forever (the tween's default ease). An upright object swings between
// -rotationvalue and +rotationvalue; one tilted by a swings between a - rotationvalue and
// +rotationvalue.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class Rotstion : public engine::Component {
 public:
  ENGINE_COMPONENT(Rotstion)

  // Swing amplitude about z, degrees.
  float rotationvalue = 0.0f;
  // One way of the swing, seconds.
  float time = 0.5f;

  void on_create() override;

  static void describe(engine::TypeBuilder<Rotstion>& t);
};

}  // namespace game
