// The icecream executable with a window, as a player and a replay would start it, under the
// offscreen video driver (the test's environment) so that no display is needed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/gl/RgbaImage.h"

#include <yaml-cpp/yaml.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Outcome {
  int status = -1;
  // stdout and stderr together.
  std::string output;
};

std::string read_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A scratch folder, and a content folder in it that is the real one but for game.yaml: the
// build order is only the Demo scene, so these tests keep playing the scene they were written
// for whatever the game's own first scene becomes.
class WindowedRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() /
          (std::string("host_tests_") + info->name() + "_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "content");
    const fs::path real = engine::Assets::default_content_dir();
    for (const fs::directory_entry& entry : fs::directory_iterator(real)) {
      if (entry.path().filename() == "game.yaml") continue;
      fs::create_directory_symlink(entry.path(), dir / "content" / entry.path().filename());
    }
    std::ofstream(dir / "content" / "game.yaml") << "build_order: [Demo]\n"
                                                    "settings:\n"
                                                    "  window_width: 540\n"
                                                    "  window_height: 960\n"
                                                    "preferences_file: prefs.yaml\n";
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path script(const std::string& text) {
    const fs::path file = dir / "script.txt";
    std::ofstream(file) << text;
    return file;
  }

  // Runs icecream with these arguments (and --content, unless told otherwise), with these
  // variables added to the environment. The leak check of a sanitizer build is off unless asked
  // for: LeakSanitizer's tracer crashes now and then at exit while llvmpipe's threads wind down
  // on a loaded machine, which says nothing about the game (the clean-quit test keeps it).
  Outcome run(std::vector<std::string> args, std::vector<std::string> env = {},
              bool with_content = true, bool leak_check = false) const {
    if (!leak_check) {
      const char* asan = std::getenv("ASAN_OPTIONS");
      env.push_back(std::string("ASAN_OPTIONS=") + (asan && *asan ? std::string(asan) + ":" : "") +
                    "detect_leaks=0");
    }
    if (with_content) {
      args.push_back("--content");
      args.push_back((dir / "content").string());
    }
    std::vector<std::string> argv_text{ICECREAM_BIN};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);

    for (char** e = environ; *e; ++e) {
      const std::string var = *e;
      const std::string name = var.substr(0, var.find('='));
      bool replaced = false;
      for (const std::string& mine : env) replaced |= mine.starts_with(name + "=");
      if (!replaced) env.push_back(var);
    }
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);

    const fs::path log = dir / "output.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    Outcome outcome;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
      int wait_status = 0;
      waitpid(pid, &wait_status, 0);
      outcome.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    outcome.output = read_text(log);
    return outcome;
  }

  fs::path dir;
};

// A saved frame; empty (and a failure message) when it cannot be read.
engine::gl::RgbaImage picture(const fs::path& file) {
  engine::gl::RgbaImage image;
  std::string error;
  EXPECT_TRUE(engine::gl::RgbaImage::load_png(file, image, error)) << error;
  return image;
}

// Distinct colours among a grid of samples: an empty or one-colour frame has one or two.
std::size_t colours(const engine::gl::RgbaImage& image) {
  std::set<std::uint32_t> seen;
  for (int y = 0; y < image.height(); y += 8) {
    for (int x = 0; x < image.width(); x += 8) {
      const engine::gl::Rgba8 c = image.at(x, y);
      seen.insert(std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b);
    }
  }
  return seen.size();
}

}  // namespace

TEST_F(WindowedRunTest, AWindowedReplayOfTheDemoRunsToItsEnd) {
  const Outcome out = run({"--play", script("wait 0.2\ntap \"Crate\"\nwait 0.2\n").string(),
                           "--trace", (dir / "trace.jsonl").string()});
  EXPECT_EQ(out.status, 0) << out.output;
  const std::string trace = read_text(dir / "trace.jsonl");
  EXPECT_NE(trace.find(R"("ev":"scene","name":"Demo")"), std::string::npos) << trace;
  EXPECT_NE(trace.find(R"("ev":"end","ok":true)"), std::string::npos) << trace;
}

