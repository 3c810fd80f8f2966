#include "tools/art/src/Atlas.h"

#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "tests/art/ArtFixture.h"
#include "tools/art/src/ArtError.h"

using art::Atlas;
using art::AtlasOptions;
using art::SpriteSettings;
using art::SpriteSource;
using art_test::tagged_sprite;

namespace {

// Many sprites of assorted sizes (a fixed sequence, so every run is the same), on pages small
// enough that they need several.
std::vector<SpriteSource> assorted_sprites(int count) {
  std::vector<SpriteSource> sprites;
  unsigned seed = 12345;
  auto next = [&seed](int lo, int hi) {
    seed = seed * 1103515245u + 12345u;
    return lo + static_cast<int>((seed >> 16) % static_cast<unsigned>(hi - lo + 1));
  };
  for (int i = 0; i < count; ++i) {
    sprites.push_back(tagged_sprite("s" + std::to_string(i), i, next(1, 90), next(1, 90)));
  }
  return sprites;
}

std::string read_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(Atlas, PackedSpritesNeverOverlapAndKeepTheirPaddingRingOnThePage) {
  const AtlasOptions options{.max_page_px = 256, .padding_px = 2, .bleed_px = 0};
  const Atlas atlas = Atlas::build(assorted_sprites(60), {}, options);
  ASSERT_EQ(atlas.sprites().size(), 60u);
  ASSERT_GT(atlas.pages().size(), 1u) << "the case is meant to spill onto several pages";

  const int pad = options.padding_px;
  for (const art::RgbaImage& page : atlas.pages()) {
    EXPECT_LE(page.width(), 256);
    EXPECT_LE(page.height(), 256);
  }
  const auto& all = atlas.sprites();
  for (std::size_t i = 0; i < all.size(); ++i) {
    const art::AtlasSprite& a = all[i];
    const art::RgbaImage& page = atlas.pages()[static_cast<std::size_t>(a.page)];
    EXPECT_GE(a.x - pad, 0) << a.name;
    EXPECT_GE(a.y - pad, 0) << a.name;
    EXPECT_LE(a.x + a.w + pad, page.width()) << a.name;
    EXPECT_LE(a.y + a.h + pad, page.height()) << a.name;
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      const art::AtlasSprite& b = all[j];
      if (a.page != b.page) continue;
      const bool apart = a.x + a.w + pad <= b.x - pad || b.x + b.w + pad <= a.x - pad ||
                         a.y + a.h + pad <= b.y - pad || b.y + b.h + pad <= a.y - pad;
      EXPECT_TRUE(apart) << a.name << " and " << b.name << " share pixels or padding";
    }
  }
}

TEST(Atlas, EverySpritesPixelsAreWhereTheIndexSaysAfterWritingAndReadingBack) {
  art_test::ScratchDir dir("index");
  std::vector<SpriteSource> sprites = assorted_sprites(30);
  std::map<std::string, SpriteSettings> settings;
  settings["s3"].pivot = {0.25f, 1.0f};
  settings["s4"].border = std::array<int, 4>{1, 2, 0, 1};
  Atlas::build(sprites, settings, {.max_page_px = 200}).write(dir.path());

  const YAML::Node index = YAML::LoadFile((dir.path() / "atlas.yaml").string());
  const YAML::Node page_names = index["pages"];
  ASSERT_TRUE(page_names.IsSequence());
  std::vector<art::RgbaImage> pages;
  for (const auto& name : page_names) {
    pages.push_back(art::RgbaImage::load_png(dir.path() / name.as<std::string>()));
  }
  ASSERT_EQ(index["sprites"].size(), sprites.size());
  for (const SpriteSource& s : sprites) {
    const YAML::Node e = index["sprites"][s.name];
    ASSERT_TRUE(e) << s.name << " is missing from the index";
    const auto& page = pages.at(e["page"].as<std::size_t>());
    const int x = e["x"].as<int>(), y = e["y"].as<int>();
    ASSERT_EQ(e["w"].as<int>(), s.image.width()) << s.name;
    ASSERT_EQ(e["h"].as<int>(), s.image.height()) << s.name;
    for (int py = 0; py < s.image.height(); ++py) {
      for (int px = 0; px < s.image.width(); ++px) {
        ASSERT_EQ(page.at(x + px, y + py), s.image.at(px, py))
            << s.name << " at " << px << "," << py;
      }
    }
  }
  const YAML::Node s3 = index["sprites"]["s3"];
  EXPECT_EQ(s3["pivot"][0].as<float>(), 0.25f);
  EXPECT_EQ(s3["pivot"][1].as<float>(), 1.0f);
  EXPECT_FALSE(s3["border"]);
  const YAML::Node s5 = index["sprites"]["s5"];
  EXPECT_EQ(s5["pivot"][0].as<float>(), 0.5f);
  EXPECT_EQ(index["sprites"]["s4"]["border"].as<std::vector<int>>(),
            (std::vector<int>{1, 2, 0, 1}));
}

