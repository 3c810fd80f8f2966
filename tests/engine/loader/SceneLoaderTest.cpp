/*
 * Loads the fixture scene Good from disk and checks the objects, field values, references,
 * template copies and shared assets that come out. Each test has a fresh runtime with a catalogue
 * over the fixture folder; load() builds a scene detached from that runtime, and at() finds
 * objects in it by path. Two tests let the runtime build and install scenes itself, to see when
 * creation steps run and what a failed load leaves behind. The rest cover missing files, scene
 * names and an empty text. The expected values mirror the fixture YAML, so the two must change
 * together.
 */
#include "engine/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/Assets.h"
#include "engine/particles/ParticlePreset.h"
#include "engine/runtime/Runtime.h"
#include "tests/engine/loader/LoaderTestComponents.h"

using namespace engine;
using namespace loader_test;

namespace {

class SceneLoad : public testing::Test {
 protected:
  void SetUp() override {
    register_test_components();
    rt.set_assets(std::make_unique<Assets>(content_dir()));
  }

  // The caller owns the scene, which is not installed in the runtime. A failed load is reported
  // here with its message, but the caller still has to assert the result before using it. The 3 is
  // the build index that the tree test reads back.
  std::unique_ptr<Scene> load(const std::string& name) {
    auto scene = load_scene_file(rt, content_dir(), name, 3, error);
    // EXPECT and not ASSERT, because GoogleTest's fatal assertions need a function that returns
    // void.
    EXPECT_TRUE(scene) << error;
    return scene;
  }

  // A missing path is recorded as a failure, and the first root is returned in its place, so the
  // caller still gets a valid reference and the test can run on. This needs a scene with at least
  // one root.
  Object& at(const Scene& scene, std::string_view path) {
    Object* o = scene.find_path(path);
    if (!o) ADD_FAILURE() << "no object at " << path;
    return o ? *o : *scene.roots().front();
  }

  Runtime rt;
  std::string error;
};

// One check per axis, so a failure shows which one differs.
void expect_vec(Vec3 actual, Vec3 expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.z, expected.z);
}

}  // namespace

TEST_F(SceneLoad, BuildsTheObjectTreeInFileOrderWithFragmentsWhereTheyAreIncluded) {
  auto scene = load("Good");
  ASSERT_TRUE(scene);
  EXPECT_EQ(scene->name(), "Good");
  EXPECT_EQ(scene->build_index(), 3);
  std::vector<std::string> roots;
  for (const auto& r : scene->roots()) roots.push_back(r->name());
  // The fragment's Sounds object stands between Bowl and Shelf, not at the end, so including a
  // fragment keeps the order of the file.
  EXPECT_EQ(roots, (std::vector<std::string>{"Bowl", "Sounds", "Shelf", "Forward", "Late"}));
  // Voices is included inside Sounds' children, two fragments deep.
  EXPECT_TRUE(scene->find_path("Sounds/Praise"));
  std::vector<std::string> shelf;
  for (const auto& c : at(*scene, "Shelf").children()) shelf.push_back(c->name());
  EXPECT_EQ(shelf, (std::vector<std::string>{"Jar 1", "Jar 2", "Star"}));
}

TEST_F(SceneLoad, ReadsTransformsWithTwoNumbersMeaningFlatAndOneRotationAboutZ) {
  auto scene = load("Good");
  ASSERT_TRUE(scene);
  const Object& bowl = at(*scene, "Bowl");
  expect_vec(bowl.local_position(), {1, 2, 0});
  expect_vec(bowl.local_euler_angles(), {0, 0, 30});
  // The missing third number becomes 1 here, where a position takes 0: a scale of 0 would collapse
  // the z axis.
  expect_vec(bowl.local_scale(), {2, 3, 1});
  const Object& layer0 = at(*scene, "Bowl/Layer0");
  EXPECT_FALSE(layer0.active_self());
  expect_vec(layer0.local_position(), {0, 0.5f, -1});
  expect_vec(layer0.local_euler_angles(), {10, 20, 30});
  expect_vec(layer0.local_scale(), {1, 1, 2});
  const Object& layer1 = at(*scene, "Bowl/Layer1");
  EXPECT_TRUE(layer1.active_self());
  expect_vec(layer1.local_scale(), {1, 1, 1});
}

