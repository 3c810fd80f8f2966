#include "game/machine/HandleDown.h"

#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "game/state/GameManager.h"
#include "game/toolkit/tezlo.h"

namespace game {
namespace {

// Fill level added per held frame, and the level past which the cup is full (compared in double
// precision, as the level is a float: it passes 2.58 on the 259th step from 0).
constexpr float kFillPerFrame = 0.01f;
constexpr double kFullLevel = 2.58;
// The lamp's alpha while the machine runs and while it waits.
constexpr float kLampLit = 1.0f;
constexpr float kLampDimmed = 0.7f;
// Where the next button comes to, world x.
constexpr float kNextBtnX = 2.47f;

}  // namespace

void HandleDown::on_step(float /*dt_sec*/) {
  // 1. Not held: the machine waits.
  if (!runtime().input().button_held("Fire1")) {
    idle();
    return;
  }
  // 2. Held: the level rises; past full the machine is done, otherwise it runs.
  A += kFillPerFrame;
  if (static_cast<double>(A) > kFullLevel) {
    finish();
  } else {
    run();
  }
}

engine::ParticleEmitter& HandleDown::flow() {
  return *Allpart[GameManager::Instance().ColorVal];
}

void HandleDown::idle() {
  object().require<engine::SpriteRenderer>().sprite = Handlesp[1];
  Light->require<engine::SpriteRenderer>().set_alpha(kLampDimmed);
  flow().stop();
  MachineSound->pause();
}

void HandleDown::run() {
  object().require<engine::SpriteRenderer>().sprite = Handlesp[0];
  Mask->set_local_position({0.0f, A, 0.0f});
  Light->require<engine::SpriteRenderer>().set_alpha(kLampLit);
  // Started once: play() on a running flow would start its cycle over.
  engine::ParticleEmitter& colour_flow = flow();
  if (!colour_flow.is_emitting()) colour_flow.play();
  if (!MachineSound->is_playing()) MachineSound->play();
}

void HandleDown::finish() {
  // Gone before anything else, so no later frame runs the machine again.
  object().remove(*this);
  flow().stop();
  engine::tween::move_x(*NextBtn, kNextBtnX, 1.0f).ease(engine::Ease::OutBack);
  MachineSound->stop();
  tezlo_namespace::tezlo::amazing();
  tezlo_namespace::tezlo::particles_2();
}

void HandleDown::describe(engine::TypeBuilder<HandleDown>& t) {
  t.field("Light", &HandleDown::Light);
  t.field("Handlesp", &HandleDown::Handlesp);
  t.field("Mask", &HandleDown::Mask);
  t.field("A", &HandleDown::A);
  t.field("Allpart", &HandleDown::Allpart);
  t.field("NextBtn", &HandleDown::NextBtn);
  t.field("MachineSound", &HandleDown::MachineSound);
}

}  // namespace game
