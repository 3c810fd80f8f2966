/*
 * Dresses the cup scene in the colour held by GameManager, and leaves for the toppings by way of
 * the loading scene.
 */
#include "game/scoop/SCopFill.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "game/state/GameManager.h"
#include "game/shell/LoadingScene.h"

namespace game {
namespace {

// The loading screen's destination number for "Topping".
constexpr int kToppingDestination = 3;

}  // namespace

void SCopFill::on_create() {
  const int colour = GameManager::Instance().ColorVal;
  // One index serves both lists, so they must share an order and cover each colour: colour 2 takes
  // AllScopes[2] and Bars[2].
  Prefab->require<engine::SpriteRenderer>().sprite = AllScopes[colour];
  Img->sprite = Bars[colour];
}

void SCopFill::Next() {
  // The destination is static, so it needs no loading-scene object yet and can be set before the
  // load is asked for.
  LoadingScene::SceneNumber = kToppingDestination;
  runtime().load_scene("LoadingScene");
}

void SCopFill::describe(engine::TypeBuilder<SCopFill>& t) {
  t.field("Bars", &SCopFill::Bars);
  t.field("AllScopes", &SCopFill::AllScopes);
  t.field("Prefab", &SCopFill::Prefab);
  t.field("Img", &SCopFill::Img);
  t.field("Hand", &SCopFill::Hand);
  t.op("Next", &SCopFill::Next);
}

}  // namespace game
