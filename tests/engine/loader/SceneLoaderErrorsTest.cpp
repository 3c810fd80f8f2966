// Bad scene data: every fault is one line naming the file, line and column (1-based) where it
// was written, the path of the value in the scene, and the cause.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/runtime/BuiltinComponents.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneLoader.h"
#include "tests/engine/loader/LoaderTestComponents.h"

using namespace engine;
using namespace loader_test;

namespace {

// One row of the table: the text to load and the parts of the message it must bring. The members
// are plain pointers without defaults, so a row has to fill all five with string literals; the
// test builds strings from them and reads the first character of the path, so a null would crash
// it.
struct BadScene {
  // Also becomes the last part of the test's name, so it has to be unique in the table and hold
  // only letters, digits and underscores; gtest refuses other names when it registers the tests.
  const char* name;
  const char* yaml;
  // "Bad.yaml:5:19", or the end of a fragment's path with its line and column.
  const char* location;
  // Steps from the top of the scene down to the value. An object is shown by its name, or by its
  // index when it has none, as in objects[0]. Indexes count from 0 while lines and columns count
  // from 1, so moods[1] is the second entry. Empty when the fault belongs to the file as a whole;
  // the message then has no path part.
  const char* path;
  // The start of the cause.
  const char* cause;
};

// Test listings show the case by name, not its bytes.
[[maybe_unused]] void PrintTo(const BadScene& c, std::ostream* out) {
  *out << c.name;
}

// Most cases put one field on line 5, under a probe on the object Bowl:
//   objects:
//     - name: Bowl
//       components:
//         - LoadProbe:
//             <field>: <value>      <- the value starts at column 11 + len("<field>: ")
#define PROBE_FIELD(text) \
  "objects:\n  - name: Bowl\n    components:\n      - LoadProbe:\n          " text "\n"

// A location is mostly the value's: "count: " has 7 characters, so its value is at column 11 + 7 =
// 18, and in "moods: [calm, hapy]" the bad entry is at 25. A fault in a key, such as "cuont",
// points at the key, column 11. The unquoted colour does too, because YAML reads " #ff0000" as a
// comment and the field is left without a value. A cause that ends in "(" or ": " leaves the rest
// of the message unchecked. Reindenting a scene moves its expected column.
const BadScene kBadScenes[] = {
    {"missing_reference", PROBE_FIELD("target: Bowl/Layer9"), "Bad.yaml:5:19",
     "objects[Bowl].components[LoadProbe].target",
     "no object at path \"Bowl/Layer9\" (\"Bowl\" has no child \"Layer9\")"},
    {"wrong_type", PROBE_FIELD("count: [1, 2]"), "Bad.yaml:5:18",
     "objects[Bowl].components[LoadProbe].count", "expected an integer, got a list"},
    {"unknown_field", PROBE_FIELD("cuont: 1"), "Bad.yaml:5:11",
     "objects[Bowl].components[LoadProbe].cuont",
     "LoadProbe has no field \"cuont\" (did you mean \"count\"?)"},
    {"unknown_component_type", "objects:\n  - name: Bowl\n    components:\n      - LoadProbb: {}\n",
     "Bad.yaml:4:9", "objects[Bowl].components[LoadProbb]",
     "unknown component type \"LoadProbb\" (did you mean \"LoadProbe\"?)"},
    {"bad_number", PROBE_FIELD("speed: 1.5.5"), "Bad.yaml:5:18",
     "objects[Bowl].components[LoadProbe].speed", "expected a number, got \"1.5.5\""},
    {"not_a_number", PROBE_FIELD("speed: nan"), "Bad.yaml:5:18",
     "objects[Bowl].components[LoadProbe].speed", "expected a number, got \"nan\""},
    {"number_past_float", PROBE_FIELD("speed: 1e39"), "Bad.yaml:5:18",
     "objects[Bowl].components[LoadProbe].speed", "the number 1e39 is too large"},
    {"integer_overflow", PROBE_FIELD("count: 99999999999"), "Bad.yaml:5:18",
     "objects[Bowl].components[LoadProbe].count",
     "the number 99999999999 is out of range for an integer"},
    {"fraction_for_an_integer", PROBE_FIELD("count: 2.5"), "Bad.yaml:5:18",
     "objects[Bowl].components[LoadProbe].count", "expected a whole number, got \"2.5\""},
    {"list_short_of_its_slots", PROBE_FIELD("seasons: [bud, sun, leaf]"), "Bad.yaml:5:20",
     "objects[Bowl].components[LoadProbe].seasons",
     "the list has 3 entries; it needs one for each of spring, summer, autumn, winter, in that "
     "order"},
    {"unknown_enum_name", PROBE_FIELD("mood: grumpy"), "Bad.yaml:5:17",
     "objects[Bowl].components[LoadProbe].mood",
     "unknown value \"grumpy\" (expected one of: calm, happy, cross)"},
    {"enum_in_a_list", PROBE_FIELD("moods: [calm, hapy]"), "Bad.yaml:5:25",
     "objects[Bowl].components[LoadProbe].moods[1]",
     "unknown value \"hapy\" (did you mean \"happy\"?)"},
    {"unquoted_colour", PROBE_FIELD("tint: #ff0000"), "Bad.yaml:5:11",
     "objects[Bowl].components[LoadProbe].tint", "expected a colour; write \"#rrggbb\" in quotes"},
    {"colour_channel_out_of_range", PROBE_FIELD("tint: [1, 2, 0]"), "Bad.yaml:5:21",
     "objects[Bowl].components[LoadProbe].tint", "a colour channel is between 0 and 1"},
    {"vector_of_one_number", PROBE_FIELD("offset: [1]"), "Bad.yaml:5:19",
     "objects[Bowl].components[LoadProbe].offset", "expected [x, y] or [x, y, z], got a list"},
    {"field_given_twice", PROBE_FIELD("count: 1\n          count: 2"), "Bad.yaml:6:11",
     "objects[Bowl].components[LoadProbe]", "\"count\" is given twice"},
    {"duplicate_object_path",
     "objects:\n  - name: Twin\n  - name: Twin\n  - name: Bowl\n    components:\n"
     "      - LoadProbe:\n          target: Twin\n",
     "Bad.yaml:7:19", "objects[Bowl].components[LoadProbe].target",
     "2 objects have the path \"Twin\"; a reference needs it to be unique"},
    {"missing_component_on_target", PROBE_FIELD("holder: {object: Bowl}"), "Bad.yaml:5:19",
     "objects[Bowl].components[LoadProbe].holder", "object \"Bowl\" has no LoadHolder"},
    {"component_of_the_wrong_kind", PROBE_FIELD("base: {object: Bowl, component: LoadProbe}"),
     "Bad.yaml:5:17", "objects[Bowl].components[LoadProbe].base",
     "the LoadProbe on \"Bowl\" does not fit this field, which takes a LoadBase"},
    {"any_component_without_a_kind", PROBE_FIELD("any: Bowl"), "Bad.yaml:5:16",
     "objects[Bowl].components[LoadProbe].any", "this field takes a component of any kind"},
    {"relative_path_above_the_scene", PROBE_FIELD("target: ../.."), "Bad.yaml:5:19",
     "objects[Bowl].components[LoadProbe].target", "\"../..\" goes above the top of the scene"},
    {"missing_clip", PROBE_FIELD("clip: nowhere"), "Bad.yaml:5:17",
     "objects[Bowl].components[LoadProbe].clip", "no clip \"nowhere\" ("},
    {"malformed_clip", PROBE_FIELD("clip: broken"), "Bad.yaml:5:17",
     "objects[Bowl].components[LoadProbe].clip", "clip \"broken\": "},
    {"asset_name_outside_the_content", PROBE_FIELD("particles: ../sparkle"), "Bad.yaml:5:22",
     "objects[Bowl].components[LoadProbe].particles",
     "particle preset \"../sparkle\" is not an asset name"},
    {"unknown_object_key", "objects:\n  - name: Bowl\n    positon: [1, 2]\n", "Bad.yaml:3:5",
     "objects[Bowl].positon", "unknown key \"positon\" in an object"},
    {"slash_in_an_object_name", "objects:\n  - name: A/B\n", "Bad.yaml:2:11", "objects[A/B].name",
     "an object name cannot hold '/'"},
    {"object_without_a_name", "objects:\n  - active: true\n", "Bad.yaml:2:5", "objects[0]",
     "the object has no name"},
    {"object_that_is_not_a_map", "objects:\n  - Bowl\n", "Bad.yaml:2:5", "objects[0]",
     "expected an object (a map with a name), got \"Bowl\""},
    {"unknown_top_level_key", "object:\n  - name: A\n", "Bad.yaml:1:1", "",
     "unknown key \"object\" in a scene file"},
    {"missing_include", "objects:\n  - include: Nowhere\n", "Bad.yaml:2:14",
     "objects[include Nowhere]", "no fragment \"Nowhere\" ("},
    {"include_outside_the_fragments", "objects:\n  - include: ../Good\n", "Bad.yaml:2:14",
     "objects[include ../Good]", "\"../Good\" is not a fragment name"},
    {"include_cycle", "objects:\n  - include: CycleA\n", "fragments/CycleB.yaml:3:14",
     "objects[include CycleA].objects[include CycleB].objects[include CycleA]",
     "include cycle: CycleA -> CycleB -> CycleA"},
    {"syntax_error_in_a_fragment", "objects:\n  - include: Broken\n", "fragments/Broken.yaml:3:1",
     "objects[include Broken]", "YAML syntax error: end of sequence flow not found"},
    {"syntax_error", "objects: [{name: A}\n", "Bad.yaml:2:1", "",
     "YAML syntax error: end of sequence flow not found"},
    {"missing_template", "objects:\n  - template: Nope\n", "Bad.yaml:2:15", "objects[Nope]",
     "no template \"Nope\" in this file's templates, nor a template file ("},
    {"template_cycle",
     "templates:\n  A: {template: B}\n  B: {template: A}\nobjects:\n  - template: A\n",
     "Bad.yaml:3:17", "objects[A].template[A].template[B]", "template cycle: A -> B -> A"},
    {"override_of_a_missing_child",
     "templates:\n  Jar: {children: [{name: Lid, components: [LoadHolder]}]}\nobjects:\n"
     "  - template: Jar\n    set:\n      Lid2/LoadHolder: {count: 1}\n",
     "Bad.yaml:6:7", "objects[Jar].set[Lid2/LoadHolder]",
     "no object at path \"Lid2\" in the instance"},
    {"set_without_a_template", "objects:\n  - name: A\n    set: {}\n", "Bad.yaml:3:5",
     "objects[A].set", "\"set\" overrides a template's fields"},
    // An action names an operation of its target: a misspelt one fails the load, where it was
    // written, not the press.
    {"press_button_action_misspelt",
     "objects:\n  - name: Pop\n    components:\n      - AudioSource: {}\n      - PressButton:\n"
     "          target: {object: Pop, component: AudioSource}\n          press_down_action: paly\n",
     "Bad.yaml:7:30", "objects[Pop].components[PressButton].press_down_action",
     "AudioSource on \"Pop\" has no operation \"paly\" (did you mean \"play\"?)"},
    {"button_action_misspelt_in_its_list",
     "objects:\n  - name: Pop\n    components:\n      - AudioSource: {}\n      - Button:\n"
     "          on_click_targets: [{object: Pop, component: AudioSource}, "
     "{object: Pop, component: AudioSource}]\n          on_click_ops: [play, stpo]\n",
     "Bad.yaml:7:32", "objects[Pop].components[Button].on_click_ops[1]",
     "AudioSource on \"Pop\" has no operation \"stpo\" (did you mean \"stop\"?)"},
    {"action_on_a_component_without_operations",
     "objects:\n  - name: Pop\n    components:\n      - LoadHolder: {}\n      - PressButton:\n"
     "          target: {object: Pop, component: LoadHolder}\n          press_down_action: Go\n",
     "Bad.yaml:7:30", "objects[Pop].components[PressButton].press_down_action",
     "LoadHolder on \"Pop\" has no operations to call, so not \"Go\""},
};

#undef PROBE_FIELD

// gtest builds a new fixture object for each row, so the rows share no runtime and can run alone
// or in any order.
class SceneLoadFails : public testing::TestWithParam<BadScene> {
 protected:
  // Runs before each row, so in one process the registrations are repeated many times and have to
  // put up with that.
  void SetUp() override {
    // The scenes name their component types as text, so the types must be registered before the
    // load. Otherwise a row about a field or an action would fail earlier, with an unknown
    // component type, and never reach the fault it is there for.
    register_builtin_components();
    register_test_components();
    // The same directory is passed to the loader below, so assets and fragments come from one
    // fixture tree. The rows for clips and particle presets depend on it. The runtime takes over
    // the Assets object.
    rt.set_assets(std::make_unique<Assets>(content_dir()));
  }
  // Declared here and not in the test body, so that SetUp can equip it before the load.
  Runtime rt;
};

}  // namespace

