// Colour variants of one picture: a template SVG painted in placeholder colours and a palette
// that says, for each variant, which colour replaces each placeholder.
//
//   content/art/variants/<family>.template.svg     the picture, in placeholder colours
//   content/art/variants/<family>.palette.yaml:
//     placeholders: {body: "#ff00ff", outline: "#800080"}   # role -> the colour in the template
//     variants:                                # a list: <family>_0, <family>_1, ... in order
//       - {body: "#ff9ecb", outline: "#c2577f"}
//       - {body: "#9fe6c4", outline: "#3f9a78"}
//     default: 0                               # optional: that variant is also <family>.svg
//
// `variants` may instead be a map (name -> colours) for named variants, <family>_<name>.
// Colours are "#rrggbb"; placeholders match case-insensitively and are replaced in one pass, so
// a variant colour that happens to equal another placeholder is never replaced again.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace art {

struct GeneratedSvg {
  std::string name;  // the sprite name: <family>_<suffix>, or <family> for the default
  std::string svg;
};

class VariantFamily {
 public:
  // Parses a palette; `label` names the file in messages. Throws ArtError (with the line) for a
  // missing or malformed colour, a variant without a colour for some role or with an unknown
  // one, two roles sharing a colour, no variants, or a default that is not a variant.
  static VariantFamily parse(std::string family, std::string_view palette_yaml,
                             const std::string& label);

  // Paints the template once per variant. Throws ArtError when the template never uses one of
  // the placeholder colours (a renamed colour would otherwise leave every variant alike).
  std::vector<GeneratedSvg> generate(std::string_view template_svg,
                                     const std::string& template_label) const;

  // Reads <dir>/<family>.template.svg and <dir>/<family>.palette.yaml, writes every variant as
  // <out_dir>/<name>.svg and removes other .svg files there (variants since dropped). Returns
  // the names written. Throws ArtError.
  static std::vector<std::string> write_family(const std::filesystem::path& template_file,
                                               const std::filesystem::path& palette_file,
                                               const std::filesystem::path& out_dir);

  const std::string& family() const { return family_; }

 private:
  struct Variant {
    std::string suffix;
    std::map<std::string, std::string> colours;  // placeholder colour -> variant colour
  };

  std::string family_;
  std::map<std::string, std::string> placeholders_;  // role -> placeholder colour (lower case)
  std::vector<Variant> variants_;
  std::optional<std::size_t> default_;
};

}  // namespace art
