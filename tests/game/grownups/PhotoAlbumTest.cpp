// The album's files: where they go, how they are named and listed, the limit, and the folders
// that cannot be used.
#include "game/grownups/PhotoAlbum.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/FilePreferences.h"
#include "engine/prefs/Preferences.h"
#include "engine/runtime/Runtime.h"

namespace {

namespace fs = std::filesystem;
using game::PhotoAlbum;

// A scratch folder of the test's own, the album pointed at a folder inside it.
class PhotoAlbumTest : public ::testing::Test {
 protected:
  PhotoAlbumTest()
      : root_(fs::temp_directory_path() /
              ("album_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
    fs::remove_all(root_);
    fs::create_directories(root_);
    PhotoAlbum::set_folder(root_ / "Ice Cream Maker");
  }
  ~PhotoAlbumTest() override {
    PhotoAlbum::set_folder({});
    fs::remove_all(root_);
  }

  // What the renderer does with a request: the file, whole.
  fs::path add_photo() {
    std::string why;
    const std::optional<fs::path> file = PhotoAlbum::next_photo(rt_, why);
    EXPECT_TRUE(file) << why;
    if (!file) return {};
    std::ofstream(*file) << "png";
    PhotoAlbum::keep_newest();
    return *file;
  }

  static std::vector<std::string> names(const std::vector<fs::path>& files) {
    std::vector<std::string> out;
    for (const fs::path& f : files) out.push_back(f.filename().string());
    return out;
  }

  fs::path root_;
  engine::Runtime rt_;
};

TEST_F(PhotoAlbumTest, APhotoGoesIntoTheGamesFolderMadeWhenMissingAndIsListedNewestFirst) {
  EXPECT_TRUE(PhotoAlbum::photos().empty());
  add_photo();
  add_photo();
  EXPECT_TRUE(fs::is_directory(root_ / "Ice Cream Maker"));
  EXPECT_EQ(names(PhotoAlbum::photos()),
            (std::vector<std::string>{"photo-000002.png", "photo-000001.png"}));
  EXPECT_EQ(rt_.prefs().get_int(PhotoAlbum::kNextKey), 3);

  // A store that lost its count (a new device, a reset) never takes a number the album has.
  rt_.prefs().set_int(PhotoAlbum::kNextKey, 1);
  EXPECT_EQ(add_photo().filename(), "photo-000003.png");
}

TEST_F(PhotoAlbumTest, OnlyTheNewestTwentyFourStayAndNothingButTheAlbumsOwnPhotosIsTouched) {
  const fs::path dir = root_ / "Ice Cream Maker";
  fs::create_directories(dir);
  std::ofstream(dir / "notes.txt") << "a grown-up's file";
  std::ofstream(root_ / "elsewhere.png") << "not the album's";
  fs::create_symlink(root_ / "elsewhere.png", dir / "photo-000000.png");

  for (int i = 0; i < 30; ++i) add_photo();
  const std::vector<fs::path> kept = PhotoAlbum::photos();
  ASSERT_EQ(kept.size(), 24u);
  EXPECT_EQ(kept.front().filename(), "photo-000030.png");
  EXPECT_EQ(kept.back().filename(), "photo-000007.png");
  EXPECT_FALSE(fs::exists(dir / "photo-000006.png"));
  EXPECT_TRUE(fs::exists(dir / "notes.txt"));
  EXPECT_TRUE(fs::is_symlink(dir / "photo-000000.png"));
  EXPECT_TRUE(fs::exists(root_ / "elsewhere.png"));
}

TEST_F(PhotoAlbumTest, AFolderThatCannotBeMadeOrIsALinkGivesNoFileAndSaysWhy) {
  std::ofstream(root_ / "a file") << "in the way";
  fs::create_directories(root_ / "someone else's");
  fs::create_symlink(root_ / "someone else's", root_ / "planted link");
  struct Case {
    const char* name;
    fs::path folder;
  } cases[] = {
      {"a file where the folder goes", root_ / "a file"},
      {"a file where a parent goes", root_ / "a file" / "Ice Cream Maker"},
      {"a link planted at the folder", root_ / "planted link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhotoAlbum::set_folder(c.folder);
    std::string why;
    EXPECT_FALSE(PhotoAlbum::next_photo(rt_, why));
    EXPECT_FALSE(why.empty());
    EXPECT_TRUE(PhotoAlbum::photos().empty());
  }
  EXPECT_TRUE(fs::is_empty(root_ / "someone else's"));
}

namespace {

// The writer's kill switch: the event and the write (counted from 1) to die at.
engine::AtomicWriteEvent g_kill_at_event = engine::AtomicWriteEvent::TemporaryCreated;
int g_kill_at_write = 0;
int g_events_seen = 0;

void kill_at_chosen_event(engine::AtomicWriteEvent event) {
  if (event == g_kill_at_event && ++g_events_seen == g_kill_at_write) ::raise(SIGKILL);
}

std::string photo_bytes(int number) {
  return "photo " + std::to_string(number) + std::string(static_cast<std::size_t>(number), '#');
}

std::string read_all(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// The album's list is its folder and its count ("album.next") in the preferences file. A photo
// writes the count, then the picture (both whole, through a temporary), then drops the oldest.
// Killed at any of those file events, the album a new start lists is the one before that photo
// or the one after it, every photo in it whole, and the next photo clashes with none.
TEST_F(PhotoAlbumTest, KillingTheWriterAtEachOfItsFileEventsLeavesTheOldAlbumOrTheNewOne) {
  using engine::AtomicWriteEvent;
  const fs::path dir = root_ / "Ice Cream Maker";
  const fs::path prefs_file = root_ / "prefs.yaml";
  const int full = PhotoAlbum::kLimit;
  const AtomicWriteEvent events[] = {
      AtomicWriteEvent::TemporaryCreated, AtomicWriteEvent::HalfWritten,
      AtomicWriteEvent::Written,          AtomicWriteEvent::Synced,
      AtomicWriteEvent::Closed,           AtomicWriteEvent::Renamed,
      AtomicWriteEvent::FolderSynced,
  };
  for (const AtomicWriteEvent event : events) {
    // Photo k writes the count at write 2k - 1 and the picture at write 2k.
    for (const int write : {1, 2, 5, 6}) {
      SCOPED_TRACE("event " + std::to_string(static_cast<int>(event)) + ", write " +
                   std::to_string(write));
      fs::remove_all(root_ / "Ice Cream Maker");
      fs::remove(prefs_file);
      fs::create_directories(dir);
      for (int n = 1; n <= full; ++n) {
        std::ofstream(dir / ("photo-" + std::string(6 - std::to_string(n).size(), '0') +
                             std::to_string(n) + ".png"),
                      std::ios::binary)
            << photo_bytes(n);
      }
      engine::FilePreferences(prefs_file).set_int(PhotoAlbum::kNextKey, full + 1);

      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        g_kill_at_event = event;
        g_kill_at_write = write;
        engine::set_atomic_write_observer(kill_at_chosen_event);
        engine::Runtime rt;
        rt.set_prefs(std::make_unique<engine::FilePreferences>(prefs_file));
        for (int k = 1; k <= 10; ++k) {
          std::string why;
          const std::optional<fs::path> file = PhotoAlbum::next_photo(rt, why);
          if (!file || !engine::write_file_atomically(*file, photo_bytes(full + k), why)) break;
          PhotoAlbum::keep_newest();
        }
        ::_exit(1);  // never reached: the kill comes first
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

      const int killed = (write + 1) / 2;
      const bool renamed = event == AtomicWriteEvent::Renamed || event == AtomicWriteEvent::FolderSynced;
      // The photos whose picture is in place: the killed one once its rename is done.
      const int done = write % 2 == 0 && renamed ? killed : killed - 1;
      const std::vector<fs::path> listed = PhotoAlbum::photos();
      ASSERT_EQ(listed.size(), static_cast<std::size_t>(full));
      for (std::size_t i = 0; i < listed.size(); ++i) {
        const int number = full + done - static_cast<int>(i);
        EXPECT_EQ(read_all(listed[i]), photo_bytes(number)) << listed[i];
      }
      // The count is the old one or the new one, and loads without a warning.
      std::vector<std::string> warnings;
      const int sink = engine::add_log_sink([&](engine::LogLevel level, std::string_view text) {
        if (level >= engine::LogLevel::Warning) warnings.emplace_back(text);
      });
      engine::Runtime rt;
      rt.set_prefs(std::make_unique<engine::FilePreferences>(prefs_file));
      engine::remove_log_sink(sink);
      EXPECT_TRUE(warnings.empty()) << warnings.front();
      const int counted = write % 2 == 1 && !renamed ? killed - 1 : killed;
      EXPECT_EQ(rt.prefs().get_int(PhotoAlbum::kNextKey), full + 1 + counted);
      // The next photo takes a number no photo has.
      std::string why;
      const std::optional<fs::path> next = PhotoAlbum::next_photo(rt, why);
      ASSERT_TRUE(next) << why;
      EXPECT_FALSE(fs::exists(*next)) << *next;
    }
  }
}

// The environment chooses only the base folder; a relative path never counts.
TEST(PhotoAlbumFolder, ThePicturesFolderComesFromXdgThenUserDirsThenHome) {
  const char* home_before = std::getenv("HOME");
  const std::string home_kept = home_before ? home_before : "";
  const fs::path root = fs::temp_directory_path() / "album_env";
  fs::remove_all(root);
  fs::create_directories(root / "config");
  std::ofstream(root / "config" / "user-dirs.dirs")
      << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  struct Case {
    const char* name;
    const char* xdg_pictures;
    bool user_dirs;
    const char* home;
    std::optional<fs::path> want;
  } cases[] = {
      {"the variable", "/data/pics", true, "/home/kim", fs::path("/data/pics")},
      {"a relative variable is ignored", "pics", true, "/home/kim", fs::path("/home/kim/Bilder")},
      {"user-dirs.dirs with $HOME", nullptr, true, "/home/kim", fs::path("/home/kim/Bilder")},
      {"no user-dirs.dirs", nullptr, false, "/home/kim", fs::path("/home/kim/Pictures")},
      {"nothing at all", nullptr, false, nullptr, std::nullopt},
  };
  const auto set = [](const char* key, const char* value) {
    if (value) {
      setenv(key, value, 1);
    } else {
      unsetenv(key);
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set("XDG_PICTURES_DIR", c.xdg_pictures);
    set("XDG_CONFIG_HOME", c.user_dirs ? (root / "config").c_str() : (root / "none").c_str());
    set("HOME", c.home);
    EXPECT_EQ(PhotoAlbum::pictures_folder(), c.want);
  }
  unsetenv("XDG_PICTURES_DIR");
  unsetenv("XDG_CONFIG_HOME");
  set("HOME", home_before ? home_kept.c_str() : nullptr);
  fs::remove_all(root);
}

}  // namespace
