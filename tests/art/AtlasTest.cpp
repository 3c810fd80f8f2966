/*
 * Checks the atlas builder from sprite pictures through to the files the game loads. Generated
 * sprites go to Atlas::build, and the tests either inspect the pages and sprite positions in
 * memory or call write into a scratch folder and read the PNG pages and atlas.yaml back. The
 * pixels carry their sprite's id and their own coordinates, so a misplaced or overwritten pixel
 * shows up as a wrong value. Refusals are checked by catching ArtError and looking for part of its
 * message. The last test covers SpriteSettings::parse, which reads the per-sprite pivots and
 * borders from YAML.
 */
#include "tools/art/src/Atlas.h"

#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <set>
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
  // The seed is a constant and the arithmetic is unsigned, where overflow wraps by definition, so
  // no run depends on the clock or on undefined behaviour.
  unsigned seed = 12345;
  // Returns a number from lo to hi, both included: for next(1, 90) the remainder is 0..89, plus 1.
  // The low 16 bits are dropped because the low bits of a generator like this repeat after very
  // few steps.
  auto next = [&seed](int lo, int hi) {
    seed = seed * 1103515245u + 12345u;
    return lo + static_cast<int>((seed >> 16) % static_cast<unsigned>(hi - lo + 1));
  };
  for (int i = 0; i < count; ++i) {
    // The index serves as both name and id, so sprite s7 has 7 in the first channel of its pixels.
    // Sizes start at 1 px, which brings in very thin sprites too.
    sprites.push_back(tagged_sprite("s" + std::to_string(i), i, next(1, 90), next(1, 90)));
  }
  return sprites;
}

// Binary mode keeps line endings untouched, so equal strings mean equal files. A file that cannot
// be opened reads as an empty string, so comparing it with a file that has content fails.
std::string read_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(Atlas, PackedSpritesNeverOverlapAndKeepTheirPaddingRingOnThePage) {
  // Bleeding is switched off to leave only the placement under test. Sprites are at most 90 px, so
  // a cell with its padding is at most 94 px and fits a 256 px page.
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
    // These four bounds are about the padding ring, not just the sprite: with 2 px of padding a
    // sprite may start no nearer the edge than pixel 2.
    EXPECT_GE(a.x - pad, 0) << a.name;
    EXPECT_GE(a.y - pad, 0) << a.name;
    EXPECT_LE(a.x + a.w + pad, page.width()) << a.name;
    EXPECT_LE(a.y + a.h + pad, page.height()) << a.name;
    // Starting at i + 1 visits each pair once and never compares a sprite with itself.
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      const art::AtlasSprite& b = all[j];
      if (a.page != b.page) continue;
      // Two cells are apart if one ends before the other begins on at least one axis. Both rings
      // count: a sprite at x = 2 with width 10 has a cell ending at 14, so a neighbour to its
      // right must start at x = 16 or later. Touching cells are allowed, hence <= and not <.
      const bool apart = a.x + a.w + pad <= b.x - pad || b.x + b.w + pad <= a.x - pad ||
                         a.y + a.h + pad <= b.y - pad || b.y + b.h + pad <= a.y - pad;
      EXPECT_TRUE(apart) << a.name << " and " << b.name << " share pixels or padding";
    }
  }
}