TEST(Atlas, ThePaddingRingRepeatsTheSpritesEdgePixels) {
  const Atlas atlas = Atlas::build({tagged_sprite("edge", 7, 5, 4)}, {}, {.padding_px = 2});
  const art::AtlasSprite& s = *atlas.find("edge");
  const art::RgbaImage& page = atlas.pages()[0];
  for (int dy = -2; dy < s.h + 2; ++dy) {
    for (int dx = -2; dx < s.w + 2; ++dx) {
      const int nearest_x = std::clamp(dx, 0, s.w - 1);
      const int nearest_y = std::clamp(dy, 0, s.h - 1);
      EXPECT_EQ(page.at(s.x + dx, s.y + dy), page.at(s.x + nearest_x, s.y + nearest_y))
          << "ring pixel " << dx << "," << dy;
    }
  }
}

TEST(Atlas, TransparentPixelsTakeTheColourOfTheShapeNextToThem) {
  // A red dot in a clear square: filtering its edge must blend red with clear red, not black.
  art::RgbaImage dot(5, 5);
  dot.at(2, 2) = {255, 0, 0, 255};
  const Atlas atlas = Atlas::build({{"dot", dot}}, {});
  const art::AtlasSprite& s = *atlas.find("dot");
  const art::RgbaImage& page = atlas.pages()[0];
  EXPECT_EQ(page.at(s.x + 2, s.y + 2), (art::Rgba{255, 0, 0, 255}));
  EXPECT_EQ(page.at(s.x + 1, s.y + 2), (art::Rgba{255, 0, 0, 0}));
  EXPECT_EQ(page.at(s.x, s.y), (art::Rgba{255, 0, 0, 0}));
}

TEST(Atlas, TheSameSpritesGiveTheSameBytesInAnyOrder) {
  art_test::ScratchDir first("same_a"), second("same_b");
  std::vector<SpriteSource> sprites = assorted_sprites(25);
  const AtlasOptions options{.max_page_px = 256};
  Atlas::build(sprites, {}, options).write(first.path());
  std::reverse(sprites.begin(), sprites.end());
  Atlas::build(sprites, {}, options).write(second.path());

  EXPECT_EQ(read_bytes(first.path() / "atlas.yaml"), read_bytes(second.path() / "atlas.yaml"));
  for (const auto& entry : std::filesystem::directory_iterator(first.path())) {
    EXPECT_EQ(read_bytes(entry.path()), read_bytes(second.path() / entry.path().filename()))
        << entry.path().filename();
  }
}

TEST(Atlas, WritingASmallerAtlasRemovesThePagesItNoLongerHas) {
  art_test::ScratchDir dir("stale");
  Atlas::build(assorted_sprites(40), {}, {.max_page_px = 128}).write(dir.path());
  ASSERT_TRUE(std::filesystem::exists(dir.path() / "atlas_1.png"));
  Atlas::build(assorted_sprites(1), {}, {.max_page_px = 128}).write(dir.path());
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "atlas_0.png"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "atlas_1.png"));
}

