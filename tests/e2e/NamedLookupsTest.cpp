// The objects the game's code looks up by name ("click_6", "Mixer", "LoadingBar") are found
// only when play reaches them, so a renamed object would fail late, in one corner of one route.
// This reads the lookups out of the game's sources and checks each name against the scenes
// that hold the component whose file looks it up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& file) {
  std::ostringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

const fs::path kContent = ICECREAM_CONTENT_DIR;
const fs::path kGameSources = fs::path(ICECREAM_CONTENT_DIR).parent_path() / "game";

// A scene's own text with the fragments it includes and the templates it uses.
std::string expanded_scene(const fs::path& file) {
  std::string text = read_text(file);
  const std::regex include(R"re(include:[ \t]*"?([\w.-][\w .-]*?)"?[ \t]*(\n|$))re");
  std::string extra;
  for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end; ++it) {
    extra += read_text(kContent / "scenes" / "fragments" / ((*it)[1].str() + ".yaml"));
  }
  for (const auto& entry : fs::directory_iterator(kContent / "scenes" / "templates")) {
    if (text.find("template: " + entry.path().stem().string()) != std::string::npos) {
      extra += read_text(entry.path());
    }
  }
  return text + extra;
}

// Every name an object is given in the text.
std::set<std::string> object_names(const std::string& scene) {
  std::set<std::string> names;
  const std::regex name(R"re(name:[ \t]*(?:"([^"]+)"|([^,}\n#"]+?))[ \t]*([,}\n#]|$))re");
  for (std::sregex_iterator it(scene.begin(), scene.end(), name), end; it != end; ++it) {
    names.insert((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
  }
  return names;
}

// A name looked up by the code, and where.
struct Lookup {
  std::string name;
  std::string file;
};

// The names a source file looks objects up by: the first argument of the lookup helpers, and
// the toolkit's table of click sounds.
std::vector<Lookup> lookups_in(const fs::path& source) {
  const std::string text = read_text(source);
  std::vector<Lookup> out;
  const std::regex call(
      R"re((?:\brequire|\bfind|destroy_named\(\s*\w+,|play_sound_on\(\s*\w+,|play_sound_of|play_emitter_of)\s*\(?\s*"([^"]+)")re");
  for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
    out.push_back({(*it)[1].str(), source.filename().string()});
  }
  const auto table = text.find("kClicks{");
  if (table != std::string::npos) {
    const std::string block = text.substr(table, text.find("};", table) - table);
    const std::regex literal(R"re("([^"]+)")re");
    for (std::sregex_iterator it(block.begin(), block.end(), literal), end; it != end; ++it) {
      out.push_back({(*it)[1].str(), source.filename().string()});
    }
  }
  return out;
}

TEST(NamedLookups, EveryObjectTheCodeLooksUpByNameIsInAScenePlayingThatCode) {
  std::map<std::string, std::string> scenes;  // scene file -> expanded text
  for (const auto& entry : fs::directory_iterator(kContent / "scenes")) {
    if (entry.path().extension() == ".yaml") {
      scenes[entry.path().filename().string()] = expanded_scene(entry.path());
    }
  }
  ASSERT_GT(scenes.size(), 10u);

  int checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kGameSources)) {
    if (entry.path().extension() != ".cpp") continue;
    const std::vector<Lookup> lookups = lookups_in(entry.path());
    if (lookups.empty()) continue;
    // The scenes that hold the file's component; a helper no scene names (the toolkit) may be
    // called from any of them.
    const std::string component = entry.path().stem().string();
    const std::regex used("(^|[\\s{\\[-])" + component + ":");
    std::vector<const std::string*> reaching;
    for (const auto& [file, text] : scenes) {
      if (std::regex_search(text, used)) reaching.push_back(&text);
    }
    if (reaching.empty()) {
      for (const auto& [file, text] : scenes) reaching.push_back(&text);
    }
    for (const Lookup& lookup : lookups) {
      bool found = false;
      for (const std::string* text : reaching)
        found = found || object_names(*text).count(lookup.name);
      EXPECT_TRUE(found) << lookup.file << " looks up \"" << lookup.name << "\", which no scene "
                         << "holding " << component << " has";
      ++checked;
    }
  }
  EXPECT_GT(checked, 30);  // the reading of the sources still finds the lookups
}

}  // namespace
