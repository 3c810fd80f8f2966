#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/FilePreferences.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/runtime/Observer.h"
#include "engine/runtime/Runtime.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A fresh folder per test, removed afterwards.
class PrefsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    path_ = folder_ / "prefs.yaml";
    sink_ = add_log_sink([this](LogLevel level, std::string_view text) {
      if (level >= LogLevel::Warning) warnings_.emplace_back(text);
    });
  }
  void TearDown() override {
    remove_log_sink(sink_);
    fs::remove_all(folder_);
  }

  void write_raw(const std::string& bytes) {
    std::ofstream out(path_, std::ios::binary);
    out << bytes;
  }

  fs::path folder_;
  fs::path path_;
  std::vector<std::string> warnings_;
  int sink_ = 0;
};

struct PrefRecorder : Observer {
  std::vector<std::pair<std::string, int>> seen;
  void on_pref(std::string_view key, int value) override { seen.emplace_back(key, value); }
};

}  // namespace

TEST(Preferences, AStoredZeroIsNotTheFallback) {
  MemoryPreferences prefs;
  EXPECT_EQ(prefs.get_int("Music", 7), 7);
  EXPECT_FALSE(prefs.has_key("Music"));
  prefs.set_int("Music", 0);
  EXPECT_TRUE(prefs.has_key("Music"));
  EXPECT_EQ(prefs.get_int("Music", 7), 0);
  prefs.delete_key("Music");
  EXPECT_FALSE(prefs.has_key("Music"));
  EXPECT_EQ(prefs.get_int("Music", 7), 7);
  prefs.delete_key("Music");  // deleting what is not there is harmless
}

TEST(Preferences, EveryWriteIsToldToTheRuntimesObservers) {
  Runtime rt;
  PrefRecorder recorder;
  rt.add_observer(&recorder);
  rt.prefs().set_int("Panel (1)", 3);
  rt.prefs().set_int("Panel (1)", 3);  // an unchanged value is still a write
  MemoryPreferences other;             // any store, not only the runtime's own
  other.set_int("Sound", -1);
  rt.remove_observer(&recorder);
  const std::vector<std::pair<std::string, int>> expected{
      {"Panel (1)", 3}, {"Panel (1)", 3}, {"Sound", -1}};
  EXPECT_EQ(recorder.seen, expected);
}

TEST(Preferences, WritesWithNoRuntimeStillStore) {
  ASSERT_EQ(Runtime::current_or_null(), nullptr);
  MemoryPreferences prefs;
  prefs.set_int("Music", 1);
  EXPECT_EQ(prefs.get_int("Music"), 1);
}

TEST_F(PrefsFile, ValuesAndAwkwardKeysSurviveARestart) {
  const std::vector<std::pair<std::string, int>> cases{
      {"Panel (1)", 1},
      {"say \"hi\"", INT_MAX},
      {"two\nlines", INT_MIN},
      {"tab\tand\r\nwindows", -5},
      {"back\\slash", 0},
      {"# not a comment", 2},
      {"- not a list", 3},
      {"key: value", 4},
      {"'single'", 5},
      {"  padded  ", 6},
      {"", 7},
      {"ünïcødé 🍦", 8},
      {std::string("nul\0inside", 10), 9},
      {"\x01\x1f\x7f", 10},
      {std::string(1500, 'k'), 11},
  };
  {
    FilePreferences prefs(path_);
    for (const auto& [key, value] : cases) prefs.set_int(key, value);
    prefs.set_int("gone", 1);
    prefs.delete_key("gone");
  }
  FilePreferences reread(path_);
  for (const auto& [key, value] : cases) {
    EXPECT_TRUE(reread.has_key(key)) << "key \"" << key << "\"";
    EXPECT_EQ(reread.get_int(key, -999), value) << "key \"" << key << "\"";
  }
  EXPECT_FALSE(reread.has_key("gone"));
  EXPECT_EQ(reread.values().size(), cases.size());
  EXPECT_TRUE(warnings_.empty());
  // Only the file itself is left behind: no temporary.
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder_)) files.push_back(entry.path());
  EXPECT_EQ(files, std::vector<fs::path>{path_});
}

