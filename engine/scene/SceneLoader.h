// The scene loader: builds a scene from its file, content/scenes/<scene name>.yaml (the format
// is described in docs/SCENE_FORMAT.md). The scene comes back detached and unstarted: no
// creation step has run; the runtime runs them when it installs the scene.
//
// Bad data gives one message naming the file, line, column and the value's path, e.g.
//   content/scenes/Demo.yaml:14:9: objects[Bowl].components[BowlCol].BowlItems[2]: no object
//   at path "Bowl/Layer9"
// and no scene: nothing of a scene that cannot be built is kept. No input, however damaged,
// makes the loader crash or hang.
//
// Component types are found by name in ComponentRegistry::global(); clips and particle presets
// through the runtime's asset catalogue (Runtime::assets()).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {

// Loads content_dir/scenes/<name>.yaml as the scene `name` with that build index. Null and a
// message in `error` when the file is missing or its data is bad.
std::unique_ptr<Scene> load_scene_file(Runtime& runtime, const std::filesystem::path& content_dir,
                                       const std::string& name, int build_index,
                                       std::string& error);

// Builds a scene from YAML text. `file_label` names the text in messages; fragments and template
// files are read from content_dir/scenes/fragments and content_dir/scenes/templates.
std::unique_ptr<Scene> load_scene_text(Runtime& runtime, std::string_view yaml,
                                       const std::string& file_label,
                                       const std::filesystem::path& content_dir,
                                       const std::string& name, int build_index,
                                       std::string& error);

// The scene builder for Runtime::set_scene_builder: loads scenes from content_dir by name.
SceneBuilder make_scene_builder(std::filesystem::path content_dir);

}  // namespace engine
