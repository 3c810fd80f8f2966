// The camera of the topping scene and the album of the title, on the shipped content, headless:
// the button is there while decorating and while eating, a tap clicks and flashes, a run that
// draws nothing says so and saves nothing, a folder that cannot be used is a gentle "try again",
// and the album shows what its folder holds, newest first, large on a tap.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ui/Image.h"
#include "game/grownups/PhotoAlbum.h"
#include "game/state/GameManager.h"
#include "tests/e2e/GameRun.h"

namespace {

namespace fs = std::filesystem;
using e2e::GameRun;

// An album folder of the test's own while it lives.
class ScopedAlbum {
 public:
  ScopedAlbum()
      : root_(fs::temp_directory_path() /
              ("album_e2e_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
    fs::remove_all(root_);
    fs::create_directories(root_);
    game::PhotoAlbum::set_folder(folder());
  }
  ~ScopedAlbum() {
    game::PhotoAlbum::set_folder({});
    fs::remove_all(root_);
  }
  fs::path root() const { return root_; }
  fs::path folder() const { return root_ / "Ice Cream Maker"; }

 private:
  fs::path root_;
};

bool shown(GameRun& game, const char* name) {
  const engine::Object* o = game.rt().find(name);
  return o && o->active();
}

void reach_topping(GameRun& game) {
  game::GameManager& state = game::GameManager::Instance();
  state.set_theme(game::Theme::Plain);
  state.check = false;
  state.EatCheck = false;
  ASSERT_TRUE(game.h().load("Topping"));
  game.run("wait 2.6\n");
}

TEST(PhotoCamera, WhileDecoratingAndEatingATapClicksAndFlashesAndAHeadlessRunSaysNoneWasTaken) {
  ScopedAlbum album;
  GameRun game(e2e::returning_player());
  reach_topping(game);
  for (const char* mode : {"decorating", "eating"}) {
    SCOPED_TRACE(mode);
    if (std::string(mode) == "eating") {
      game.run("tap \"Tab0\"\ntap \"Tab1\"\ntap \"Tab0\"\nwait 1.2\ntap \"Next\"\nwait 0.6\n");
      game.run("tap \"RateLaterBtn\"\nwait 0.4\n");
      ASSERT_TRUE(game::GameManager::Instance().EatCheck);
    }
    ASSERT_TRUE(shown(game, "PhotoBtn"));
    game.h().clear_events();
    game.run("tap \"PhotoBtn\"\n");
    EXPECT_TRUE(shown(game, "Flash"));
    EXPECT_EQ(game.h().texts("sound", "object"), std::vector<std::string>{"PhotoBtn"});
    game.run("wait 0.4\n");
    EXPECT_FALSE(shown(game, "Flash"));
    EXPECT_TRUE(game.logged("PHOTO: none taken: no frame is drawn in this run"));
    EXPECT_FALSE(shown(game, "PhotoRetry")) << "nothing for the child to try again";
  }
  EXPECT_TRUE(game::PhotoAlbum::photos().empty());
}

TEST(PhotoCamera, AFolderThatCannotBeMadeIsOneLogLineAndATryAgainLookNeverACrash) {
  ScopedAlbum album;
  std::ofstream(album.folder()) << "a file where the album's folder goes";
  GameRun game(e2e::returning_player());
  reach_topping(game);
  game.run("tap \"PhotoBtn\"\nwait 0.1\n");
  EXPECT_TRUE(shown(game, "PhotoRetry"));
  int lines = 0;
  for (const std::string& line : game.h().texts("log", "text")) {
    if (line.starts_with("PHOTO: cannot save the photo")) ++lines;
  }
  EXPECT_EQ(lines, 1);
  game.run("wait 2.1\n");
  EXPECT_FALSE(shown(game, "PhotoRetry"));
  // The scene goes on as before.
  game.run("tap \"Tab0\"\nwait 0.2\n");
  EXPECT_EQ(game.scene(), "Topping");
}

TEST(PhotoAlbumPanel, TheAlbumShowsItsPhotosNewestFirstAndOneLargeOnATap) {
  ScopedAlbum album;
  GameRun game(e2e::returning_player());
  game.start();
  game.run("wait 0.5\ntap \"AlbumBtn\"\nwait 0.2\n");
  EXPECT_TRUE(shown(game, "Album"));
  EXPECT_TRUE(shown(game, "AlbumEmpty")) << "no photos yet";
  EXPECT_FALSE(shown(game, "Thumb0"));
  game.run("tap \"AlbumClose\"\nwait 0.2\n");
  EXPECT_FALSE(shown(game, "Album"));

  fs::create_directories(album.folder());
  for (const char* name : {"photo-000001.png", "photo-000002.png", "photo-000003.png"}) {
    std::ofstream(album.folder() / name) << "png";
  }
  game.run("tap \"AlbumBtn\"\nwait 0.2\n");
  EXPECT_FALSE(shown(game, "AlbumEmpty"));
  const auto sprite = [&](const char* name) {
    return game.object(name).require<engine::Image>().sprite.name;
  };
  EXPECT_EQ(sprite("Thumb0"), "album_photo-000003");
  EXPECT_EQ(sprite("Thumb2"), "album_photo-000001");
  EXPECT_FALSE(shown(game, "Thumb3"));

  game.run("tap \"Thumb1\"\nwait 0.2\n");
  ASSERT_TRUE(shown(game, "AlbumLarge"));
  EXPECT_EQ(sprite("LargePhoto"), "album_photo-000002");
  game.run("tap \"AlbumLarge\"\nwait 0.2\n");
  EXPECT_FALSE(shown(game, "AlbumLarge"));
  EXPECT_TRUE(shown(game, "Thumb1"));
}

}  // namespace