TEST_F(WindowedRunTest, ShotsAreTheWholeWindowAndEachSceneIsSavedAsFirstDrawn) {
  // One frame (wait 0.02 at 60 fps), then a shot of that same frame; later, another one.
  const fs::path shots = dir / "shots" / "nested";
  Outcome out = run({"--play", script("wait 0.02\nshot first\nwait 0.5\nshot later\n").string(),
                     "--shots", shots.string()});
  ASSERT_EQ(out.status, 0) << out.output;
  const engine::gl::RgbaImage scene = picture(shots / "Demo.png");
  const engine::gl::RgbaImage first = picture(shots / "first.png");
  const engine::gl::RgbaImage later = picture(shots / "later.png");
  EXPECT_EQ(scene.width(), 540);
  EXPECT_EQ(scene.height(), 960);
  EXPECT_GT(colours(scene), 8u) << "the frame shows the scene, not an empty window";
  EXPECT_EQ(scene.bytes(), first.bytes()) << "the scene's picture is its first frame";
  EXPECT_EQ(later.width(), 540);
  EXPECT_EQ(later.height(), 960);
  EXPECT_NE(later.bytes(), first.bytes()) << "the demo moves: a later shot is another picture";

  // Pressing Again loads the scene anew: its picture is the first frame after that load.
  out = run({"--play", script("wait 0.5\ntap \"Again\"\nshot reloaded\nwait 0.5\n").string(),
             "--shots", shots.string()});
  ASSERT_EQ(out.status, 0) << out.output;
  EXPECT_EQ(picture(shots / "Demo.png").bytes(), picture(shots / "reloaded.png").bytes());
}

TEST_F(WindowedRunTest, AWindowSizeOnTheCommandLineIsTheSizeOfEveryPicture) {
  for (const auto& [option, width, height] :
       {std::tuple{"720x1560", 720, 1560}, std::tuple{"768x1024", 768, 1024}}) {
    SCOPED_TRACE(option);
    const fs::path shots = dir / option;
    const Outcome out = run({"--play", script("wait 0.1\nshot phone\n").string(), "--shots",
                             shots.string(), "--window", option});
    ASSERT_EQ(out.status, 0) << out.output;
    for (const char* name : {"phone.png", "Demo.png"}) {
      const engine::gl::RgbaImage shot = picture(shots / name);
      EXPECT_EQ(shot.width(), width) << name;
      EXPECT_EQ(shot.height(), height) << name;
      EXPECT_GT(colours(shot), 8u) << name;
    }
  }
}

TEST_F(WindowedRunTest, AShotBeforeAnyFrameStillDrawsTheScene) {
  const fs::path shots = dir / "shots";
  const Outcome out = run({"--play", script("shot at_once\n").string(), "--shots", shots.string()});
  ASSERT_EQ(out.status, 0) << out.output;
  EXPECT_GT(colours(picture(shots / "at_once.png")), 8u);
  EXPECT_TRUE(fs::exists(shots / "Demo.png"));
}

TEST_F(WindowedRunTest, ThePlayersGameStartsDrawsAndQuitsCleanly) {
  // The stored preferences live in the user's data folder: here, a folder where the file should
  // be, which the game reports and gets past.
  const fs::path data = dir / "data";
  fs::create_directories(data / "TinyCone Studio" / "Ice Cream" / "prefs.yaml");
  const Outcome out =
      run({}, {"ICECREAM_EXIT_AFTER_FIRST_FRAME=1", "XDG_DATA_HOME=" + data.string()},
          /*with_content=*/true, /*leak_check=*/true);
  EXPECT_EQ(out.status, 0) << out.output;
  EXPECT_NE(out.output.find((data / "TinyCone Studio" / "Ice Cream" / "prefs.yaml").string() +
                            "\" cannot be read"),
            std::string::npos)
      << out.output;
}

TEST_F(WindowedRunTest, WithoutASoundDeviceTheGameSaysSoOnceAndRunsSilent) {
  const Outcome out = run({"--prefs", (dir / "prefs.yaml").string()},
                          {"ICECREAM_EXIT_AFTER_FIRST_FRAME=1", "SDL_AUDIODRIVER=no_such_driver"});
  EXPECT_EQ(out.status, 0) << out.output;
  const std::string line = "AUDIO: no sound device (";
  const std::size_t at = out.output.find(line);
  ASSERT_NE(at, std::string::npos) << out.output;
  EXPECT_EQ(out.output.find(line, at + 1), std::string::npos) << "one line, not one per sound";
  EXPECT_NE(out.output.find("); the game runs silent", at), std::string::npos) << out.output;
}

