#include "game/effects/Rotstion.h"

#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"

namespace game {

void Rotstion::on_create() {
  engine::Object& swinging = object();
  // 1. Back by the amplitude, about its own z (the Euler order turns z first, so this is the
  //    local z angle).
  engine::Vec3 local = swinging.local_euler_angles();
  local.z -= rotationvalue;
  swinging.set_local_euler_angles(local);
  // 2. To +amplitude and back, forever.
  engine::tween::rotate(swinging, {0.0f, 0.0f, rotationvalue}, time)
      .loops(-1, engine::LoopKind::Yoyo);
}

void Rotstion::describe(engine::TypeBuilder<Rotstion>& t) {
  t.field("rotationvalue", &Rotstion::rotationvalue);
  t.field("time", &Rotstion::time);
}

}  // namespace game
