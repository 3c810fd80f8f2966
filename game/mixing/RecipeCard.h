// The recipe card of the batter scenes: the introduction that plays the first time ever and the
// closing that follows the cross. Every batter scene's controller holds the card's parts as its
// own fields and runs these two sequences; only where the card settles and what comes on stage
// after it differ from scene to scene.
//
//   play_recipe_card   1. wait 0.5 s
//                      2. the page peeks in to x = 3.63 (1 s, out-back), wobbling; wait 2 s
//                      3. to `centre` and upright (1 s, in-back); wait 1 s
//                      4. the mask slides down off the page to local y = -7.1 (1 s); wait 2 s
//                      5. the page drawn whole, the lines' parent on, the typing sound
//                      6. each line's mask slides to local x = 3.27 (2 s), one a second
//                      7. typing stops, the cross shows
//   close_recipe_card  1. "PageMove" = 1 at once, the cross's button off; wait 0.3 s
//                      2. the cross and the lines go; wait 1 s
//                      3. the mask slides back over the page (1 s); wait 2 s
//                      4. the page flies off to x = 12 (1 s, in-back); wait 1 s
//                      5. the dark cover fades out (2 s) and `then` brings the ingredients
//
// The card is closed for good the moment the cross is pressed: a player who leaves before the
// card has gone does not see it again. The three batter scenes share the one stored key.
#pragma once

#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/core/List.h"
#include "engine/math/Vec.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"

namespace game {

// The stored key shared by the three batter scenes: 1 once the recipe card has been closed.
inline constexpr const char* kPageMoveKey = "PageMove";

// The parts of the card a controller holds (its fields of the same names).
struct RecipeCard {
  // The page (a sprite) and the sprite mask that covers and uncovers it.
  engine::Ref<engine::Object> Page;
  engine::Ref<engine::Object> Mask;
  // One mask per line, in reading order; the lines are the children of Text.
  engine::List<engine::Ref<engine::Object>> MaskAll;
  engine::Ref<engine::Object> Text;
  // The close cross, with a press button.
  engine::Ref<engine::Object> Cross;
  // The full-screen dark cover (a sprite).
  engine::Ref<engine::Object> Black;
  engine::Ref<engine::AudioSource> KeyBoard;
};

// True once the player has closed the card in any batter scene.
bool recipe_card_closed(engine::Runtime& runtime);

// The introduction, settling the page at `centre` (world units).
engine::Sequence play_recipe_card(RecipeCard card, engine::Vec3 centre);

// Closing the card; `then` runs in step 5, as the cover starts to fade.
engine::Sequence close_recipe_card(engine::Runtime& runtime, RecipeCard card,
                                   std::function<void()> then);

// The dark cover fading out over `seconds`.
void fade_out_cover(engine::Object& black, float seconds);

}  // namespace game