TEST(Atlas, EachPageEndsAtItsLastCellOnTheRightAndAtTheBottom) {
  // Nothing past the cells: the game decodes, uploads and keeps every pixel of a page.
  struct Case {
    const char* what;
    std::vector<SpriteSource> sprites;
    int max_page_px;
  };
  const Case cases[] = {
      {"one sprite", {tagged_sprite("one", 1, 30, 70)}, 2048},
      {"assorted sprites on one page", assorted_sprites(12), 2048},
      {"assorted sprites spilling onto several pages", assorted_sprites(60), 256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Atlas atlas = Atlas::build(c.sprites, {}, {.max_page_px = c.max_page_px});
    // Both lists start at 0, so a page that no sprite refers to would be expected to have no size
    // and would fail below.
    std::vector<int> right(atlas.pages().size()), bottom(atlas.pages().size());
    for (const art::AtlasSprite& s : atlas.sprites()) {
      const auto page = static_cast<std::size_t>(s.page);
      // The 2 is the padding that the default options are expected to give, as padding_px is not
      // set here. A lone 30x70 sprite at (2, 2) therefore asks for a page of 34x74.
      right[page] = std::max(right[page], s.x + s.w + 2);
      bottom[page] = std::max(bottom[page], s.y + s.h + 2);
    }
    for (std::size_t p = 0; p < atlas.pages().size(); ++p) {
      // Equality is needed, not an upper limit: a page padded out to max_page_px would hold all
      // its sprites and still be wrong.
      EXPECT_EQ(atlas.pages()[p].width(), right[p]) << "page " << p;
      EXPECT_EQ(atlas.pages()[p].height(), bottom[p]) << "page " << p;
    }
  }
}

TEST(Atlas, EachGroupGetsPagesOfItsOwnInGroupOrderWithTheUngroupedLast) {
  // Three groups numbered out of order (and with a gap), some sprites in none, and a name in
  // the groups that is no sprite; the "a" group needs two 128 px pages.
  std::vector<SpriteSource> sprites;
  // The stray name has group 0 on purpose. Had it been counted as a sprite, it would claim a page
  // or change the number of first-scene pages.
  art::SpriteGroups groups{{"not_a_sprite", 0}};
  for (int i = 0; i < 6; ++i) {  // four 54 px cells to a page
    sprites.push_back(tagged_sprite("a" + std::to_string(i), i, 50, 50));
    // Two 54 px cells fit side by side in 128 px and three would need 162, so six of these sprites
    // take two pages.
    groups["a" + std::to_string(i)] = 7;
  }
  for (int i = 0; i < 3; ++i) {
    sprites.push_back(tagged_sprite("b" + std::to_string(i), 20 + i, 20, 30));
    // Group 2 has to come before group 7 although the "b" names sort after the "a" names, which
    // tells group order from name order.
    groups["b" + std::to_string(i)] = 2;
  }
  sprites.push_back(tagged_sprite("loose_0", 30, 10, 10));
  sprites.push_back(tagged_sprite("loose_1", 31, 12, 12));
  const AtlasOptions options{.max_page_px = 128};

  art_test::ScratchDir first("groups_a"), second("groups_b");
  const Atlas atlas = Atlas::build(sprites, {}, options, groups);
  atlas.write(first.path());
  // A group runs over its pages and no further; pages follow the groups' order, not the
  // sprites' names.
  std::map<int, std::set<std::string>> groups_on_page;
  for (const art::AtlasSprite& s : atlas.sprites()) {
    const auto g = groups.find(s.name);
    // Collecting the groups in a set per page makes mixing visible: a page shared by two groups
    // would hold two entries and match none of the expected sets.
    groups_on_page[s.page].insert(g == groups.end() ? "none" : std::to_string(g->second));
  }
  // One page for group 2, two for group 7 and one for the loose sprites. This must stop the test
  // on failure, since the page numbers below rely on it.
  ASSERT_EQ(atlas.pages().size(), 4u);
  const std::vector<std::set<std::string>> expected{{"2"}, {"7"}, {"7"}, {"none"}};
  for (std::size_t p = 0; p < expected.size(); ++p) {
    EXPECT_EQ(groups_on_page[static_cast<int>(p)], expected[p]) << "page " << p;
  }
  // No group 0 (the first scene's) here, so the game need wait for no page before its first
  // frame; with the "b" group as 0, its one page; without groups, the index does not say.
  EXPECT_EQ(atlas.first_scene_pages(), 0);
  EXPECT_NE(atlas.index_yaml().find("first_scene_pages: 0\n"), std::string::npos);
  // Works on a copy, because the unchanged groups are needed again for the second write below.
  art::SpriteGroups b_first = groups;
  for (int i = 0; i < 3; ++i) b_first["b" + std::to_string(i)] = 0;
  EXPECT_EQ(Atlas::build(sprites, {}, options, b_first).first_scene_pages(), 1);
  const Atlas ungrouped = Atlas::build(sprites, {}, options);
  EXPECT_FALSE(ungrouped.first_scene_pages());
  EXPECT_EQ(ungrouped.index_yaml().find("first_scene_pages"), std::string::npos);

  // The same bytes whatever order the sprites came in.
  std::reverse(sprites.begin(), sprites.end());
  // The first folder was written from the original order. Names, not input positions, must decide
  // the layout for the two folders to agree.
  Atlas::build(sprites, {}, options, groups).write(second.path());
  for (const auto& entry : std::filesystem::directory_iterator(first.path())) {
    EXPECT_EQ(read_bytes(entry.path()), read_bytes(second.path() / entry.path().filename()))
        << entry.path().filename();
  }
}

TEST(Atlas, PagesAreWrittenWithUnfilteredRows) {
  // The game reads its pages at every start: rows with no filter to undo inflate several times
  // faster. Every row of the image data begins with filter type 0.
  art_test::ScratchDir dir("unfiltered");
  const Atlas atlas = Atlas::build(assorted_sprites(20), {}, {.max_page_px = 256});
  atlas.write(dir.path());
  const std::string png = read_bytes(dir.path() / Atlas::page_file_name(0));
  // The eight bytes that open a PNG file; the chunks start right after them, at offset 8.
  ASSERT_EQ(png.compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);
  std::string idat;
  // Walks the PNG chunks. Each is a 4-byte length, a 4-byte type, the data and a 4-byte checksum,
  // so 12 bytes is the smallest chunk and the loop stops when fewer remain.
  for (std::size_t at = 8; at + 12 <= png.size();) {
    // Goes through unsigned char first: where char is signed, a byte of 0x80 or more would
    // otherwise widen to a number with its upper bits set and spoil the length.
    const auto byte = [&](std::size_t i) {
      return static_cast<std::uint32_t>(static_cast<unsigned char>(png[i]));
    };
    // PNG lengths are big-endian, so the bytes 0, 0, 1, 2 mean 258.
    const std::uint32_t length =
        byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
    // An encoder may split the image data over several IDAT chunks at arbitrary points. Together
    // they form one zlib stream, so they are joined before inflating.
    if (png.compare(at + 4, 4, "IDAT") == 0) idat += png.substr(at + 8, length);
    at += 12 + length;
  }
  const art::RgbaImage& page = atlas.pages()[0];
  // Four bytes per pixel plus the filter byte in front of the row: a page 100 px wide has rows of
  // 401 bytes.
  const std::size_t row = static_cast<std::size_t>(page.width()) * 4 + 1;
  std::vector<unsigned char> rows(row * static_cast<std::size_t>(page.height()));
  // On the way in this is the room in the buffer; uncompress replaces it with the number of bytes
  // it produced.
  uLongf size = rows.size();
  ASSERT_EQ(
      uncompress(rows.data(), &size, reinterpret_cast<const Bytef*>(idat.data()), idat.size()),
      Z_OK);
  // Confirms the row length assumed above. With fewer channels, for example, the total would
  // differ and the check below would look at pixels instead of filter bytes.
  ASSERT_EQ(size, rows.size());
  for (int y = 0; y < page.height(); ++y) {
    ASSERT_EQ(rows[static_cast<std::size_t>(y) * row], 0) << "row " << y;
  }
}

TEST(Atlas, EverySpritesPixelsAreWhereTheIndexSaysAfterWritingAndReadingBack) {
  art_test::ScratchDir dir("index");
  std::vector<SpriteSource> sprites = assorted_sprites(30);
  std::map<std::string, SpriteSettings> settings;
  // One sprite gets only a pivot and another only a border, while s5 is left without settings to
  // show the defaults.
  settings["s3"].pivot = {0.25f, 1.0f};
  settings["s4"].border = std::array<int, 4>{1, 2, 0, 1};
  Atlas::build(sprites, settings, {.max_page_px = 200}).write(dir.path());

  // From here on the test uses only what was written to disk, plus the source pictures to compare
  // with.
  const YAML::Node index = YAML::LoadFile((dir.path() / "atlas.yaml").string());
  const YAML::Node page_names = index["pages"];
  ASSERT_TRUE(page_names.IsSequence());
  std::vector<art::RgbaImage> pages;
  for (const auto& name : page_names) {
    // Pages are kept in the order the index lists them, because a sprite's "page" entry is a
    // position in that list.
    pages.push_back(art::RgbaImage::load_png(dir.path() / name.as<std::string>()));
  }
  ASSERT_EQ(index["sprites"].size(), sprites.size());
  for (const SpriteSource& s : sprites) {
    const YAML::Node e = index["sprites"][s.name];
    // Looking up a missing key in a const node gives an undefined node, which counts as false.
    // Stopping here gives a clear message before its fields are read.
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
  // Exact comparison is fine, as 0.25 and 1 have exact float values and short decimal forms.
  EXPECT_EQ(s3["pivot"][0].as<float>(), 0.25f);
  EXPECT_EQ(s3["pivot"][1].as<float>(), 1.0f);
  // A border that was not set is left out of the index, whereas the pivot is written even when it
  // is the default, as s5 shows.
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
  // Covers the sprite and its whole ring: for a width of 5, dx runs from -2 to 6.
  for (int dy = -2; dy < s.h + 2; ++dy) {
    for (int dx = -2; dx < s.w + 2; ++dx) {
      // Clamping finds the closest sprite pixel, so dx = -2 gives column 0 and dx = 6 gives column
      // 4. In the corners both axes clamp, which makes the corner pixel fill a 2x2 block. Inside
      // the sprite the pixel is compared with itself.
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
  // Default options are used, so bleeding is at its normal setting, unlike in the overlap test.
  const Atlas atlas = Atlas::build({{"dot", dot}}, {});
  const art::AtlasSprite& s = *atlas.find("dot");
  const art::RgbaImage& page = atlas.pages()[0];
  EXPECT_EQ(page.at(s.x + 2, s.y + 2), (art::Rgba{255, 0, 0, 255}));
  // Only the colour may spread. Alpha has to stay 0, or the dot would grow visibly.
  EXPECT_EQ(page.at(s.x + 1, s.y + 2), (art::Rgba{255, 0, 0, 0}));
  // The sprite's corner is two pixels from the dot both across and down, so the colour must travel
  // further than the direct neighbours.
  EXPECT_EQ(page.at(s.x, s.y), (art::Rgba{255, 0, 0, 0}));
}

TEST(Atlas, TheSameSpritesGiveTheSameBytesInAnyOrder) {
  art_test::ScratchDir first("same_a"), second("same_b");
  std::vector<SpriteSource> sprites = assorted_sprites(25);
  const AtlasOptions options{.max_page_px = 256};
  Atlas::build(sprites, {}, options).write(first.path());
  // Reversing moves every sprite except the middle one of the 25, so any dependence on input order
  // would change the layout or the index.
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
  // Without this precondition the final check would pass even if the first build had made just one
  // page.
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
  // The first two sides add up to 11 px, one more than the 10 px width of "bar", though neither
  // exceeds it alone.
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
    // The exception is caught by hand because its text matters too. Reaching ADD_FAILURE means the
    // bad input was accepted, and the loop still goes on to the remaining cases.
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
  // The largest sprite a 256 px page can take: 252 + 2 + 2 is 256. One pixel more is the refused
  // "huge" case above.
  const Atlas atlas = Atlas::build({tagged_sprite("full", 1, 252, 252)}, {}, {.max_page_px = 256});
  ASSERT_EQ(atlas.pages().size(), 1u);
  EXPECT_EQ(atlas.pages()[0].width(), 256);
  EXPECT_EQ(atlas.find("full")->x, 2);
}

TEST(SpriteSettings, ReadsPivotsAndBordersAndRefusesWhatTheRendererCannotUse) {
  const auto good = SpriteSettings::parse(
      "table: {pivot: [0.5, 0.7]}\nbutton: {border: [48, 48, 48, 62]}\n", "sprites.yaml");
  // Each sprite here sets one of the two fields; the other must keep its default, a centred pivot
  // or no border.
  EXPECT_EQ(good.at("table").pivot, (std::array<float, 2>{0.5f, 0.7f}));
  EXPECT_FALSE(good.at("table").border);
  EXPECT_EQ(good.at("button").pivot, (std::array<float, 2>{0.5f, 0.5f}));
  EXPECT_EQ(*good.at("button").border, (std::array<int, 4>{48, 48, 48, 62}));
  // A file with nothing but a comment is valid and means no settings.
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
