// The built art as the game will find it: every sprite the content names is in the atlas, the
// atlas keeps to the renderer's format, and the fonts are there.
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "tools/art/src/RgbaImage.h"

namespace fs = std::filesystem;

namespace {

// Both folders are macros supplied by the build, so the tests do not depend on the directory they
// are started from.
const fs::path kAssets = ICECREAM_ASSET_DIR;
const fs::path kContent = ICECREAM_CONTENT_DIR;

// Every value of a "sprite" key anywhere in a YAML document: scene objects, clip frames and
// particle presets all name sprites that way.
void collect_sprites(const YAML::Node& node, std::set<std::string>& out) {
  // Scalars and empty nodes match neither branch, which ends the recursion and makes an empty file
  // contribute nothing.
  if (node.IsMap()) {
    for (const auto& entry : node) {
      // An empty sprite name counts as no sprite, so it is not looked up in the atlas.
      if (entry.first.as<std::string>() == "sprite" && entry.second.IsScalar() &&
          !entry.second.Scalar().empty()) {
        out.insert(entry.second.Scalar());
      }
      // Descends into the value whatever its key, so sprite names nested at other depths are found
      // too.
      collect_sprites(entry.second, out);
    }
  } else if (node.IsSequence()) {
    for (const auto& item : node) collect_sprites(item, out);
  }
}

// Parses the index afresh on each call. If the file is missing, LoadFile throws and the calling
// test fails.
YAML::Node atlas_index() {
  return YAML::LoadFile((kAssets / "atlas" / "atlas.yaml").string());
}

}  // namespace

TEST(BuiltArt, EverySpriteTheContentNamesIsInTheAtlas) {
  const YAML::Node sprites = atlas_index()["sprites"];
  std::set<std::string> named;
  for (const char* folder : {"scenes", "clips", "particles"}) {
    // A missing folder is allowed here; the check after the loop catches the case where nothing
    // was found at all.
    if (!fs::exists(kContent / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(kContent / folder)) {
      if (entry.path().extension() != ".yaml") continue;
      // A set per file lets a failure name the file at fault, and reports a name once however
      // often that file repeats it.
      std::set<std::string> here;
      collect_sprites(YAML::LoadFile(entry.path().string()), here);
      for (const std::string& name : here) {
        EXPECT_TRUE(sprites[name]) << entry.path().lexically_relative(kContent).string()
                                   << " names sprite \"" << name << "\", which content/art lacks";
      }
      named.insert(here.begin(), here.end());
    }
  }
  EXPECT_FALSE(named.empty()) << "no sprite names found: is the content folder right?";
}

TEST(BuiltArt, TheAtlasPagesHoldEverySpriteTheIndexLists) {
  const YAML::Node index = atlas_index();
  std::vector<art::RgbaImage> pages;
  for (const auto& name : index["pages"]) {
    // Loaded in index order, since sprites refer to their page by position.
    pages.push_back(art::RgbaImage::load_png(kAssets / "atlas" / name.as<std::string>()));
    EXPECT_LE(pages.back().width(), 2048);
    EXPECT_LE(pages.back().height(), 2048);
  }
  for (const auto& entry : index["sprites"]) {
    const std::string name = entry.first.as<std::string>();
    const YAML::Node s = entry.second;
    const std::size_t page = s["page"].as<std::size_t>();
    // Must stop the test on failure, because the lines below use the number to index pages.
    ASSERT_LT(page, pages.size()) << name;
    // Two pixels of padding must fit on each side, so a 30 px wide sprite at x = 2 needs a page at
    // least 34 px wide.
    EXPECT_GE(s["x"].as<int>(), 2) << name;
    EXPECT_GE(s["y"].as<int>(), 2) << name;
    EXPECT_LE(s["x"].as<int>() + s["w"].as<int>() + 2, pages[page].width()) << name;
    EXPECT_LE(s["y"].as<int>() + s["h"].as<int>() + 2, pages[page].height()) << name;
    ASSERT_EQ(s["pivot"].size(), 2u) << name;
  }
  EXPECT_EQ(index["sprites"]["demo_button"]["border"].size(), 4u)
      << "the demo's button is nine-sliced";
}

TEST(BuiltArt, TheDefaultFontAndItsLicenceAreBuilt) {
  for (const char* font : {"Comfortaa-Bold.ttf", "Comfortaa-Regular.ttf"}) {
    // The size limit rejects an empty or stub file; a missing one makes file_size throw.
    EXPECT_GT(fs::file_size(kAssets / "fonts" / font), 10000u) << font;
  }
  std::ifstream licence(kAssets / "fonts" / "OFL.txt");
  std::stringstream text;
  text << licence.rdbuf();
  // An unreadable licence leaves the text empty, so this one check covers a missing file as well.
  EXPECT_NE(text.str().find("SIL OPEN FONT LICENSE"), std::string::npos);
}