TEST_F(WindowedRunTest, BadWindowedCommandLinesAreRefused) {
  struct Case {
    std::vector<std::string> args;
    bool with_content;
    std::string message;
  };
  const std::vector<Case> cases{
      {{"--shots", "pictures"}, true, "--shots needs a script to play"},
      {{"--trace", "out.jsonl"}, true, "--trace needs a script to play"},
      {{"--content", "/no/such/folder"}, false, "game.yaml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const Outcome out = run(c.args, {"ICECREAM_EXIT_AFTER_FIRST_FRAME=1"}, c.with_content);
    EXPECT_EQ(out.status, 2) << out.output;
    EXPECT_NE(out.output.find(c.message), std::string::npos) << out.output;
  }
}

// The nearest of a palette's variants to a colour, by the named role of each variant.
int nearest_variant(const fs::path& palette_file, const std::string& role, engine::gl::Rgba8 c) {
  const YAML::Node variants = YAML::LoadFile(palette_file.string())["variants"];
  int best = -1;
  long best_distance = 0;
  for (std::size_t i = 0; i < variants.size(); ++i) {
    const auto hex = variants[i][role].as<std::string>();
    const long r = std::stol(hex.substr(1, 2), nullptr, 16);
    const long g = std::stol(hex.substr(3, 2), nullptr, 16);
    const long b = std::stol(hex.substr(5, 2), nullptr, 16);
    const long d = (r - c.r) * (r - c.r) + (g - c.g) * (g - c.g) + (b - c.b) * (b - c.b);
    if (best < 0 || d < best_distance) {
      best = static_cast<int>(i);
      best_distance = d;
    }
  }
  return best;
}

// The mean colour of a small square of the picture around (x, y).
engine::gl::Rgba8 mean_around(const engine::gl::RgbaImage& image, int x, int y) {
  long r = 0, g = 0, b = 0, n = 0;
  for (int dy = -4; dy <= 4; ++dy) {
    for (int dx = -4; dx <= 4; ++dx) {
      const engine::gl::Rgba8 c = image.at(x + dx, y + dy);
      r += c.r;
      g += c.g;
      b += c.b;
      ++n;
    }
  }
  return {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
          static_cast<std::uint8_t>(b / n), 255};
}

// The mean colour around a world point in a 540 x 960 frame: the 2:3 layout area is 540 x 810
// in its middle, 81 px a world unit, world y 5 at pixel row 75.
engine::gl::Rgba8 world_at(const engine::gl::RgbaImage& shot, float x, float y) {
  return mean_around(shot, static_cast<int>(270 + x * 81), static_cast<int>(75 + (5 - y) * 81));
}

TEST_F(WindowedRunTest, ThePlainRoutesFilledConeShowsTheColourAndTheConeTheChildChose) {
  // The whole plain route on the game's own content, as a returning player who has closed the
  // recipe card before: sky blue (colour 2) and the mint waffle cone (cone 3).
  std::ofstream(dir / "prefs.yaml") << "Con: 1\nads.consent: 1\nPageMove: 1\n";
  const fs::path shots = dir / "shots";
  const Outcome out = run({"--play",
                           script("until-scene \"0.Main\"\n"
                                  "tap \"PlayBtn\"\n"
                                  "until-scene \"1.Selection\" 2\n"
                                  "wait 2.6\n"
                                  "tap \"Theme0\"\n"
                                  "until-scene \"0.Mixing\" 6\n"
                                  "wait 1.1\n"
                                  "drag \"BakingPowder\" \"Bowl\" 0.4\n"
                                  "wait 3.8\n"
                                  "drag \"Milk\" \"Bowl\" 0.4\n"
                                  "wait 3.8\n"
                                  "drag \"Butter\" \"Bowl\" 0.4\n"
                                  "wait 4.2\n"
                                  "drag \"egg1\" \"Bowl\" 0.4\n"
                                  "wait 0.3\n"
                                  "drag \"egg0\" \"Bowl\" 0.4\n"
                                  "wait 2.8\n"
                                  "drag \"Sugar\" \"Bowl\" 0.4\n"
                                  "wait 3.8\n"
                                  "drag \"Vanila\" \"Bowl\" 0.4\n"
                                  "wait 5.0\n"
                                  "hold \"Mixer\" 6.5\n"
                                  "wait 1.3\n"
                                  "tap \"Next\"\n"
                                  "until-scene \"1.ColorMixing\" 1\n"
                                  "wait 1.2\n"
                                  "wait 1.4\n"
                                  "tap \"Colour2\"\n"
                                  "wait 1.6\n"
                                  "drag \"ColorBot\" \"Bowl\" 0.4\n"
                                  "wait 1.8\n"
                                  "wait 3.0\n"
                                  "press \"Blender\"\n"
                                  "wait 2.5\n"
                                  "wait 4\n"
                                  "release\n"
                                  "wait 1.3\n"
                                  "tap \"Next\"\n"
                                  "until-scene \"1.HandleMachine\" 1\n"
                                  "wait 0.5\n"
                                  "press 0,-1\n"
                                  "wait 2.2\n"
                                  "wait 2.3\n"
                                  "release\n"
                                  "wait 1.3\n"
                                  "tap \"Next\"\n"
                                  "until-scene \"2.ConeSelection\" 1\n"
                                  "wait 2.6\n"
                                  "tap \"Cone3\"\n"
                                  "wait 1.5\n"
                                  "tap \"Next\"\n"
                                  "until-scene \"3.ConeFill\" 1\n"
                                  "wait 1.5\n"
                                  "shot cone_fill\n")
                               .string(),
                           "--shots", shots.string(), "--prefs", (dir / "prefs.yaml").string()},
                          {}, /*with_content=*/false);
  ASSERT_EQ(out.status, 0) << out.output;
  const engine::gl::RgbaImage shot = picture(shots / "cone_fill.png");
  ASSERT_EQ(shot.width(), 540);
  // The game area is 540 x 810 in the middle of the window, 81 px a world unit: the middle of the
  // swirl is at world (0, 1.15), the cone's waffle at (0, -1.2).
  const auto at = [&](float x, float y) { return world_at(shot, x, y); };
  const fs::path variants = engine::Assets::default_content_dir() / "art" / "variants";
  EXPECT_EQ(nearest_variant(variants / "icecream_swirl.palette.yaml", "body", at(0, 1.15f)), 2);
  EXPECT_EQ(nearest_variant(variants / "cone.palette.yaml", "waffle_body", at(0, -1.2f)), 3);
}

TEST_F(WindowedRunTest, TheUnicornRoutesTurnedOutUnicornShowsTheColourTheChildChose) {
  // The unicorn route up to the turned-out ice cream, as a returning player who has closed the
  // recipe card before: lemon (colour 3).
  std::ofstream(dir / "prefs.yaml") << "Con: 1\nads.consent: 1\nPageMove: 1\n";
  const fs::path shots = dir / "shots";
  const Outcome out = run({"--play",
                           script("until-scene \"0.Main\"\n"
                                  "tap \"PlayBtn\"\n"
                                  "until-scene \"1.Selection\" 2\n"
                                  "wait 2.6\n"
                                  "tap \"Theme2\"\n"
                                  "until-scene \"0.UnicornMix\" 6\n"
                                  "wait 2.1\n"
                                  "drag \"Milk\" \"bowl\" 0.4\nwait 4.3\n"
                                  "drag \"BakingPowder\" \"bowl\" 0.4\nwait 4.3\n"
                                  "drag \"Butter\" \"bowl\" 0.4\nwait 2.8\n"
                                  "drag \"egg1\" \"bowl\" 0.4\nwait 0.3\n"
                                  "drag \"egg0\" \"bowl\" 0.4\nwait 3.4\n"
                                  "drag \"Sugar\" \"bowl\" 0.4\nwait 4.3\n"
                                  "drag \"Vanila\" \"bowl\" 0.4\nwait 4.4\n"
                                  "hold \"Mixer-1\" 6.5\nwait 2.3\n"
                                  "tap \"Next\"\n"
                                  "until-scene \"1.UnicornColor\" 1\n"
                                  "wait 2.6\ntap \"Colour3\"\nwait 1.1\n"
                                  "tap \"ColorBot\"\nwait 5.2\n"
                                  "hold \"MixerColorUnicorn\" 6.5\nwait 2.2\n"
                                  "tap \"Next\"\n"
                                  "until-scene \"2.UnicornMold\" 1\n"
                                  "wait 2.2\ndrag \"Color1\" \"mold\" 0.4\nwait 5.5\n"
                                  "tap \"mold\"\nwait 3.6\ntap \"freezer\"\nwait 5.2\n"
                                  "tap \"mold\"\nwait 1.4\n"
                                  "shot unicorn_out\n")
                               .string(),
                           "--shots", shots.string(), "--prefs", (dir / "prefs.yaml").string()},
                          {}, /*with_content=*/false);
  ASSERT_EQ(out.status, 0) << out.output;
  const engine::gl::RgbaImage shot = picture(shots / "unicorn_out.png");
  ASSERT_EQ(shot.width(), 540);
  // The game area is 540 x 810 in the middle of the window, 81 px a world unit: the unicorn's
  // head stands at world (0, -0.4); the middle of its cheek side is at (0, -0.93).
  const auto at = [&](float x, float y) { return world_at(shot, x, y); };
  const fs::path variants = engine::Assets::default_content_dir() / "art" / "variants";
  EXPECT_EQ(nearest_variant(variants / "unicorn_shape.palette.yaml", "body", at(0, -0.93f)), 3);
}

// The real content with every camera's own colour made magenta, in `content`: wherever a scene's
// pictures do not reach, the frame shows magenta, which no picture of the game uses.
static void make_magenta_content(const fs::path& content) {
  const fs::path real = engine::Assets::default_content_dir();
  fs::create_directories(content / "scenes");
  for (const fs::directory_entry& entry : fs::directory_iterator(real)) {
    if (entry.path().filename() == "scenes") continue;
    fs::create_directory_symlink(entry.path(), content / entry.path().filename());
  }
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(real / "scenes")) {
    const fs::path to = content / "scenes" / fs::relative(entry.path(), real / "scenes");
    if (entry.is_directory()) {
      fs::create_directories(to);
      continue;
    }
    std::string text = read_text(entry.path());
    for (std::size_t at = text.find("background: \""); at != std::string::npos;
         at = text.find("background: \"", at + 1)) {
      text.replace(at + 13, 7, "#ff00ff");
    }
    std::ofstream(to) << text;
  }
}

