// The panel scroll-in of the choice scenes (theme, colour, cone): the panel's content glides into
// view and only then do its buttons work, so a child cannot pick something that is still moving.
//
//   1. wait 0.5 s (the scene settles);
//   2. t = 0;
//   3. every frame t grows by the last frame's duration / duration_sec, and both normalised
//      positions of the scroll view are set to start + (end - start) * t, t clamped to 0..1;
//   4. until t reaches 1 (the last step lands exactly on end, however long the frame);
//   5. the buttons are enabled, in order (none for the variant that enables none).
// A duration of zero or less is no glide: the panel is put at the end at once. The sequence
// belongs to whoever starts it and ends with it; a scroll view or button gone meanwhile is an
// engine error, logged by the boundary.
#pragma once

#include "engine/core/List.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace game {

// Seconds before a panel starts to glide.
inline constexpr float kScrollInDelaySec = 0.5f;

// Steps 1 to 5 above. The buttons are taken by value: the list is the scene's, the sequence
// only needs the handles.
engine::Sequence scroll_panel_in(engine::Ref<engine::ScrollView> scroll, float start, float end,
                                 float duration_sec,
                                 engine::List<engine::Ref<engine::Button>> buttons = {});

}  // namespace game
