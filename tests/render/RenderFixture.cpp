#include "tests/render/RenderFixture.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"

// GCC 12's sanitizer runtime can mistake a dynamic TLS block of Mesa's threads for an old
// glibc layout and crash its leak checker at exit ("Tracer caught signal 11"), after every test
// has passed. Not intercepting __tls_get_addr avoids that; leaks are still checked.
extern "C" const char* __asan_default_options() {
  return "intercept_tls_get_addr=0";
}

namespace render_test {

using namespace engine;

std::unique_ptr<gl::GlContext> RenderTest::context_;
std::filesystem::path RenderTest::assets_dir_;

::testing::AssertionResult near(Rgba8 got, Rgba8 want, int tolerance) {
  const auto off = [&](std::uint8_t a, std::uint8_t b) {
    return std::abs(int{a} - int{b}) > tolerance;
  };
  if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b)) {
    return ::testing::AssertionFailure()
           << "got (" << int{got.r} << ", " << int{got.g} << ", " << int{got.b} << "), want ("
           << int{want.r} << ", " << int{want.g} << ", " << int{want.b} << ") within " << tolerance;
  }
  return ::testing::AssertionSuccess();
}

RgbaImage solid(int width, int height, Rgba8 colour) {
  return RgbaImage(width, height, colour);
}

RgbaImage disc(int side, Rgba8 colour) {
  RgbaImage image(side, side);
  const float r = static_cast<float>(side) * 0.5f;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const float d =
          std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
      const float a = std::clamp(r - d, 0.0f, 1.0f);
      Rgba8 c = colour;
      c.a = static_cast<std::uint8_t>(std::lround(a * 255.0f));
      image.set(x, y, c);
    }
  }
  return image;
}

namespace {

// One window for the whole run: opening a GL context is the slow part of a render test.
class GlEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // CI machines have no display and no GPU: Mesa draws in software behind EGL. A caller who
    // set a driver (say, to look at a real window) keeps it.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // Held until the process ends: SDL unloads the GL driver with its last window otherwise,
    // and the leak checker then reports what Mesa keeps for the process as leaks of an
    // unloaded library.
    ASSERT_EQ(SDL_GL_LoadLibrary(nullptr), 0) << SDL_GetError();
    std::string error;
    gl::ContextOptions options;
    options.title = "render tests";
    options.width = kWindowW;
    options.height = kWindowH;
    options.hidden = true;
    RenderTest::context_ = gl::GlContext::create(options, error);
    ASSERT_TRUE(RenderTest::context_) << error;

    // A built-assets folder of our own: no atlas (the tests add their sprites from pixels) and
    // the default font, copied from the Debian package the asset build copies it from.
    RenderTest::assets_dir_ = std::filesystem::temp_directory_path() /
                              ("icecream-render-tests-" + std::to_string(::getpid()));
    std::filesystem::create_directories(RenderTest::assets_dir_ / "fonts");
    std::filesystem::copy_file(ICECREAM_TEST_FONT,
                               RenderTest::assets_dir_ / "fonts" / "Comfortaa-Bold.ttf",
                               std::filesystem::copy_options::overwrite_existing);
  }

  void TearDown() override {
    RenderTest::context_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(RenderTest::assets_dir_, ignored);
  }
};

[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new GlEnvironment);

}  // namespace

void RenderTest::SetUp() {
  ASSERT_TRUE(context_);
  sink_ = add_log_sink([this](LogLevel level, std::string_view line) {
    if (level == LogLevel::Warning) warnings.emplace_back(line);
  });
  std::string error;
  renderer = gl::Renderer::create(assets_dir_, error);
  ASSERT_TRUE(renderer) << error;
  warnings.clear();  // the missing atlas of our folder is expected

  new_scene();
  ASSERT_TRUE(renderer->add_sprite("white", solid(100, 100, kWhite)));
  ASSERT_TRUE(renderer->add_sprite("red", solid(100, 100, kRed)));
  ASSERT_TRUE(renderer->add_sprite("green", solid(100, 100, kGreen)));
  ASSERT_TRUE(renderer->add_sprite("blue", solid(100, 100, kBlue)));
}

void RenderTest::new_scene() {
  rt.reset();
  rt = std::make_unique<Runtime>();
  scene = &rt->create_empty_scene("Test");
  Object& cam = scene->create_object("Main Camera");
  camera = &cam.add<Camera>();
  camera->background = {kBackground.r / 255.0f, kBackground.g / 255.0f, kBackground.b / 255.0f,
                        1.0f};
}

void RenderTest::TearDown() {
  remove_log_sink(sink_);
  rt.reset();
  renderer.reset();
}

SpriteRenderer& RenderTest::sprite(const std::string& name, const std::string& sprite_name,
                                   Vec2 position, int order, Object* parent) {
  Object& o = scene->create_object(name, parent);
  o.set_position({position.x, position.y, 0.0f});
  auto& s = o.add<SpriteRenderer>();
  s.sprite.name = sprite_name;
  s.sorting_order = order;
  return s;
}

Object& RenderTest::canvas(int sort_order) {
  Object& o = scene->create_object("Canvas " + std::to_string(sort_order));
  auto& c = o.add<Canvas>();
  c.reference_resolution = {static_cast<float>(kWindowW), static_cast<float>(kWindowH)};
  c.sort_order = sort_order;
  return o;
}

Object& RenderTest::ui(const std::string& name, Object& parent, Vec2 top_left_px, Vec2 size_px) {
  Object& o = scene->create_object(name, &parent);
  auto& r = o.add<UiRect>();
  r.anchor_min = r.anchor_max = {0.0f, 1.0f};
  r.pivot = {0.0f, 1.0f};
  r.anchored_position = {top_left_px.x, -top_left_px.y};
  r.size = size_px;
  return o;
}

RgbaImage RenderTest::draw() {
  const Vec2 drawable = context_->drawable_size_px();
  // As the host does: the runtime's screen is the drawable.
  rt->set_screen_size_px(drawable);
  renderer->render(*rt, drawable);
  RgbaImage frame = renderer->capture();
  context_->swap();
  return frame;
}

RgbaImage RenderTest::draw_at_size(int width, int height) {
  // A colour texture and an 8-bit stencil: what GLES 2 guarantees for a framebuffer object.
  GLuint colour = 0, stencil = 0, fbo = 0;
  glGenTextures(1, &colour);
  glBindTexture(GL_TEXTURE_2D, colour);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glGenRenderbuffers(1, &stencil);
  glBindRenderbuffer(GL_RENDERBUFFER, stencil);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
  EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum{GL_FRAMEBUFFER_COMPLETE});

  const Vec2 size{static_cast<float>(width), static_cast<float>(height)};
  rt->set_screen_size_px(size);
  renderer->render(*rt, size);
  RgbaImage frame = renderer->capture();

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &fbo);
  glDeleteRenderbuffers(1, &stencil);
  glDeleteTextures(1, &colour);
  return frame;
}

Rgba8 RenderTest::at_world(const RgbaImage& frame, Vec2 world) {
  const float x = kWindowW * 0.5f + world.x * kPxPerUnit;
  const float y = kWindowH * 0.5f - world.y * kPxPerUnit;
  return frame.at(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
}

void RenderTest::keep(const RgbaImage& frame, const std::string& name) {
  const char* dir = std::getenv("RENDER_TEST_PICTURES");
  if (!dir || !*dir) return;
  std::string error;
  EXPECT_TRUE(frame.save_png(std::filesystem::path(dir) / (name + ".png"), error)) << error;
}

}  // namespace render_test