// Found by fuzzing: a key of a few hundred control bytes (a hand-edited or damaged file) was
// written with its escapes past YAML's limit for a plain key, so the next start could not read
// the file and every preference was lost.
TEST_F(PrefsFile, AKeyLongOnceEscapedIsWrittenBackReadableAndNothingElseIsLost) {
  for (const std::string& key :
       {std::string(300, '\x01'), std::string(260, '\0') + "x", std::string(900, '"')}) {
    SCOPED_TRACE(key.size());
    {
      FilePreferences prefs(path_);
      prefs.set_int("Con", 1);
      prefs.set_int(key, 5);
      prefs.set_int("PageMove", 1);
    }
    warnings_.clear();
    FilePreferences again(path_);
    EXPECT_TRUE(warnings_.empty()) << warnings_.front();
    EXPECT_EQ(again.get_int("Con"), 1);
    EXPECT_EQ(again.get_int(key), 5);
    EXPECT_EQ(again.get_int("PageMove"), 1);
    fs::remove(path_);
  }
}

TEST_F(PrefsFile, AMissingOrEmptyFileIsAFreshStartWithoutWarning) {
  EXPECT_TRUE(FilePreferences(path_).values().empty());
  write_raw("");
  EXPECT_TRUE(FilePreferences(path_).values().empty());
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(PrefsFile, ADamagedFileReadsAsEmptyWithOneWarningAndIsReplacedOnTheNextWrite) {
  const std::vector<std::string> damaged{
      "\"Music\": 1\n\"Sou",             // cut off inside a key
      "\"Music\": 1\n\"Sound\": [1,\n",  // cut off inside a value
      "- 1\n- 2\n",                      // a list
      "just some text\n",                // a scalar
      "\"Music\": loud\n",               // not a number
      "\"Music\": 1.5\n",                // not a whole number
      "\"Music\": 99999999999\n",        // past int
      "\"Music\": {on: 1}\n",            // not a scalar
      std::string("\0\xff\xfe{{{[", 8),  // garbage
  };
  for (const std::string& bytes : damaged) {
    SCOPED_TRACE(bytes);
    write_raw(bytes);
    warnings_.clear();
    FilePreferences prefs(path_);
    EXPECT_TRUE(prefs.values().empty());
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("PREFS: \"" + path_.string() + "\" is damaged"), std::string::npos)
        << warnings_[0];
    EXPECT_NE(warnings_[0].find("starting from empty preferences"), std::string::npos);

    prefs.set_int("Music", 1);
    warnings_.clear();
    EXPECT_EQ(FilePreferences(path_).get_int("Music"), 1);
    EXPECT_TRUE(warnings_.empty());
  }
}

TEST_F(PrefsFile, AnUnreadableFileReadsAsEmptyWithOneWarning) {
  fs::create_directory(path_);  // a folder where the file should be
  FilePreferences prefs(path_);
  EXPECT_TRUE(prefs.values().empty());
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("cannot be read"), std::string::npos) << warnings_[0];
}

TEST_F(PrefsFile, AFailingWriteWarnsOnceAndKeepsTheValueForTheSession) {
  FilePreferences prefs(folder_ / "no such folder" / "prefs.yaml");
  prefs.set_int("Music", 1);
  prefs.set_int("Music", 2);
  prefs.set_int("Sound", 3);
  EXPECT_EQ(prefs.get_int("Music"), 2);
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("PREFS: cannot store preferences"), std::string::npos);
}

