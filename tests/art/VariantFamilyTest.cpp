/*
 * Checks how one SVG template and a palette become a family of recoloured SVGs.
 * VariantFamily::parse reads the palette, which gives each role a placeholder colour and each
 * variant a real one, and generate swaps them in the template and returns named pictures. These
 * steps are tested on strings in memory, with faults expected as ArtError. The last test runs
 * write_family on real files, where a second run must also clear out what the first one left.
 */
#include "tools/art/src/VariantFamily.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/art/ArtFixture.h"
#include "tools/art/src/ArtError.h"

using art::GeneratedSvg;
using art::VariantFamily;

namespace {

// A template in the shape real ones have: a gradient stop, a fill and an outline, one of them
// in capitals, and an eight-digit colour that merely begins like a placeholder.
constexpr const char* kTemplate =
    R"(<stop stop-color="#00FF01"/><path fill="#00ff02" stroke="#00ff03"/><rect fill="#00ff0180"/>)";

// The variants form a list, so they are named by position, and "default: 1" picks the second. The
// placeholders are in small letters while the template has "#00FF01", so matching must ignore
// case.
constexpr const char* kPalette = R"(
placeholders: {light: "#00ff01", body: "#00ff02", outline: "#00ff03"}
variants:
  - {light: "#ffd6ea", body: "#ff9ecb", outline: "#c8578a"}
  - {light: "#00ff02", body: "#9fe6c4", outline: "#3f9a78"}
default: 1
)";

// Lets the tests look pictures up by name. Two pictures of one name would collapse into one entry,
// so the size checks below notice duplicates as well.
std::map<std::string, std::string> by_name(const std::vector<GeneratedSvg>& svgs) {
  std::map<std::string, std::string> out;
  for (const GeneratedSvg& g : svgs) out[g.name] = g.svg;
  return out;
}

