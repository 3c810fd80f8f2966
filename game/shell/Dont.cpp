/*
 * Makes its one engine call at creation and registers no data fields.
 */
#include "game/shell/Dont.h"

#include "engine/scene/Object.h"

namespace game {

void Dont::on_create() {
  object().keep_across_loads();
}

void Dont::describe(engine::TypeBuilder<Dont>& /*t*/) {}

}  // namespace game