// Kills a writer at random moments, many times: every time, the file must read back whole. Each
// writer goes on from the counter the last one left, so a half-written, truncated or stale file
// shows as a warning, a missing key or a counter that did not move on.
TEST_F(PrefsFile, KillingTheWriterAtAnyMomentNeverLeavesADamagedFile) {
  constexpr int kKeys = 40;
  constexpr int kKills = 60;
  const auto key = [](int i) { return "Panel (" + std::to_string(i) + ") \"x\"\n"; };
  {
    FilePreferences seed(path_);
    for (int i = 0; i < kKeys; ++i) seed.set_int(key(i), 0);
    seed.set_int("counter", 0);
  }

  std::mt19937 random(12345);  // fixed: the same delays on every run
  std::uniform_int_distribution<int> delay_us(0, 4000);
  int last_counter = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The writer never returns into the test framework: it writes until it is killed.
      ::close(ready[0]);
      try {
        FilePreferences prefs(path_);
        std::string long_key;
        for (int n = prefs.get_int("counter") + 1;; ++n) {
          prefs.set_int("counter", n);
          // A key that comes and goes, so the file changes size from one write to the next.
          if (long_key.empty()) {
            long_key.assign(static_cast<std::size_t>(200 + n % 300), 'L');
            prefs.set_int(long_key, n);
          } else {
            prefs.delete_key(long_key);
            long_key.clear();
          }
          if (ready[1] >= 0) {  // a whole round is written: the parent may start its clock
            const char byte = 1;
            (void)!::write(ready[1], &byte, 1);
            ::close(ready[1]);
            ready[1] = -1;
          }
        }
      } catch (...) {
      }
      ::_exit(1);
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the writer did not start";
    ::close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    warnings_.clear();
    FilePreferences after(path_);
    ASSERT_TRUE(warnings_.empty()) << "kill " << kill << ": " << warnings_[0];
    // A temporary the kill left behind is cleared by the start that follows.
    ASSERT_FALSE(fs::exists(path_.string() + ".tmp")) << "kill " << kill;
    const int counter = after.get_int("counter", -1);
    ASSERT_GE(counter, last_counter + 1) << "kill " << kill;
    for (int i = 0; i < kKeys; ++i) ASSERT_TRUE(after.has_key(key(i))) << "kill " << kill;
    last_counter = counter;
  }
}

namespace {

// The writer's kill switch: the event and the write (counted from 1) to die at.
AtomicWriteEvent g_kill_at_event = AtomicWriteEvent::TemporaryCreated;
int g_kill_at_write = 0;
int g_events_seen = 0;

void kill_at_chosen_event(AtomicWriteEvent event) {
  if (event == g_kill_at_event && ++g_events_seen == g_kill_at_write) ::raise(SIGKILL);
}

}  // namespace

TEST_F(PrefsFile, KillingTheWriterAtEachOfItsFileEventsLeavesTheOldFileOrTheNewOne) {
  struct Moment {
    AtomicWriteEvent event;
    const char* name;
    // Whether the write being made is in the file after the kill.
    bool new_values;
  };
  const Moment moments[] = {
      {AtomicWriteEvent::TemporaryCreated, "temporary created", false},
      {AtomicWriteEvent::HalfWritten, "half written", false},
      {AtomicWriteEvent::Written, "written", false},
      {AtomicWriteEvent::Synced, "synced", false},
      {AtomicWriteEvent::Closed, "closed", false},
      {AtomicWriteEvent::Renamed, "renamed", true},
      {AtomicWriteEvent::FolderSynced, "folder synced", true},
  };
  for (const Moment& m : moments) {
    for (const int write : {1, 2, 7}) {
      SCOPED_TRACE(std::string(m.name) + ", write " + std::to_string(write));
      {
        FilePreferences seed(path_);
        seed.set_int("counter", 0);
        seed.set_int("Panel (1)", 1);
      }
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        // Write n stores counter = n, with a key that comes and goes so the size changes.
        g_kill_at_event = m.event;
        g_kill_at_write = write;
        set_atomic_write_observer(kill_at_chosen_event);
        FilePreferences prefs(path_);
        for (int n = 1; n <= 20; ++n) {
          if (n % 2 == 1)
            prefs.set_int("counter", n);
          else
            prefs.set_int(std::string(static_cast<std::size_t>(100 * n), 'L'), n);
        }
        ::_exit(1);  // never reached: the kill comes first
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

      warnings_.clear();
      FilePreferences after(path_);
      EXPECT_TRUE(warnings_.empty()) << warnings_.front();
      EXPECT_FALSE(fs::exists(path_.string() + ".tmp"));
      EXPECT_EQ(after.get_int("Panel (1)", -1), 1);
      // The writes up to the one killed, that one included once its rename is done.
      const int done = m.new_values ? write : write - 1;
      const int counter = done % 2 == 1 ? done : done - 1;
      EXPECT_EQ(after.get_int("counter", -1), std::max(counter, 0));
      const std::string long_key(static_cast<std::size_t>(100 * (done - done % 2)), 'L');
      EXPECT_EQ(after.has_key(long_key), done >= 2);
    }
  }
}