void write_file(const std::filesystem::path& file, const std::string& text) {
  // Opening replaces earlier content, and the temporary stream closes at the end of the statement,
  // so the text is on disk before the next call reads it.
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace

TEST(VariantFamily, EachVariantRepaintsEveryPlaceholderWithItsOwnColours) {
  const auto svgs = by_name(
      VariantFamily::parse("drop", kPalette, "drop.palette.yaml").generate(kTemplate, "t.svg"));
  // Two variants plus the copy for the default.
  ASSERT_EQ(svgs.size(), 3u);
  EXPECT_EQ(
      svgs.at("drop_0"),
      R"(<stop stop-color="#ffd6ea"/><path fill="#ff9ecb" stroke="#c8578a"/><rect fill="#00ff0180"/>)");
  // Variant 1's light colour is the body placeholder: painted once, never painted over again.
  EXPECT_EQ(
      svgs.at("drop_1"),
      R"(<stop stop-color="#00ff02"/><path fill="#9fe6c4" stroke="#3f9a78"/><rect fill="#00ff0180"/>)");
  // The default is an exact copy of its variant, under the family's own name.
  EXPECT_EQ(svgs.at("drop"), svgs.at("drop_1"));
}

TEST(VariantFamily, AMapOfVariantsNamesThemAfterItsKeys) {
  const auto svgs = by_name(VariantFamily::parse("cup", R"(
placeholders: {body: "#00ff02"}
variants:
  mint: {body: "#9fe6c4"}
  lemon: {body: "#ffe680"}
)",
                                                 "cup.palette.yaml")
                                .generate(R"(<path fill="#00ff02"/>)", "t.svg"));
  // This palette has no default, so there is no plain "cup" beside the two variants.
  ASSERT_EQ(svgs.size(), 2u);
  EXPECT_EQ(svgs.at("cup_mint"), R"(<path fill="#9fe6c4"/>)");
  EXPECT_EQ(svgs.at("cup_lemon"), R"(<path fill="#ffe680"/>)");
}

TEST(VariantFamily, ATemplateWithoutOneOfThePlaceholdersIsAnError) {
  const VariantFamily family = VariantFamily::parse("drop", kPalette, "drop.palette.yaml");
  try {
    // The template lacks "#00ff01", the placeholder of "light". The other two are present, so the
    // message has to single out the missing role.
    family.generate(R"(<path fill="#00ff02" stroke="#00ff03"/>)", "drop.template.svg");
    FAIL() << "no error";
  } catch (const art::ArtError& e) {
    EXPECT_NE(std::string(e.what()).find("drop.template.svg never uses placeholder \"light\""),
              std::string::npos)
        << e.what();
  }
}

TEST(VariantFamily, ABadPaletteIsAnErrorNamingTheFileLineAndFault) {
  struct Case {
    const char* yaml;
    const char* message;
  };
  // Each palette has one fault. In the unquoted "body: #ffffff" YAML takes the # as the start of a
  // comment, so the value is empty, not a colour. "#fffff" is one digit short. "#00ff02" and
  // "#00FF02" are the same colour, so two roles would claim the same spots in the template.
  const Case cases[] = {
      {"placeholders: {body: \"#00ff02\"}\nvariants:\n  - {}\n",
       "p.yaml:3: variant \"0\" has no colour for \"body\""},
      {"placeholders: {body: \"#00ff02\"}\nvariants:\n  - {body: \"#ffffff\", rim: \"#000000\"}\n",
       "names \"rim\", which is not a placeholder"},
      {"placeholders: {body: \"#00ff02\"}\nvariants:\n  - body: #ffffff\n",
       "p.yaml:3: \"body\" must be a colour \"#rrggbb\""},
      {"placeholders: {body: \"#00ff02\"}\nvariants:\n  - {body: \"#fffff\"}\n",
       "must be a colour"},
      {"placeholders: {body: \"#00ff02\"}\nvariants: []\n", "must list at least one variant"},
      {"variants:\n  - {body: \"#ffffff\"}\n", "\"placeholders\" must map each role"},
      {"placeholders: {a: \"#00ff02\", b: \"#00FF02\"}\nvariants:\n  - {a: \"#ffffff\", b: "
       "\"#000000\"}\n",
       "which another role uses too"},
      {"placeholders: {body: \"#00ff02\"}\nvariants:\n  - {body: \"#ffffff\"}\ndefault: 3\n",
       "default \"3\" is not one of the variants"},
      {"placeholders: {body: \"#00ff02\"}\nvariants:\n  \"a b\": {body: \"#ffffff\"}\n",
       "variant name \"a b\""},
      {"placeholder: {body: \"#00ff02\"}\n", "unknown key \"placeholder\""},
      {"placeholders: [\n", "p.yaml:"},
  };
  for (const Case& c : cases) {
    try {
      // The family name does not matter here; messages are expected to carry the file name passed
      // last.
      VariantFamily::parse("f", c.yaml, "p.yaml");
      ADD_FAILURE() << c.yaml << ": no error";
    } catch (const art::ArtError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.yaml << "\n"
                                                                          << e.what();
    }
  }
}

TEST(VariantFamily, WritingAFamilyReplacesTheVariantsItHadBefore) {
  art_test::ScratchDir dir("variants");
  const auto tmpl = dir.path() / "drop.template.svg";
  const auto palette = dir.path() / "drop.palette.yaml";
  const auto out = dir.path() / "out";
  write_file(tmpl, kTemplate);
  write_file(palette, kPalette);
  // The returned names follow the palette's order, with the default's copy at the end.
  EXPECT_EQ(VariantFamily::write_family(tmpl, palette, out),
            (std::vector<std::string>{"drop_0", "drop_1", "drop"}));

  // A variant dropped from the palette must not linger in the folder the atlas is packed from.
  write_file(palette,
             "placeholders: {light: \"#00ff01\", body: \"#00ff02\", outline: \"#00ff03\"}\n"
             "variants:\n  - {light: \"#111111\", body: \"#222222\", outline: \"#333333\"}\n");
  // The new palette has one variant and no default, so both drop_1.svg and the plain drop.svg from
  // the first run have to go, while drop_0.svg is written again.
  VariantFamily::write_family(tmpl, palette, out);
  EXPECT_TRUE(std::filesystem::exists(out / "drop_0.svg"));
  EXPECT_FALSE(std::filesystem::exists(out / "drop_1.svg"));
  EXPECT_FALSE(std::filesystem::exists(out / "drop.svg"));

  // No cup.palette.yaml exists in the folder, and its name does not match the "drop" template
  // either, so the pair must be refused.
  EXPECT_THROW(VariantFamily::write_family(tmpl, dir.path() / "cup.palette.yaml", out),
               art::ArtError);
}
