/*
 * Tests how a Runtime loads scenes, runs component hooks, looks up objects, invokes operations and
 * reports errors. Scenes are built in code; probes append their calls to the vector behind
 * g_calls, and Recorder keeps the scene and error reports, so a test can compare whole sequences.
 * g_calls is global: the fixture points it at its own vector before each test and resets it
 * afterwards, and the KeepOnce test, which has no fixture, does the same by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Observer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/KeepOnce.h"
#include "tests/support/EngineErrors.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Records the order in which hooks run, across all objects.
std::vector<std::string>* g_calls = nullptr;

// Logs each hook and operation as a verb and the label. Without a log set, the calls do nothing
// but the optional failure.
struct Probe : Component {
  ENGINE_COMPONENT(Probe)
  std::string label;
  bool fail_on_create = false;
  // The names given here are the ones Runtime::invoke looks operations up by.
  static void describe(TypeBuilder<Probe>& t) {
    t.field("label", &Probe::label);
    t.op("Poke", &Probe::Poke);
    t.op("Pick", &Probe::Pick);
  }
  void on_create() override {
    if (g_calls) g_calls->push_back("create " + label);
    // The call is logged before the failure, so a creation that fails still leaves its "create"
    // entry.
    if (fail_on_create) fail("object \"{}\" not found", "Missing");
  }
  void on_step(float) override {
    if (g_calls) g_calls->push_back("step " + label);
  }
  void Poke() {
    if (g_calls) g_calls->push_back("poke " + label);
  }
  void Pick(int n) {
    if (g_calls) g_calls->push_back("pick " + label + " " + std::to_string(n));
  }
};

struct Recorder : Observer {
  std::vector<std::string> scenes;
  std::vector<std::string> errors;
  void on_scene_loaded(std::string_view name, int index) override {
    scenes.push_back(std::string(name) + "#" + std::to_string(index));
  }
  void on_error(std::string_view text) override { errors.emplace_back(text); }
};

// Adds a labelled probe; the label is set before its creation step runs.
Probe& add_probe(Object& o, std::string label) {
  auto made = Probe::static_type().create();
  static_cast<Probe&>(*made).label = std::move(label);
  // The pointer has been moved away by now, so the reference is taken from what attach returns.
  auto& p = static_cast<Probe&>(o.attach(std::move(made)));
  o.runtime().create_component(p);
  return p;
}

// Builds scenes in code: "A" and "B" hold a probe each; "Broken" cannot be built.
std::unique_ptr<Scene> build_scene(Runtime&, const std::string& name, int index, std::string& error) {
  if (name == "Broken") {
    // A null scene together with a filled error is how a builder says that it failed.
    error = "Broken.yaml:3:1: objects[0]: no such component \"Nope\"";
    return nullptr;
  }
  auto scene = std::make_unique<Scene>(name, index);
  Object& root = scene->create_object("Root " + name);
  // The probes here are only attached. Their creation is left to the scene load, which is what the
  // loading test observes.
  auto p = Probe::static_type().create();
  static_cast<Probe&>(*p).label = name;
  root.attach(std::move(p));
  Object& hidden = scene->create_object("Hidden", &root);
  hidden.set_active(false);
  auto h = Probe::static_type().create();
  static_cast<Probe&>(*h).label = name + "/hidden";
  hidden.attach(std::move(h));
  return scene;
}

class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls = &calls;
    rt.add_observer(&recorder);
    rt.set_build_order({"A", "B", "Broken"});
    rt.set_scene_builder(build_scene);
  }
  void TearDown() override { g_calls = nullptr; }

  // Members are destroyed in reverse order, so the runtime goes first and the observer it was
  // given outlives it. That is why recorder is never removed by hand.
  std::vector<std::string> calls;
  Recorder recorder;
  Runtime rt;
};

}  // namespace

TEST_F(RuntimeTest, LoadingRunsCreationInSceneOrderAndReportsTheScene) {
  ASSERT_TRUE(rt.load_scene_now("A"));
  EXPECT_EQ(rt.active_scene_name(), "A");
  EXPECT_EQ(rt.active_scene_index(), 0);
  EXPECT_EQ(recorder.scenes, (std::vector<std::string>{"A#0"}));
  // The inactive child is created on its first activation, not before.
  EXPECT_EQ(calls, (std::vector<std::string>{"create A"}));
  rt.find("Root A")->child(0).set_active(true);
  EXPECT_EQ(calls.back(), "create A/hidden");
}

TEST_F(RuntimeTest, SceneLoadsHappenAtTheEndOfTheFrame) {
  ASSERT_TRUE(rt.load_scene_now("A"));
  // The number is a position in the build order, so 1 is "B".
  rt.load_scene(1);
  EXPECT_EQ(rt.active_scene_name(), "A");
  rt.step_frame(kDt);
  EXPECT_EQ(rt.active_scene_name(), "B");
  EXPECT_EQ(rt.find("Root A"), nullptr);
  // A's probe still gets its step in the frame that loads B, and B's probe is created but not
  // stepped in that frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"create A", "step A", "create B"}));
}

TEST_F(RuntimeTest, UnknownOrUnbuildableScenesLeaveTheCurrentSceneInPlace) {
  ASSERT_TRUE(rt.load_scene_now("A"));
  rt.load_scene("Nowhere");
  // The build order has three entries, so 7 and -1 fall outside on either side.
  rt.load_scene(7);
  rt.load_scene(-1);
  rt.step_frame(kDt);
  EXPECT_EQ(rt.active_scene_name(), "A");
  // "Broken" is in the build order and so gets as far as the builder, which returns null. The old
  // scene may therefore be given up only once the new one has been built.
  rt.load_scene("Broken");
  rt.step_frame(kDt);
  EXPECT_EQ(rt.active_scene_name(), "A");
  EXPECT_NE(rt.find("Root A"), nullptr);
}

TEST_F(RuntimeTest, ObjectsKeptAcrossLoadsSurviveAndComeFirstInLookups) {
  ASSERT_TRUE(rt.load_scene_now("A"));
  Object& kept = rt.active_scene()->create_object("Music");
  Object& twin = rt.active_scene()->create_object("Music");
  kept.keep_across_loads();
  EXPECT_EQ(rt.find("Music"), &kept);
  rt.load_scene("B");
  rt.step_frame(kDt);
  EXPECT_EQ(rt.find("Music"), &kept);
  (void)twin;
}

TEST_F(RuntimeTest, FindIsExactCaseSensitiveAndSkipsInactiveObjects) {
  Scene& s = rt.create_empty_scene("S");
  Object& first = s.create_object("click_6");
  s.create_object("Click_6");
  Object& second = s.create_object("click_6");
  EXPECT_EQ(rt.find("click_6"), &first);
  // With the first match inactive, the lookup moves on to the next object of the same name.
  first.set_active(false);
  EXPECT_EQ(rt.find("click_6"), &second);
  EXPECT_EQ(rt.find("CLICK_6"), nullptr);
  // Where find returns null, require throws.
  EXPECT_THROW(rt.require("Nope"), EngineError);
}

TEST_F(RuntimeTest, AnEngineErrorInGameCodeIsOneLineAndTheGameGoesOn) {
  Scene& s = rt.create_empty_scene("Kitchen");
  Object& bowl = s.create_object("Bowl");
  add_probe(bowl, "bowl");
  Object& later = s.create_object("Later");
  auto& good = add_probe(later, "good");
  Object& broken = s.create_object("Broken");
  auto c = Probe::static_type().create();
  // This probe gets no label, which is why its entry in the expected calls below is "step " with
  // nothing after it.
  static_cast<Probe&>(*c).fail_on_create = true;
  broken.attach(std::move(c));
  const support::ExpectEngineError expected("object \"Missing\" not found");
  rt.create_components(broken);
  ASSERT_EQ(recorder.errors.size(), 1u);
  EXPECT_EQ(recorder.errors[0],
            "ERROR: scene \"Kitchen\", object \"Broken\", component Probe, create: object "
            "\"Missing\" not found");
  // Drops the "create" entries, so that only the next frame is compared.
  calls.clear();
  rt.step_frame(kDt);
  // The failed creation stops neither the other objects nor the broken probe itself from being
  // stepped.
  EXPECT_EQ(calls, (std::vector<std::string>{"step bowl", "step good", "step "}));
  (void)good;
}

TEST_F(RuntimeTest, OperationsAreInvokedByNameWithTheirArgument) {
  Scene& s = rt.create_empty_scene("S");
  auto& p = add_probe(s.create_object("O"), "o");
  EXPECT_TRUE(rt.invoke(p, "Poke", 0, "button"));
  EXPECT_TRUE(rt.invoke(p, "Pick", 3, "button"));
  const support::ExpectEngineError expected("Probe has no operation \"Nope\"");
  // An unknown name returns false and is reported once. The report starts with the caller's word
  // and the operation, "button Nope".
  EXPECT_FALSE(rt.invoke(p, "Nope", 0, "button"));
  EXPECT_EQ(calls, (std::vector<std::string>{"create o", "poke o", "pick o 3"}));
  ASSERT_EQ(recorder.errors.size(), 1u);
  EXPECT_NE(recorder.errors[0].find("button Nope: Probe has no operation \"Nope\""),
            std::string::npos);
}

TEST_F(RuntimeTest, RemovedComponentsStopAtOnceAndGoAtTheEndOfTheFrame) {
  Scene& s = rt.create_empty_scene("S");
  Object& o = s.create_object("O");
  auto& p = add_probe(o, "o");
  Ref<Probe> ref(p);
  o.remove(p);
  EXPECT_EQ(o.get<Probe>(), nullptr);
  // The object no longer finds the component, but it stays alive until the end of the frame, so
  // references held by running code do not dangle.
  EXPECT_TRUE(ref.valid());
  rt.step_frame(kDt);
  EXPECT_FALSE(ref.valid());
  // There is no "step o", although the component still existed when the frame began.
  EXPECT_EQ(calls, (std::vector<std::string>{"create o"}));
}

TEST_F(RuntimeTest, LongFramesAreCapped) {
  rt.create_empty_scene("S");
  rt.step_frame(5.0f);
  // Time starts at 0, so after one oversized frame it equals the cap and not 5 s.
  EXPECT_FLOAT_EQ(static_cast<float>(rt.time_sec()), rt.max_frame_sec());
}

TEST_F(RuntimeTest, OnlyHttpsAddressesAreOpened) {
  struct Urls : Observer {
    std::vector<std::string> seen;
    void on_url(std::string_view u) override { seen.emplace_back(u); }
  } urls;
  rt.add_observer(&urls);
  rt.open_url("https://example.com/privacy");
  rt.open_url("http://example.com");
  rt.open_url("https://example.com/a b");
  rt.open_url("https://example.com/$(reboot)`x`");
  rt.open_url("file:///etc/passwd");
  // The others are dropped for a scheme other than https, or for characters such as a space, "$",
  // parentheses or backquotes.
  EXPECT_EQ(urls.seen, (std::vector<std::string>{"https://example.com/privacy"}));
  // The fixture's runtime outlives this local observer, so it has to be removed before the test
  // returns.
  rt.remove_observer(&urls);
}

TEST(KeepOnceTest, ASceneVisitedAgainDropsItsSecondCopyOfAKeptObject) {
  std::vector<std::string> calls;
  g_calls = &calls;
  Runtime rt;
  rt.set_build_order({"Title", "Other"});
  rt.set_scene_builder([](Runtime&, const std::string& name, int index, std::string&) {
    auto scene = std::make_unique<Scene>(name, index);
    if (name == "Title") {
      Object& music = scene->create_object("BGS");
      // KeepOnce sits on every copy of "BGS", and each build of "Title" makes a new one.
      music.attach(KeepOnce::static_type().create());
      auto probe = Probe::static_type().create();
      static_cast<Probe&>(*probe).label = "music";
      music.attach(std::move(probe));
    }
    return scene;
  });
  ASSERT_TRUE(rt.load_scene_now("Title"));
  rt.find("BGS")->keep_across_loads();
  // Leaves "Title", comes back, then loads it on top of itself, so two more copies are built while
  // the kept one lives on.
  for (const char* next : {"Other", "Title", "Title"}) {
    rt.load_scene(next);
    rt.step_frame(kDt);
  }
  EXPECT_EQ(rt.persistent_scene().roots().size(), 1u);
  EXPECT_EQ(rt.active_scene()->find("BGS"), nullptr);
  // Only the first copy was ever created.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "create music"), 1);
  // The vector is local to this test, so the global must not go on pointing at it.
  g_calls = nullptr;
}
