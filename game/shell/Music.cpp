/*
 * Finds the object and its AudioSource inside the guarded call, so a failed lookup skips `use` and
 * the caller carries on.
 */
#include "game/shell/Music.h"

#include "engine/audio/AudioSource.h"
#include "engine/runtime/Runtime.h"

namespace game {

void with_music(engine::Component& owner, std::string_view operation,
                const std::function<void(engine::AudioSource&)>& use) {
  engine::Runtime& rt = owner.runtime();
  rt.guard({&owner.object(), &owner, operation},
           [&] { use(rt.require(kMusicObject).require<engine::AudioSource>()); });
}

}  // namespace game
