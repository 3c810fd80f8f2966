/*
 * Recolours the batter while the mixing animation runs: each layer handler looks up the chosen
 * colour when it is called and swaps one sprite, and StopAni then switches the animator off.
 */
#include "game/colour/UnicornColorStop.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "game/state/GameManager.h"

namespace game {
namespace {

// Nothing is cached, so each handler uses the colour kept at that moment: with ColorVal 2,
// Layer2Change takes Layer2[2].
int colour() {
  return GameManager::Instance().ColorVal;
}

}  // namespace

void UnicornColorStop::Layer1Change() {
  engine::log_debug("Layer1");
  object().require<engine::SpriteRenderer>().sprite = Layer1[colour()];
}

void UnicornColorStop::Layer2Change() {
  engine::log_debug("Layer2");
  runtime().require("MixingLayer").require<engine::SpriteRenderer>().sprite = Layer2[colour()];
}

// Writes the same renderer as Layer2Change, so whichever of the two ran last decides how
// MixingLayer looks.
void UnicornColorStop::Layer3Change() {
  engine::log_debug("Layer3");
  runtime().require("MixingLayer").require<engine::SpriteRenderer>().sprite = Layer3[colour()];
}

void UnicornColorStop::StopAni() {
  object().require<engine::Animator>().set_enabled(false);
}

void UnicornColorStop::describe(engine::TypeBuilder<UnicornColorStop>& t) {
  t.field("Layer1", &UnicornColorStop::Layer1);
  t.field("Layer2", &UnicornColorStop::Layer2);
  t.field("Layer3", &UnicornColorStop::Layer3);
  t.op("Layer1Change", &UnicornColorStop::Layer1Change);
  t.op("Layer2Change", &UnicornColorStop::Layer2Change);
  t.op("Layer3Change", &UnicornColorStop::Layer3Change);
  t.op("StopAni", &UnicornColorStop::StopAni);
}

}  // namespace game
