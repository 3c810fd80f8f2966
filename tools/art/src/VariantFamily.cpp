/*
 * Makes recoloured copies of a template SVG from a palette. parse checks the palette and turns
 * each variant into a map from placeholder colour to new colour; generate finds the placeholders
 * in the template once and splices each variant's colours into those places. write_family joins
 * the two with the file system: it checks the file names, reads both files, writes the results and
 * clears out stale ones. Colours are held in lower case throughout, which lets plain string
 * comparison match them.
 */
#include "tools/art/src/VariantFamily.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include "tools/art/src/ArtError.h"

namespace art {

namespace {

std::string where(const std::string& label, const YAML::Node& node) {
  return fmt::format("{}:{}", label, node.Mark().line + 1);
}

// The cast matters because isxdigit is undefined for negative values, which bytes of UTF-8 text
// can be where char is signed.
bool is_hex(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// "#rrggbb" in lower case, or an error naming what was found. `key` is the colour's key: a value
// YAML read as a comment has no line of its own.
std::string read_colour(const YAML::Node& key, const YAML::Node& node, const std::string& label,
                        const std::string& what) {
  // An unquoted #ff00ff is a YAML comment, so the value arrives as null and the text stays empty;
  // the check below then fails with the hint about quotes.
  const std::string text = node.IsScalar() ? node.Scalar() : std::string();
  const bool ok =
      text.size() == 7 && text[0] == '#' && std::all_of(text.begin() + 1, text.end(), is_hex);
  if (!ok) {
    fail("{}: {} must be a colour \"#rrggbb\" (quoted, or YAML reads # as a comment), not \"{}\"",
         where(label, key), what, text);
  }
  return lower(text);
}

std::string read_text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) fail("cannot read {}", file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A name part that stays a plain sprite name.
bool is_plain_suffix(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
  });
}

}  // namespace

// Placeholders are read before variants because each variant's roles are looked up among them, and
// the default comes last because it must name a variant already stored.
VariantFamily VariantFamily::parse(std::string family, std::string_view palette_yaml,
                                   const std::string& label) {
  YAML::Node root;
  try {
    root = YAML::Load(std::string(palette_yaml));
  } catch (const YAML::Exception& e) {
    fail("{}:{}: {}", label, e.mark.line + 1, e.msg);
  }
  if (!root.IsMap()) fail("{}: a palette is a map with placeholders and variants", label);

  VariantFamily out;
  out.family_ = std::move(family);
  // Unknown keys are refused first, so a misspelt \"default\" is reported instead of being taken
  // for an absent one.
  for (const auto& entry : root) {
    const std::string key = entry.first.as<std::string>();
    if (key != "placeholders" && key != "variants" && key != "default") {
      fail("{}: unknown key \"{}\" (placeholders, variants, default)", where(label, entry.first),
           key);
    }
  }

  const YAML::Node placeholders = root["placeholders"];
  if (!placeholders || !placeholders.IsMap() || placeholders.size() == 0) {
    fail("{}: \"placeholders\" must map each role to the colour the template paints it with",
         label);
  }
  // Two roles with one colour could not be told apart in the template. The colours are already in
  // lower case, so \"#FF00FF\" and \"#ff00ff\" clash here.
  std::set<std::string> seen;
  for (const auto& entry : placeholders) {
    const std::string role = entry.first.as<std::string>();
    const std::string colour =
        read_colour(entry.first, entry.second, label, "placeholder \"" + role + "\"");
    if (!seen.insert(colour).second) {
      fail("{}: placeholder \"{}\" uses {}, which another role uses too",
           where(label, entry.second), role, colour);
    }
    out.placeholders_[role] = colour;
  }

  const YAML::Node variants = root["variants"];
  if (!variants || !(variants.IsSequence() || variants.IsMap()) || variants.size() == 0) {
    fail("{}: \"variants\" must list at least one variant", label);
  }
  // Swaps roles for placeholder colours: with body painted as #ff00ff, an entry body: \"#9fe6c4\"
  // is stored as #ff00ff -> #9fe6c4, so painting needs no roles.
  auto read_variant = [&](const std::string& suffix, const YAML::Node& body) {
    if (!is_plain_suffix(suffix)) {
      fail("{}: variant name \"{}\" must be letters, digits, '_' or '-'", where(label, body),
           suffix);
    }
    if (!body.IsMap())
      fail("{}: variant \"{}\" must map roles to colours", where(label, body), suffix);
    Variant v;
    v.suffix = suffix;
    for (const auto& entry : body) {
      const std::string role = entry.first.as<std::string>();
      auto it = out.placeholders_.find(role);
      if (it == out.placeholders_.end()) {
        fail("{}: variant \"{}\" names \"{}\", which is not a placeholder",
             where(label, entry.first), suffix, role);
      }
      v.colours[it->second] = read_colour(entry.first, entry.second, label, "\"" + role + "\"");
    }
    // Requires a colour for every placeholder, which is what lets generate look colours up with
    // at() without a missing key.
    for (const auto& [role, colour] : out.placeholders_) {
      if (!v.colours.count(colour)) {
        fail("{}: variant \"{}\" has no colour for \"{}\"", where(label, body), suffix, role);
      }
    }
    out.variants_.push_back(std::move(v));
  };
  if (variants.IsSequence()) {
    // List items are named by position, so reordering the list changes which picture each numbered
    // name stands for.
    for (std::size_t i = 0; i < variants.size(); ++i) read_variant(std::to_string(i), variants[i]);
  } else {
    for (const auto& entry : variants) read_variant(entry.first.as<std::string>(), entry.second);
  }

  // Compared as text with the suffixes: 0 matches the first item of a list, while a map needs the
  // variant's name. The index is kept, not the name.
  if (const YAML::Node d = root["default"]) {
    const std::string name = d.IsScalar() ? d.Scalar() : std::string();
    for (std::size_t i = 0; i < out.variants_.size(); ++i) {
      if (out.variants_[i].suffix == name) out.default_ = i;
    }
    if (!out.default_) fail("{}: default \"{}\" is not one of the variants", where(label, d), name);
  }
  return out;
}

