/*
 * Tests the trace from three sides: the JSON helpers on their own, a Trace attached to a Runtime,
 * and run_replay from script to exit code. The Replay fixture writes a script into a temporary
 * folder, plays it against a game of one scene and reads the trace file back, so a test can
 * compare the exit code with the last line. Lines are compared as raw text where key order and
 * number format matter, and parsed with yaml-cpp where only the values do.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "engine/prefs/FilePreferences.h"
#include "engine/replay/Replay.h"
#include "engine/replay/Trace.h"
#include "engine/runtime/Runtime.h"
#include "tests/support/EngineErrors.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

TEST(TraceJson, StringsAreEscapedSoEveryLineIsValidJson) {
  struct Case {
    std::string text;
    std::string json;
  };
  const std::vector<Case> cases{
      {"plain", R"("plain")"},
      {"say \"hi\"", R"("say \"hi\"")"},
      {"back\\slash", R"("back\\slash")"},
      {"a\nb\tc\rd", R"("a\nb\tc\rd")"},
      {"\b\f", R"("\b\f")"},
      {std::string("nul\0bell\x07", 9), R"("nul\u0000bell\u0007")"},
      {"\x1f\x7f", R"("\u001f\u007f")"},
      {"ünï 🍦", "\"ünï 🍦\""},           // UTF-8 passes through
      {"\xe2\x80\xa8", R"("\u2028")"},  // a line separator would split a line for some tools
      {"bad \xff byte", R"("bad \ufffd byte")"},
      {"cut \xc3", R"("cut \ufffd")"},                        // a sequence cut short
      {"\xc0\xaf", R"("\ufffd\ufffd")"},                      // an overlong '/'
      {"\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},            // a lone surrogate
      {"\xf4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},  // past U+10FFFF
  };
  for (const Case& c : cases) EXPECT_EQ(json_quote(c.text), c.json) << c.json;
}

TEST(TraceJson, ALineReadsBackAsTheSameValues) {
  TraceEvent e{1.25, 75, "pref", {{"key", std::string("Panel \"(1)\"\n\\ 🍦\x01")}, {"value", -3}}};
  const std::string line = to_json_line(e);
  // A trace is read line by line, so the line break inside the key must leave here as an escape.
  EXPECT_EQ(line.find('\n'), std::string::npos);
  // JSON is YAML's flow style, so yaml-cpp reads it back.
  const YAML::Node node = YAML::Load(line);
  EXPECT_DOUBLE_EQ(node["t"].as<double>(), 1.25);
  EXPECT_EQ(node["frame"].as<int>(), 75);
  EXPECT_EQ(node["ev"].as<std::string>(), "pref");
  EXPECT_EQ(node["key"].as<std::string>(), e.text("key"));
  EXPECT_EQ(node["value"].as<int>(), -3);
  // Searching backwards from position 0 can match only at the start, so this is a prefix check. It
  // fixes the key order: time, frame, event name, then the event's own fields.
  EXPECT_EQ(line.rfind(R"({"t":1.25,"frame":75,"ev":"pref","key":)", 0), 0u) << line;
}

TEST(Trace, RecordsWhatTheRuntimeReportsWithTimeAndFrame) {
  Runtime rt;
  std::ostringstream out;
  {
    // The inner scope ends the trace before the output is read, while the runtime and the stream
    // outlive it.
    Trace trace(rt, &out, true);
    rt.create_empty_scene("Test");
    // One step first, so that the events below carry frame 1 and a time other than zero.
    rt.step_frame(1.0f / 60.0f);
    rt.prefs().set_int("Music", 1);
    rt.notify([](Observer& o) { o.on_sound("Pour"); });
    // An empty second argument leaves the "network" key out of the line; the next call shows it
    // filled.
    rt.notify([](Observer& o) { o.on_ad("show_interstitial", ""); });
    rt.notify([](Observer& o) { o.on_ad("show_rewarded", "house"); });
    rt.open_url("https://example.com/privacy");
    // An engine error that is not declared fails the test, so the expectation must exist before
    // the report.
    const support::ExpectEngineError expected("no active object named \"Bowl\"");
    // One report gives two trace lines, "error" and then "log", with the same text. The null
    // object and component are printed as "-".
    rt.report_error({nullptr, nullptr, "step"}, "no active object named \"Bowl\"");
    rt.quit();
    trace.end(true, "");
    rt.prefs().set_int("After", 1);  // nothing follows the last line
  }
  const std::vector<std::string> lines = lines_of(out.str());
  // The time is 1/60 as a float widened to double, which is why its digits part from 0.016666...
  // after the eighth decimal.
  const std::string pre = R"({"t":0.01666666753590107,"frame":1,"ev":)";
  const std::vector<std::string> expected{
      pre + R"("pref","key":"Music","value":1})",
      pre + R"("sound","object":"Pour"})",
      pre + R"("ad","call":"show_interstitial"})",
      pre + R"("ad","call":"show_rewarded","network":"house"})",
      pre + R"("url","url":"https://example.com/privacy"})",
      pre +
          R"("error","text":"ERROR: scene \"Test\", object \"-\", component -, step: no active object named \"Bowl\""})",
      pre +
          R"("log","level":"error","text":"ERROR: scene \"Test\", object \"-\", component -, step: no active object named \"Bowl\""})",
      pre + R"("quit"})",
      pre + R"("end","ok":true})",
  };
  EXPECT_EQ(lines, expected);
}

// run_replay end to end: files in a fresh folder, a game of one scene built in code.
class Replay : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "replay-test-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself, so the pattern has to be writable and folder_
    // can be set only after the call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    line_.play = folder_ / "route.txt";
    line_.trace = folder_ / "trace.jsonl";
    rt_.set_build_order({"Main"});
    rt_.set_scene_builder([](Runtime&, const std::string& name, int index, std::string&) {
      auto scene = std::make_unique<Scene>(name, index);
      scene->create_object("Button");
      return scene;
    });
    // The hook leaves marks for the tests: a count of starts, a first random number that depends
    // on the seed, and a launch counter raised by one from whatever the preferences already hold.
    hooks_.start = [this](Runtime& rt, std::string&) {
      ++starts_;
      first_random_ = random_range(0, 1'000'000);
      rt.prefs().set_int("Launches", rt.prefs().get_int("Launches") + 1);
      return rt.load_scene_now("Main");
    };
  }
  void TearDown() override { fs::remove_all(folder_); }

  int play(const std::string& script) {
    // The temporary stream closes at the end of this statement, so the script is fully on disk
    // before run_replay opens it.
    std::ofstream(*line_.play) << script;
    return run_replay(rt_, line_, hooks_);
  }
  std::vector<std::string> trace_lines() const { return lines_of(read_file(*line_.trace)); }

  fs::path folder_;
  CommandLine line_;
  Runtime rt_;
  ReplayHooks hooks_;
  int starts_ = 0;
  int first_random_ = -1;
};

TEST_F(Replay, AScriptThatRunsToItsEndExitsZeroAndTheTraceEndsWell) {
  EXPECT_EQ(play("tap \"Button\"\nwait 0.5\n"), kExitOk);
  const auto lines = trace_lines();
  ASSERT_GE(lines.size(), 3u);
  // The start hook runs before the first step, hence time and frame 0. It sets the preference
  // before it loads the scene, and the lines keep that order.
  EXPECT_EQ(lines[0], R"({"t":0,"frame":0,"ev":"pref","key":"Launches","value":1})");
  EXPECT_EQ(lines[1], R"({"t":0,"frame":0,"ev":"scene","name":"Main","index":0})");
  const YAML::Node end = YAML::Load(lines.back());
  EXPECT_EQ(end["ev"].as<std::string>(), "end");
  EXPECT_TRUE(end["ok"].as<bool>());
  EXPECT_EQ(end["frame"].as<int>(), 32);  // a tap is two frames, half a second thirty
  // A missing key gives an undefined node, which tests as false: a good end has no reason.
  EXPECT_FALSE(end["reason"]);
}

TEST_F(Replay, AFailedCommandExitsOneAndTheLastLineSaysWhy) {
  EXPECT_EQ(play("wait 0.1\ntap \"Nope\"\nwait 1\n"), kExitFailed);
  const auto lines = trace_lines();
  ASSERT_FALSE(lines.empty());
  const YAML::Node end = YAML::Load(lines.back());
  EXPECT_EQ(end["ev"].as<std::string>(), "end");
  EXPECT_FALSE(end["ok"].as<bool>());
  // 0.1 s is 6 frames. The failed tap adds none and the wait after it never runs.
  EXPECT_EQ(end["frame"].as<int>(), 6);
  EXPECT_NE(end["reason"].as<std::string>().find("line 2: tap: no active object named \"Nope\""),
            std::string::npos);
}

TEST_F(Replay, ABadScriptExitsTwoBeforeAnythingRuns) {
  EXPECT_EQ(play("wait 1\nwiat 2\n"), kExitBadInput);
  EXPECT_EQ(starts_, 0);
  // The first line is valid, yet no frame has passed: the whole script is checked before any of it
  // is played.
  EXPECT_EQ(rt_.frame(), 0);
  const auto lines = trace_lines();
  // Even a rejected script leaves a trace, made of the end line alone.
  ASSERT_EQ(lines.size(), 1u);
  const YAML::Node end = YAML::Load(lines[0]);
  EXPECT_FALSE(end["ok"].as<bool>());
  EXPECT_EQ(end["reason"].as<std::string>(), line_.play->string() + ":2: unknown command \"wiat\"");
}

TEST_F(Replay, ATraceThatCannotBeWrittenExitsTwo) {
  // The parent folder does not exist, so the file cannot be created; the start count of 0 below
  // shows that this is found out before the game starts.
  line_.trace = folder_ / "no such folder" / "trace.jsonl";
  EXPECT_EQ(play("wait 1\n"), kExitBadInput);
  EXPECT_EQ(starts_, 0);
}

TEST_F(Replay, ThePrefsFileAndTheSeedAreInPlaceBeforeTheGameStarts) {
  line_.prefs = folder_ / "prefs.yaml";
  line_.seed = 42;
  {
    // The scope ends this object before the replay opens the same file.
    FilePreferences earlier(*line_.prefs);
    earlier.set_int("Launches", 4);
  }
  ASSERT_EQ(play("wait 0.1\n"), kExitOk);
  // 4 from the file plus 1 from the start hook. Preferences put in place after the start would not
  // give 5.
  EXPECT_EQ(FilePreferences(*line_.prefs).get_int("Launches"), 5);
  const int first = first_random_;
  ASSERT_EQ(play("wait 0.1\n"), kExitOk);
  EXPECT_EQ(first_random_, first);  // the same seed, the same game
}