// The pixels on the frame's border that show magenta (see make_magenta_content).
static int magenta_on_border(const engine::gl::RgbaImage& shot) {
  int magenta = 0;
  const auto look = [&](int x, int y) {
    const engine::gl::Rgba8 c = shot.at(x, y);
    if (c.r > 200 && c.g < 90 && c.b > 200) ++magenta;
  };
  for (int x = 0; x < shot.width(); ++x) {
    look(x, 0);
    look(x, shot.height() - 1);
  }
  for (int y = 0; y < shot.height(); ++y) {
    look(0, y);
    look(shot.width() - 1, y);
  }
  return magenta;
}

TEST_F(WindowedRunTest, EveryRealSceneFillsTheTallestAndTheWidestPhoneWithItsOwnWorld) {
  const fs::path real = engine::Assets::default_content_dir();
  const fs::path content = dir / "magenta";
  make_magenta_content(content);
  std::ofstream(dir / "prefs.yaml") << "Con: 1\nads.consent: 1\nPageMove: 1\n";

  // 9:21 and 3:4, small so that drawing them is quick.
  for (const char* window : {"180x420", "240x320"}) {
    SCOPED_TRACE(window);
    const fs::path shots = dir / window;
    fs::copy_file(dir / "prefs.yaml", dir / "p.yaml", fs::copy_options::overwrite_existing);
    const Outcome out =
        run({"--play", (real.parent_path() / "docs" / "screens" / "phones.txt").string(), "--shots",
             shots.string(), "--prefs", (dir / "p.yaml").string(), "--window", window, "--content",
             content.string()},
            {}, /*with_content=*/false);
    ASSERT_EQ(out.status, 0) << out.output;
    for (const char* scene : {"0.Main", "1.Selection", "LoadingScene", "0.Mixing", "1.ColorMixing",
                              "1.HandleMachine", "2.ConeSelection", "3.ConeFill", "Topping"}) {
      const engine::gl::RgbaImage shot = picture(shots / (std::string(scene) + ".png"));
      ASSERT_FALSE(shot.empty()) << scene;
      EXPECT_EQ(magenta_on_border(shot), 0)
          << scene << ": the scene's world ends inside the window";
    }
  }
}