TEST(Atlas, BadSpritesAreRefusedWithAMessageNamingThem) {
  struct Case {
    const char* what;
    std::vector<SpriteSource> sprites;
    std::map<std::string, SpriteSettings> settings;
    const char* message;
  };
  SpriteSettings wide_border;
  wide_border.border = std::array<int, 4>{6, 5, 0, 0};
  std::vector<Case> cases;
  cases.push_back({"a sprite larger than a page with its padding",
                   {tagged_sprite("huge", 1, 253, 10)},
                   {},
                   "sprite \"huge\" is 253x10 px, too large"});
  cases.push_back({"two pictures of one name",
                   {tagged_sprite("twin", 1, 4, 4), tagged_sprite("twin", 2, 4, 4)},
                   {},
                   "\"twin\" comes from two pictures"});
  cases.push_back(
      {"a name the index cannot hold", {tagged_sprite("a b", 1, 4, 4)}, {}, "sprite \"a b\""});
  cases.push_back({"settings for a sprite that is not there",
                   {tagged_sprite("here", 1, 4, 4)},
                   {{"gone", SpriteSettings{}}},
                   "settings for \"gone\""});
  cases.push_back({"a border wider than its sprite",
                   {tagged_sprite("bar", 1, 10, 4)},
                   {{"bar", wide_border}},
                   "larger than the sprite"});
  cases.push_back(
      {"a picture with no pixels", {{"blank", art::RgbaImage()}}, {}, "\"blank\" has no pixels"});
  for (const Case& c : cases) {
    try {
      Atlas::build(c.sprites, c.settings, {.max_page_px = 256});
      ADD_FAILURE() << c.what << ": no error";
    } catch (const art::ArtError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.what << ": " << e.what();
    }
  }
}

TEST(Atlas, ASpriteThatFillsAPageExactlyStillFits) {
  const Atlas atlas = Atlas::build({tagged_sprite("full", 1, 252, 252)}, {}, {.max_page_px = 256});
  ASSERT_EQ(atlas.pages().size(), 1u);
  EXPECT_EQ(atlas.pages()[0].width(), 256);
  EXPECT_EQ(atlas.find("full")->x, 2);
}

TEST(SpriteSettings, ReadsPivotsAndBordersAndRefusesWhatTheRendererCannotUse) {
  const auto good = SpriteSettings::parse(
      "table: {pivot: [0.5, 0.7]}\nbutton: {border: [48, 48, 48, 62]}\n", "sprites.yaml");
  EXPECT_EQ(good.at("table").pivot, (std::array<float, 2>{0.5f, 0.7f}));
  EXPECT_FALSE(good.at("table").border);
  EXPECT_EQ(good.at("button").pivot, (std::array<float, 2>{0.5f, 0.5f}));
  EXPECT_EQ(*good.at("button").border, (std::array<int, 4>{48, 48, 48, 62}));
  EXPECT_TRUE(SpriteSettings::parse("# nothing yet\n", "sprites.yaml").empty());

  struct Case {
    const char* yaml;
    const char* message;
  };
  const Case cases[] = {
      {"a: {}\nb: {pivot: [0.5, 1.5]}\n", "sprites.yaml:2: the pivot of \"b\" must lie in 0..1"},
      {"a: {pivot: [0.5]}\n", "pivot must be a list of 2 numbers"},
      {"a: {border: [1, 2, -3, 4]}\n", "the border of \"a\" is negative"},
      {"a: {border: [1, 2, 3]}\n", "border must be a list of 4 numbers"},
      {"a: {border: [1, 2, x, 4]}\n", "border must be a list of 4 numbers"},
      {"a: {pivto: [0, 0]}\n", "unknown setting \"pivto\""},
      {"a: [1, 2]\n", "\"a\" must be a map"},
      {"a: {pivot: [0, 0]\n", "sprites.yaml:"},
  };
  for (const Case& c : cases) {
    try {
      SpriteSettings::parse(c.yaml, "sprites.yaml");
      ADD_FAILURE() << c.yaml << ": no error";
    } catch (const art::ArtError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.yaml << e.what();
    }
  }
}
