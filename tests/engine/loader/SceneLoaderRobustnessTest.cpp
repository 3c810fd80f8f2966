// The loader must survive any input: thousands of deterministic mutations of the fixture
// scenes, and inputs built to hurt (deep nesting, alias bombs, cycles, random bytes). Each load
// only has to return, with a scene or with a message; the sanitizers of the dev build watch
// for everything else.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneLoader.h"
#include "tests/engine/loader/LoaderTestComponents.h"

using namespace engine;
using namespace loader_test;

namespace {

// SplitMix64: the same numbers on every machine and library, so a failure can be replayed.
class Mutator {
 public:
  explicit Mutator(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(next() % n); }

  std::string mutate(std::string text) {
    const std::size_t steps = 1 + below(4);
    for (std::size_t i = 0; i < steps; ++i) apply_one(text);
    return text;
  }

 private:
  void apply_one(std::string& text) {
    static const std::string kSpecial = "[]{}:-,#&*!|>'\"%@`?\n\t ./~\\0123456789";
    switch (below(9)) {
      case 0:  // flip a bit
        if (!text.empty()) text[below(text.size())] ^= static_cast<char>(1u << below(8));
        break;
      case 1:  // a character YAML gives meaning to
        if (!text.empty()) text[below(text.size())] = kSpecial[below(kSpecial.size())];
        break;
      case 2:  // truncate
        text.resize(below(text.size() + 1));
        break;
      case 3:    // duplicate a line
      case 4:    // delete a line
      case 5: {  // re-indent a line
        std::vector<std::string> lines = split_lines(text);
        if (lines.empty()) break;
        const std::size_t at = below(lines.size());
        if (below(3) == 0 && lines.size() > 1) {
          lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
        } else if (below(2) == 0) {
          lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), lines[at]);
        } else {
          lines[at].insert(0, below(6), ' ');
        }
        text = join_lines(lines);
        break;
      }
      case 6: {  // random bytes
        const std::size_t n = 1 + below(16);
        std::string bytes;
        for (std::size_t i = 0; i < n; ++i) bytes += static_cast<char>(below(256));
        text.insert(below(text.size() + 1), bytes);
        break;
      }
      case 7: {  // copy a piece of the text elsewhere
        if (text.empty()) break;
        const std::size_t from = below(text.size());
        const std::string piece = text.substr(from, below(200));
        text.insert(below(text.size() + 1), piece);
        break;
      }
      default: {  // swap two lines
        std::vector<std::string> lines = split_lines(text);
        if (lines.size() < 2) break;
        std::swap(lines[below(lines.size())], lines[below(lines.size())]);
        text = join_lines(lines);
        break;
      }
    }
  }

  static std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  static std::string join_lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
  }

  std::uint64_t state_;
};

std::string read_fixture(const std::string& relative) {
  std::ifstream in(content_dir() / "scenes" / relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// Each level's list holds ten copies of the level below, through an alias: 10^8 objects if
// nothing stopped it.
std::string alias_bomb() {
  std::string yaml = "templates:\n  L0: &l0 [{name: leaf, components: [LoadHolder]}]\n";
  for (int level = 1; level <= 8; ++level) {
    yaml += fmt::format("  L{}: &l{} [", level, level);
    for (int i = 0; i < 10; ++i) {
      yaml += fmt::format("{}{{name: n{}, children: *l{}}}", i ? ", " : "", i, level - 1);
    }
    yaml += "]\n";
  }
  return yaml + "objects: *l8\n";
}

// Big lists shared by alias among many components.
std::string list_bomb() {
  std::string yaml = "templates:\n  N: &n [" + repeat("1, ", 4000) + "1]\n  C: &c [";
  for (int i = 0; i < 200; ++i)
    yaml += fmt::format("{}{{LoadProbe: {{numbers: *n}}}}", i ? ", " : "");
  yaml += "]\nobjects:\n";
  for (int i = 0; i < 200; ++i) yaml += fmt::format("  - {{name: o{}, components: *c}}\n", i);
  return yaml;
}

std::string deep_children(int depth) {
  std::string yaml = "objects:\n";
  std::string indent = "  ";
  for (int i = 0; i < depth; ++i) {
    yaml += indent + "- name: n\n" + indent + "  children:\n";
    indent += "    ";
  }
  return yaml + indent + "- name: leaf\n";
}

class SceneLoadSurvives : public testing::Test {
 protected:
  void SetUp() override {
    register_test_components();
    rt.set_assets(std::make_unique<Assets>(content_dir()));
  }

  // Loads the text; it must come back with a scene or with a message.
  bool load(const std::string& yaml) {
    std::string error;
    auto scene = load_scene_text(rt, yaml, "Fuzz.yaml", content_dir(), "Fuzz", 0, error);
    EXPECT_TRUE(scene || !error.empty()) << "no scene and no message for:\n" << yaml;
    return scene != nullptr;
  }

  Runtime rt;
};

}  // namespace

TEST_F(SceneLoadSurvives, ThousandsOfMutationsOfTheFixtureScenes) {
  const std::vector<std::string> seeds = {
      read_fixture("Good.yaml"),
      read_fixture("BadRef.yaml"),
      read_fixture("fragments/Sounds.yaml"),
      read_fixture("templates/Star.yaml"),
      "objects:\n  - include: Sounds\n  - include: CycleA\n",
  };
  for (const std::string& s : seeds) ASSERT_FALSE(s.empty());
  Mutator m(20240611);
  int built = 0;
  for (int i = 0; i < 3000; ++i) {
    const std::string& seed = seeds[m.below(seeds.size())];
    if (load(m.mutate(seed))) ++built;
    if (HasFailure()) break;
  }
  // Many small mutations leave a valid scene: the mutations must not only test the parser.
  EXPECT_GT(built, 100);
}

TEST_F(SceneLoadSurvives, RandomBytes) {
  Mutator m(7);
  for (int i = 0; i < 500; ++i) {
    std::string bytes(m.below(300), '\0');
    for (char& c : bytes) c = static_cast<char>(m.below(256));
    load(bytes);
  }
}

TEST_F(SceneLoadSurvives, InputsBuiltToExhaustTheStackOrTheMemory) {
  const std::vector<std::string> hostile = {
      repeat("[", 100000),
      repeat("{a: ", 50000),
      "objects:\n" + repeat("- ", 20000) + "x\n",
      deep_children(200),
      // An anchor used inside itself: a list that contains itself.
      "objects: &o [{name: A, children: *o}]\n",
      alias_bomb(),
      list_bomb(),
      "objects:\n  - name: A\n    components:\n      - LoadProbe: {numbers: [" +
          repeat("1, ", 5000) + "1]}\n",
      "templates:\n  T: {name: T, children: [{template: T}]}\nobjects:\n  - template: T\n",
  };
  for (const std::string& yaml : hostile) EXPECT_FALSE(load(yaml)) << yaml.substr(0, 200);
  // A NUL inside a name only has to come back one way or the other.
  load(std::string("objects:\n  - name: A") + '\0' + "B\n");
}

TEST_F(SceneLoadSurvives, NestingUpToTheLimitStillLoads) {
  EXPECT_TRUE(load(deep_children(60)));
}