TEST_F(WindowedRunTest, TheScoopUnicornAndMermaidScenesFillTheTallestAndTheWidestPhoneAtEveryStep) {
  // Each route's shot script from docs/screens, every picture it saves (each scene as it loads and
  // each step's moment: the camera glides and closes in, things hop in from off screen).
  const fs::path real = engine::Assets::default_content_dir();
  const fs::path content = dir / "magenta";
  make_magenta_content(content);
  struct Route {
    const char* script;
    bool returning_player;
    std::vector<const char*> scenes;
  };
  const Route routes[] = {
      {"scoop.txt", true, {"0.ScopeFill", "1.ScopeFill"}},
      {"unicorn.txt", false, {"0.UnicornMix", "1.UnicornColor", "2.UnicornMold"}},
      {"mermaid.txt", false, {"0.Mixing1", "1.ConeMaking", "2.MermaidFill"}},
  };
  for (const Route& route : routes) {
    for (const char* window : {"180x420", "240x320"}) {
      SCOPED_TRACE(std::string(route.script) + " at " + window);
      const fs::path shots = dir / (std::string(route.script) + window);
      std::ofstream(dir / "p.yaml")
          << (route.returning_player ? "Con: 1\nads.consent: 1\nPageMove: 1\n" : "");
      const Outcome out =
          run({"--play", (real.parent_path() / "docs" / "screens" / route.script).string(),
               "--shots", shots.string(), "--prefs", (dir / "p.yaml").string(), "--window", window,
               "--content", content.string()},
              {}, /*with_content=*/false);
      ASSERT_EQ(out.status, 0) << out.output;
      for (const char* scene : route.scenes) {
        EXPECT_TRUE(fs::exists(shots / (std::string(scene) + ".png"))) << scene;
      }
      for (const fs::directory_entry& entry : fs::directory_iterator(shots)) {
        const engine::gl::RgbaImage shot = picture(entry.path());
        ASSERT_FALSE(shot.empty()) << entry.path();
        EXPECT_EQ(magenta_on_border(shot), 0)
            << entry.path().filename() << ": the scene's world ends inside the window";
      }
    }
  }
}