std::vector<GeneratedSvg> VariantFamily::generate(std::string_view template_svg,
                                                  const std::string& template_label) const {
  // Where each placeholder colour appears: "#rrggbb" not followed by another hex digit, so an
  // eight-digit colour with alpha is never half-replaced.
  struct Hit {
    std::size_t at;
    std::string colour;
  };
  std::vector<Hit> hits;
  std::set<std::string> used;
  // Adding 7 to i, rather than taking 7 from the size, keeps the unsigned arithmetic from wrapping
  // on a template shorter than one colour.
  for (std::size_t i = 0; i + 7 <= template_svg.size(); ++i) {
    if (template_svg[i] != '#') continue;
    // With placeholder #ff00ff, the text #ff00ff80 is passed over. A colour that ends the template
    // has no next character to test.
    if (i + 7 < template_svg.size() && is_hex(template_svg[i + 7])) continue;
    // The six characters need no hex check of their own, since only an exact match with a
    // placeholder counts.
    const std::string colour = lower(std::string(template_svg.substr(i, 7)));
    bool is_placeholder = false;
    for (const auto& [role, c] : placeholders_) is_placeholder = is_placeholder || c == colour;
    if (!is_placeholder) continue;
    hits.push_back({i, colour});
    used.insert(colour);
  }
  for (const auto& [role, colour] : placeholders_) {
    if (!used.count(colour)) {
      fail("{} never uses placeholder \"{}\" ({}): paint that part with it, or drop the role",
           template_label, role, colour);
    }
  }

  std::vector<GeneratedSvg> out;
  auto paint = [&](const Variant& v, std::string name) {
    std::string svg;
    svg.reserve(template_svg.size());
    std::size_t from = 0;
    // Hits are in rising order and cannot overlap, as a match holds '#' only at its start. For a
    // hit at 10, characters 0 to 9 are copied, the new colour is added and copying resumes at 17.
    for (const Hit& h : hits) {
      svg.append(template_svg.substr(from, h.at - from));
      svg.append(v.colours.at(h.colour));
      from = h.at + 7;
    }
    svg.append(template_svg.substr(from));
    out.push_back({std::move(name), std::move(svg)});
  };
  for (const Variant& v : variants_) paint(v, family_ + "_" + v.suffix);
  // The default is painted a second time under the bare family name, so three variants with a
  // default give four pictures.
  if (default_) paint(variants_[*default_], family_);
  return out;
}

std::vector<std::string> VariantFamily::write_family(const std::filesystem::path& template_file,
                                                     const std::filesystem::path& palette_file,
                                                     const std::filesystem::path& out_dir) {
  namespace fs = std::filesystem;
  const std::string template_suffix = ".template.svg";
  const std::string template_name = template_file.filename().string();
  // The size test comes first so that the subtraction in compare cannot wrap; its <= also refuses
  // a file named just \".template.svg\", which would leave the family name empty.
  if (template_name.size() <= template_suffix.size() ||
      template_name.compare(template_name.size() - template_suffix.size(), std::string::npos,
                            template_suffix) != 0) {
    fail("{}: a template is named <family>.template.svg", template_file.string());
  }
  std::string family = template_name.substr(0, template_name.size() - template_suffix.size());
  if (palette_file.filename().string() != family + ".palette.yaml") {
    fail("{} does not go with {}: the palette is named {}.palette.yaml", palette_file.string(),
         template_file.string(), family);
  }

  // Both inputs are parsed and painted before the output directory is touched, so a faulty palette
  // or template leaves the earlier pictures as they were.
  const VariantFamily palette = parse(family, read_text(palette_file), palette_file.string());
  const std::vector<GeneratedSvg> svgs =
      palette.generate(read_text(template_file), template_file.string());

  std::error_code ec;
  fs::create_directories(out_dir, ec);
  if (ec) fail("cannot make {}: {}", out_dir.string(), ec.message());
  std::set<std::string> written;
  for (const GeneratedSvg& g : svgs) {
    const fs::path file = out_dir / (g.name + ".svg");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << g.svg;
    if (!out) fail("cannot write {}", file.string());
    written.insert(file.filename().string());
  }
  // Whatever .svg was not written in this run goes, whoever made it. Each family therefore needs
  // an out_dir of its own: two sharing one would remove each other's pictures. Files with other
  // extensions stay.
  for (const auto& entry : fs::directory_iterator(out_dir)) {
    if (entry.path().extension() == ".svg" && !written.count(entry.path().filename().string())) {
      fs::remove(entry.path(), ec);
    }
  }
  std::vector<std::string> names;
  for (const GeneratedSvg& g : svgs) names.push_back(g.name);
  return names;
}

}  // namespace art