TEST_F(SceneLoad, SetsFieldsOfEveryKind) {
  auto scene = load("Good");
  ASSERT_TRUE(scene);
  const Object& bowl = at(*scene, "Bowl");
  const auto& p = bowl.require<LoadProbe>();
  // The enabled state is not among the fields that LoadProbe describes, yet the scene data can set
  // it.
  EXPECT_FALSE(p.enabled());
  EXPECT_TRUE(p.flag);
  EXPECT_EQ(p.count, -3);
  EXPECT_FLOAT_EQ(p.speed, 2.5f);
  EXPECT_EQ(p.label, "Hello, world");
  EXPECT_EQ(p.size, (Vec2{4, 5}));
  EXPECT_EQ(p.offset, (Vec3{1, 2, 3}));
  EXPECT_FLOAT_EQ(p.tint.r, 1.0f);
  EXPECT_FLOAT_EQ(p.tint.g, 0.0f);
  // The alpha is the byte 128 over 255, about 0.502, so a plain 0.5 would not pass.
  EXPECT_FLOAT_EQ(p.tint.a, 128.0f / 255.0f);
  EXPECT_EQ(p.mood, Mood::Happy);
  EXPECT_EQ(p.sprite.name, "bowl_front");
  EXPECT_EQ(p.sound.name, "pour");
  // Data replaces a list's defaults entirely.
  EXPECT_EQ(p.numbers.items(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(p.moods.items(), (std::vector<Mood>{Mood::Calm, Mood::Cross}));
  // Stops the test on a wrong size, since the next lines index the list.
  ASSERT_EQ(p.tints.size(), 2);
  EXPECT_EQ(p.tints[0], (Color{0, 0.5f, 1, 1}));
  EXPECT_EQ(p.tints[1], (Color{0, 1, 0, 1}));
  // A component written by type alone keeps its defaults.
  EXPECT_EQ(bowl.require<LoadHolder>().count, 0);
}

TEST_F(SceneLoad, ResolvesReferencesOnceTheWholeSceneIsBuilt) {
  auto scene = load("Good");
  ASSERT_TRUE(scene);
  const auto& p = at(*scene, "Bowl").require<LoadProbe>();
  // Addresses are compared, so an equal object elsewhere would not do.
  EXPECT_EQ(p.target.get(), &at(*scene, "Bowl/Layer1"));
  // Pointing forward, at a template's copy, with the kind taken from the field.
  EXPECT_EQ(p.holder.get(), at(*scene, "Shelf/Jar 2").get<LoadHolder>());
  // The probe refers to itself. A field for any component cannot supply the kind, so the data has
  // to name it.
  EXPECT_EQ(p.any.get(), &p);
  ASSERT_EQ(p.items.size(), 4);
  EXPECT_EQ(p.items[0].get(), &at(*scene, "Bowl/Layer0"));
  EXPECT_EQ(p.items[1].get(), &at(*scene, "Bowl/Layer1"));
  // An unset entry keeps its place in the list; dropping it would move Shelf from index 3 to 2.
  EXPECT_FALSE(p.items[2].is_set());
  EXPECT_EQ(p.items[3].get(), &at(*scene, "Shelf"));
  // Late is a later root than Forward, so a lookup made while Forward was being built would find
  // nothing.
  EXPECT_EQ(at(*scene, "Forward").require<LoadProbe>().target.get(), &at(*scene, "Late"));
  // From inside a fragment to an object of the scene that includes it.
  EXPECT_EQ(at(*scene, "Sounds/Praise").require<LoadProbe>().target.get(), &at(*scene, "Bowl"));
}

TEST_F(SceneLoad, TemplateInstancesGetTheirOwnCopiesAndOverrides) {
  auto scene = load("Good");
  ASSERT_TRUE(scene);
  const Object& jar1 = at(*scene, "Shelf/Jar 1");
  const Object& jar2 = at(*scene, "Shelf/Jar 2");
  expect_vec(jar1.local_position(), {-1, 0, 0});
  // If the instances shared components, the jars could not hold 2 and 5, nor their lids 7 and 9.
  EXPECT_EQ(jar1.require<LoadHolder>().count, 2);
  EXPECT_EQ(at(*scene, "Shelf/Jar 1/Lid").require<LoadHolder>().count, 7);
  EXPECT_EQ(jar2.require<LoadHolder>().count, 5);
  EXPECT_EQ(at(*scene, "Shelf/Jar 2/Lid").require<LoadHolder>().count, 9);
  // Relative references in a template point into each instance, not into the first one.
  for (const Object* jar : {&jar1, &jar2}) {
    // Children are taken by index here, so the order in the template matters.
    const Object& label = jar->child(1);
    const auto& probe = label.require<LoadProbe>();
    EXPECT_EQ(probe.target.get(), &label);
    EXPECT_EQ(probe.holder.get(), jar->child(0).get<LoadHolder>());
  }
  // A template from the templates folder, named after its file.
  const Object& star = at(*scene, "Shelf/Star");
  EXPECT_EQ(star.require<LoadProbe>().target.get(), &at(*scene, "Shelf/Star/Glow"));
}

TEST_F(SceneLoad, ResolvesClipsAndParticlePresetsThroughTheAssetCatalogue) {
  auto scene = load("Good");
  ASSERT_TRUE(scene);
  const auto& p = at(*scene, "Bowl").require<LoadProbe>();
  // Fatal, because the checks below read through the pointer.
  ASSERT_TRUE(p.clip.clip);
  EXPECT_EQ(p.clip.name, "wobble");
  EXPECT_TRUE(p.clip.clip->loop);
  ASSERT_TRUE(p.particles.preset);
  EXPECT_EQ(p.particles.preset->burst, 12);
  // The star names the same preset: one shared copy.
  EXPECT_EQ(at(*scene, "Shelf/Star").require<LoadProbe>().particles.preset, p.particles.preset);
}

TEST_F(SceneLoad, RunsNoCreationStepUntilTheRuntimeInstallsTheScene) {
  rt.set_build_order({"Good"});
  rt.set_scene_builder(make_scene_builder(content_dir()));
  auto detached = load("Good");
  ASSERT_TRUE(detached);
  EXPECT_EQ(at(*detached, "Forward").require<LoadProbe>().created, 0);
  // Builds a second scene from the same file through the builder and installs it before returning.
  // The detached one is not involved.
  ASSERT_TRUE(rt.load_scene_now("Good"));
  Scene* installed = rt.active_scene();
  ASSERT_TRUE(installed);
  EXPECT_EQ(at(*installed, "Forward").require<LoadProbe>().created, 1);
}

TEST_F(SceneLoad, AFailedLoadKeepsTheCurrentSceneAndFreesEverythingItBuilt) {
  rt.set_build_order({"Good", "BadRef"});
  rt.set_scene_builder(make_scene_builder(content_dir()));
  ASSERT_TRUE(rt.load_scene_now("Good"));
  Scene* before = rt.active_scene();
  // Taken with Good installed, so its own probes are included and the number to come back to is
  // not zero.
  const int alive = LiveCount::alive;
  // BadRef builds all its objects and components, then fails on its last reference.
  EXPECT_FALSE(rt.load_scene_now("BadRef"));
  // The same address shows that the scene was kept and not built again.
  EXPECT_EQ(rt.active_scene(), before);
  EXPECT_EQ(rt.active_scene_name(), "Good");
  EXPECT_TRUE(rt.find("Bowl"));
  // A probe left over from BadRef would raise the count, and one lost from Good would lower it.
  EXPECT_EQ(LiveCount::alive, alive);
}

TEST_F(SceneLoad, AMissingSceneFileIsOneMessageNamingTheFile) {
  EXPECT_FALSE(load_scene_file(rt, content_dir(), "Nowhere", 0, error));
  EXPECT_NE(error.find("scenes/Nowhere.yaml: cannot read the scene file: no such file"),
            std::string::npos)
      << error;
}

TEST_F(SceneLoad, RefusesSceneNamesThatReachOutsideTheScenesFolder) {
  // The form of the name decides, not whether a file is there: fragments/Sounds does exist under
  // the scenes folder but is refused for its slash.
  for (const char* name : {"../Good", "fragments/Sounds", "/etc/passwd", ".hidden", ""}) {
    EXPECT_FALSE(load_scene_file(rt, content_dir(), name, 0, error)) << name;
    EXPECT_NE(error.find("is not a scene name"), std::string::npos) << error;
  }
}

TEST_F(SceneLoad, SceneNamesMayHoldSpacesAndDots) {
  // The scene takes its name from the "0.Main Menu" argument, not from the label x.yaml.
  auto scene =
      load_scene_text(rt, "objects: [{name: A}]", "x.yaml", content_dir(), "0.Main Menu", 0, error);
  ASSERT_TRUE(scene) << error;
  EXPECT_EQ(scene->name(), "0.Main Menu");
  EXPECT_TRUE(is_safe_asset_name("0.Main Menu"));
}

TEST_F(SceneLoad, AnEmptyFileIsAnEmptyScene) {
  // A text with only a comment parses to an empty YAML document, which must count as no objects
  // and not as a value of the wrong type.
  auto scene = load_scene_text(rt, "# nothing yet\n", "x.yaml", content_dir(), "Empty", 0, error);
  ASSERT_TRUE(scene) << error;
  EXPECT_TRUE(scene->roots().empty());
}
