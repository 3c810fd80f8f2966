// Photos of the world (engine/render/Photos.h): the renderer takes a waiting request while it
// draws the frame, after the world and before the UI, crops it to the world rectangle and writes
// the PNG whole; pictures from files become sprites for the UI.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/Photos.h"
#include "engine/render/SpriteMask.h"
#include "engine/ui/Image.h"
#include "tests/render/RenderFixture.h"

using namespace engine;
using namespace render_test;

namespace {

namespace fs = std::filesystem;

class PhotoRenderTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    folder_ = fs::temp_directory_path() /
              ("photo_render_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    fs::remove_all(folder_);
    RenderTest::TearDown();
  }

  // Asks for a photo of the world box -2..2 x -2..2 into `file`; the answer lands in the members.
  void ask(const fs::path& file) {
    PhotoRequest request;
    request.world_a = {2.0f, 2.0f};
    request.world_b = {-2.0f, -2.0f};
    request.file = file;
    request.done = [this](bool taken, const std::string& why) {
      ++answers_;
      taken_ = taken;
      why_ = why;
    };
    rt->photos().request_photo(std::move(request));
  }

  fs::path folder_;
  int answers_ = 0;
  bool taken_ = false;
  std::string why_;
};

// A blue square four units wide with a bite out of its middle, and a green UI panel over the
// whole screen's top half: the photo shows the square and the bite, never the panel.
TEST_F(PhotoRenderTest, APhotoIsTheWorldOfTheDrawnFrameCroppedWithTheBiteAndWithoutTheInterface) {
  ASSERT_TRUE(renderer->add_sprite("disc", disc(100, kWhite)));
  SpriteRenderer& square = sprite("Square", "white", {0, 0}, 2);
  square.object().set_local_scale({4, 4, 1});
  square.color = {0, 0, 1, 1};
  square.mask_interaction = MaskInteraction::VisibleOutsideMask;
  scene->create_object("Bite").add<SpriteMask>().sprite.name = "disc";
  Object& panel = ui("Panel", canvas(), {0, 0}, {400, 300});
  panel.add<Image>().color = {0, 1, 0, 1};

  const fs::path file = folder_ / "photo.png";
  ask(file);
  const RgbaImage frame = draw();
  ASSERT_EQ(answers_, 1);
  ASSERT_TRUE(taken_) << why_;
  EXPECT_TRUE(near(at_world(frame, {1.5f, 1.5f}), kGreen)) << "the screen shows the panel";

  RgbaImage photo;
  std::string error;
  ASSERT_TRUE(RgbaImage::load_png(file, photo, error)) << error;
  keep(photo, "photo");
  ASSERT_EQ(photo.width(), 240);
  ASSERT_EQ(photo.height(), 240);
  EXPECT_TRUE(near(photo.at(120, 120), kBackground)) << "the bite";
  EXPECT_TRUE(near(photo.at(30, 30), kBlue)) << "under the panel, the ice cream";
  EXPECT_TRUE(near(photo.at(210, 210), kBlue));
  EXPECT_FALSE(fs::exists(folder_ / "photo.png.part"));

  // One photo a request: the next frame takes none.
  draw();
  EXPECT_EQ(answers_, 1);
}

TEST_F(PhotoRenderTest, AFileThatCannotBeWrittenIsAnAnswerWithTheReasonAndNoPhoto) {
  ask(folder_ / "no such folder" / "photo.png");
  draw();
  ASSERT_EQ(answers_, 1);
  EXPECT_FALSE(taken_);
  EXPECT_FALSE(why_.empty());
}

TEST_F(PhotoRenderTest, APictureFileBecomesASpriteTheInterfaceShowsFromTheNextFrame) {
  const fs::path file = folder_ / "picture.png";
  std::string error;
  ASSERT_TRUE(solid(40, 40, kRed).save_png(file, error)) << error;
  Object& shown = ui("Shown", canvas(), {100, 100}, {100, 100});
  shown.add<Image>().sprite = {"album_picture"};
  rt->photos().request_picture("album_picture", file);
  const RgbaImage frame = draw();
  EXPECT_TRUE(near(frame.at(150, 150), kRed));
}

}  // namespace