// Joins the row's parts into "location: path: cause" and looks for that in the error. The slash
// row gives: Bad.yaml:2:11: objects[A/B].name: an object name cannot hold '/'.
TEST_P(SceneLoadFails, WithOneMessageNamingFileLineColumnPathAndCause) {
  const BadScene& c = GetParam();
  std::string error;
  // The text comes from the row, not from disk; "Bad.yaml" is the name the messages show for it,
  // so the locations in the table have to use the same one.
  auto scene = load_scene_text(rt, c.yaml, "Bad.yaml", content_dir(), "Bad", 0, error);
  // Not an ASSERT: if the scene loads after all, the checks below still run and print what the
  // error held.
  EXPECT_FALSE(scene);
  // The colon closes the column number. Without it, an expected 5:1 would also be found in a
  // message that says 5:19.
  const std::string where = std::string(c.location) + ": ";
  // An empty path drops its separator as well, so the unknown top-level key gives "Bad.yaml:1:1:
  // unknown key ..." and not two colons in a row.
  const std::string expected =
      where + (*c.path ? std::string(c.path) + ": " : std::string()) + c.cause;
  // A search and not a comparison, for two reasons: a fault in a fragment has the content
  // directory in front of the location, as with fragments/CycleB.yaml:3:14, and the cause is only
  // the start of the real one.
  EXPECT_NE(error.find(expected), std::string::npos)
      << "  error: " << error << "\n  wanted: " << expected;
  // A message starts with the file it names; a fragment's file is under content_dir.
  EXPECT_TRUE(error.starts_with(c.location) || error.starts_with(content_dir().string())) << error;
  // Covers the part of the message that the search leaves open, such as the details after "clip
  // \"broken\": ". A newline at the very end fails too.
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// Makes one test of each row, so a new row in the table needs no other change. The full name reads
// BadScene/SceneLoadFails.<test>/missing_reference, which a test filter can pick out.
INSTANTIATE_TEST_SUITE_P(BadScene, SceneLoadFails, testing::ValuesIn(kBadScenes),
                         [](const testing::TestParamInfo<BadScene>& param) {
                           // By default gtest would number the rows, and inserting one would
                           // rename all those after it.
                           return std::string(param.param.name);
                         });