TEST_F(WindowedRunTest, TheMermaidRoutesConeIsTheMouldBakedWithTheFlavourScoopedInBothScenes) {
  // The whole mermaid route on the game's own content, as a returning player who has closed the
  // recipe card before: the fish-scale mould (1) and the lavender flavour (4).
  std::ofstream(dir / "prefs.yaml") << "Con: 1\nads.consent: 1\nPageMove: 1\n";
  const fs::path shots = dir / "shots";
  const Outcome out = run({"--play",
                           script("until-scene \"0.Main\"\n"
                                  "tap \"PlayBtn\"\n"
                                  "until-scene \"1.Selection\" 2\n"
                                  "wait 2.6\n"
                                  "tap \"Theme3\"\n"
                                  "until-scene \"0.Mixing1\" 6\n"
                                  "wait 3.1\n"
                                  "tap \"Spoon\"\nwait 5.1\n"
                                  "drag \"Butter\" \"Bowl\" 0.4\nwait 2.0\n"
                                  "drag \"egg0\" \"Bowl\" 0.4\nwait 0.3\n"
                                  "drag \"egg1\" \"Bowl\" 0.4\nwait 3.4\n"
                                  "drag \"Water\" \"Bowl\" 0.4\nwait 5.0\n"
                                  "hold \"Blender1\" 6.5\nwait 1.3\n"
                                  "tap \"Next\"\n"
                                  "until-scene \"1.ConeMaking\" 1\n"
                                  "wait 2.6\ntap \"Mould1\"\nwait 1.2\n"
                                  "tap \"Machine\"\nwait 1.4\n"
                                  "drag \"Bowl\" \"Machine\" 0.4\nwait 5.2\n"
                                  "drag \"Bowl\" \"Machine\" 0.4\nwait 4.2\n"
                                  "tap \"Machine\"\nwait 5.5\n"
                                  "tap \"Next\"\n"
                                  "until-scene \"2.MermaidFill\" 1\n"
                                  "wait 2.6\ntap \"Flavour4\"\nwait 0.5\n"
                                  "drag \"ScoopPicture\" \"cone0\" 0.6\nwait 1.6\n"
                                  "shot filled\n"
                                  "tap \"Next\"\n"
                                  "until-scene \"Topping\" 6\n"
                                  "wait 2.6\n"
                                  "shot topping\n")
                               .string(),
                           "--shots", shots.string(), "--prefs", (dir / "prefs.yaml").string()},
                          {}, /*with_content=*/false);
  ASSERT_EQ(out.status, 0) << out.output;
  const fs::path variants = engine::Assets::default_content_dir() / "art" / "variants";
  // 81 px a world unit, the world's middle at (270, 480).
  const auto& at = world_at;
  // The scoop sits on the cone's rim at (0.03, 1.33); the cone's body is below its rim (0.7).
  const engine::gl::RgbaImage filled = picture(shots / "filled.png");
  ASSERT_EQ(filled.width(), 540);
  EXPECT_EQ(nearest_variant(variants / "scoop.palette.yaml", "body", at(filled, 0.2f, 1.3f)), 4);
  EXPECT_EQ(
      nearest_variant(variants / "mermaid_cone.palette.yaml", "body", at(filled, 0.03f, -0.1f)), 1);
  // The toppings: the swirl of that flavour on the cone of that mould (its rim at y = -0.2).
  const engine::gl::RgbaImage topping = picture(shots / "topping.png");
  EXPECT_EQ(nearest_variant(variants / "icecream_swirl.palette.yaml", "body", at(topping, 0, 0.6f)),
            4);
  EXPECT_EQ(nearest_variant(variants / "mermaid_cone.palette.yaml", "body", at(topping, 0, -1.1f)),
            1);
}

