#include "engine/scene/SceneLoader.h"

#include <fmt/format.h>

#include "engine/assets/Assets.h"
#include "engine/data/LoadContext.h"
#include "engine/scene/loader/SceneReader.h"
#include "engine/data/YamlUtil.h"

namespace engine {

namespace {

// Values one scene may expand to (see LoadContext). Our largest scenes have a few thousand;
// this is far above them and still quick to reach in a debug build.
constexpr std::size_t kSceneBudget = 200'000;

}  // namespace

std::unique_ptr<Scene> load_scene_file(Runtime& runtime, const std::filesystem::path& content_dir,
                                       const std::string& name, int build_index,
                                       std::string& error) {
  if (!is_safe_asset_name(name)) {
    error = fmt::format(
        "\"{}\" is not a scene name (a plain file name in scenes/, without its "
        ".yaml)",
        name);
    return nullptr;
  }
  const std::filesystem::path path = content_dir / "scenes" / (name + ".yaml");
  const std::string label = path.lexically_normal().string();
  std::string text;
  std::string why;
  if (!loader::read_text_file(path, text, why)) {
    error = fmt::format("{}: cannot read the scene file: {}", label, why);
    return nullptr;
  }
  return load_scene_text(runtime, text, label, content_dir, name, build_index, error);
}

std::unique_ptr<Scene> load_scene_text(Runtime& runtime, std::string_view yaml,
                                       const std::string& file_label,
                                       const std::filesystem::path& content_dir,
                                       const std::string& name, int build_index,
                                       std::string& error) {
  // Everything is built into this scene; an error anywhere throws past it and frees it whole.
  try {
    YAML::Node document;
    if (!loader::parse_yaml(yaml, file_label, document, error)) return nullptr;
    auto scene = std::make_unique<Scene>(name, build_index);
    loader::LoadContext context(file_label, kSceneBudget);
    loader::SceneReader reader(context, content_dir, *scene, runtime.assets());
    reader.read(document);
    reader.finish();
    return scene;
  } catch (const loader::DataError& e) {
    error = e.what();
  } catch (const std::exception& e) {
    // A component's constructor or a parser gave up in its own way.
    error = fmt::format("{}: cannot build the scene: {}", file_label, e.what());
  } catch (...) {
    error = fmt::format("{}: cannot build the scene: unknown exception", file_label);
  }
  return nullptr;
}

SceneBuilder make_scene_builder(std::filesystem::path content_dir) {
  return [dir = std::move(content_dir)](Runtime& runtime, const std::string& name, int build_index,
                                        std::string& error) {
    return load_scene_file(runtime, dir, name, build_index, error);
  };
}

}  // namespace engine
