// Which scene of the build order first names each sprite, so the packer can keep every scene's
// sprites on pages of their own (Atlas.h, SpriteGroups): the title's pages are then the only ones
// the game needs before its first frame, and small.
//
// A scene names what its file names, and what the shared files it names name in turn:
// fragments (content/scenes/fragments), templates (content/scenes/templates), particle presets
// (content/particles) and animation clips (content/clips), found by file name. Any text value in
// them that is a sprite's name counts, whatever its key: components of the game name sprites in
// fields of their own too. Scene files are never followed (a scene naming the next one to load
// does not show its sprites), and a file that is not YAML names nothing (the scene loader is the
// one to report it).
#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "tools/art/src/Atlas.h"

namespace art {

// Reads <content_dir>/game.yaml's build_order and the scenes. Each named sprite gets the build
// index of the first scene naming it; sprites no scene names are left out. Throws ArtError when
// game.yaml cannot be read or has no build order.
SpriteGroups first_scene_use(const std::filesystem::path& content_dir,
                             const std::set<std::string>& sprite_names);

}  // namespace art
