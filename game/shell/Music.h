// The background music: the AudioSource on the kept object "BGS" that the title, the theme
// selection and the loading screen adjust. A scene without it (one opened on its own while
// developing, a scene file that lost the object) keeps working: the music step is logged by the
// error boundary as the fault it is, and the caller's other steps go on.
#pragma once

#include <functional>
#include <string_view>

namespace engine {
class AudioSource;
class Component;
}  // namespace engine

namespace game {

// Name of the music object.
inline constexpr std::string_view kMusicObject = "BGS";

// Runs `use` on the music inside the error boundary, reported as `owner`'s `operation`.
void with_music(engine::Component& owner, std::string_view operation,
                const std::function<void(engine::AudioSource&)>& use);

}  // namespace game