namespace {

TEST_F(WindowedRunTest, AScreenshotRunKeepsItsPhotosBesideItsPicturesAndTheAlbumShowsThem) {
  // The grown-ups' script on the game's own content: three photos in the topping scene (the
  // last while eating), then the album on the title with the newest shown large.
  std::ofstream(dir / "prefs.yaml") << "Con: 1\nads.consent: 1\nPageMove: 1\n";
  const fs::path shots = dir / "shots";
  const fs::path script_file =
      engine::Assets::default_content_dir().parent_path() / "docs" / "screens" / "grownups.txt";
  const Outcome out = run({"--play", script_file.string(), "--shots", shots.string(), "--prefs",
                           (dir / "prefs.yaml").string()},
                          {}, /*with_content=*/false);
  ASSERT_EQ(out.status, 0) << out.output;
  for (const char* name : {"photo-000001.png", "photo-000002.png", "photo-000003.png"}) {
    SCOPED_TRACE(name);
    const engine::gl::RgbaImage photo = picture(shots / "photos" / name);
    // The ice cream's area of a 540 x 960 window, and a picture, not one colour.
    EXPECT_EQ(photo.width(), 324);
    EXPECT_EQ(photo.height(), 559);
    EXPECT_GT(colours(photo), 8u);
  }
  EXPECT_NE(picture(shots / "photos" / "photo-000001.png").bytes(),
            picture(shots / "photos" / "photo-000003.png").bytes())
      << "toppings and bites show";
  // The large photo in the album is the newest one, 380 x 660 px in the middle of the window
  // over the dimmed title: a point of the counter in front of the cone matches the photo's.
  const engine::gl::RgbaImage large = picture(shots / "Grownups-album-large.png");
  const engine::gl::RgbaImage newest = picture(shots / "photos" / "photo-000003.png");
  const engine::gl::Rgba8 a = large.at(200, 780);
  const engine::gl::Rgba8 b = newest.at((200 - 80) * 324 / 380, (780 - 150) * 559 / 660);
  EXPECT_NEAR(a.r, b.r, 40);
  EXPECT_NEAR(a.g, b.g, 40);
  EXPECT_NEAR(a.b, b.b, 40);
}

}  // namespace
