// The host around a real window and renderer (SDL's offscreen driver: Mesa's software GL, no
// display).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/gl/GlContext.h"
#include "engine/gl/Renderer.h"
#include "engine/render/Camera.h"
#include "engine/sdl/LeakCheck.h"
#include "tests/host/HostFixture.h"

using namespace host_test;
using engine::Vec2;

namespace {

// Adds a second host, `windowed`, that has a real context and renderer but drives the same runtime
// as the base fixture's windowless `host`, so `pointer()` and `runtime` show what `windowed` did.
class WindowTest : public HostTest {
 protected:
  void SetUp() override {
    // SDL picks its video driver during SDL_Init, so this must come first; the final 0 keeps a
    // driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    std::string error;
    context = engine::gl::GlContext::create({}, error);
    ASSERT_TRUE(context) << error;
    renderer = engine::gl::Renderer::create(engine::Assets::default_built_dir(), error);
    ASSERT_TRUE(renderer) << error;
    engine::sdl::keep_libraries_loaded_for_leak_check();
    runtime.active_scene()->create_object("Main Camera").add<engine::Camera>();

    engine::sdl::HostParts parts;
    parts.context = context.get();
    parts.renderer = renderer.get();
    windowed = std::make_unique<engine::sdl::SdlHost>(runtime, parts, [this] { return clock_sec; });
  }
  // Runs even when an ASSERT stops SetUp early, where resetting a null pointer does nothing. The
  // host goes first because it was given raw pointers to the other two, and SDL_Quit waits until
  // the window is gone.
  void TearDown() override {
    windowed.reset();
    renderer.reset();
    context.reset();
    SDL_Quit();
  }

  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

  std::unique_ptr<engine::gl::GlContext> context;
  std::unique_ptr<engine::gl::Renderer> renderer;
  std::unique_ptr<engine::sdl::SdlHost> windowed;
};

}  // namespace

TEST_F(WindowTest, ResizingTheWindowKeepsTheScreenInStepWithTheDrawable) {
  ASSERT_TRUE(windowed->run_frame());
  EXPECT_EQ(windowed->frames_presented(), 1);
  // The base constructor had set 600 x 900, so this shows that the first frame took its size from
  // the real window.
  expect_px(runtime.screen_size_px(), {540, 960});

  for (const Vec2 size : {Vec2{900, 600}, Vec2{600, 900}, Vec2{300, 1000}}) {
    SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
    SDL_SetWindowSize(context->window(), static_cast<int>(size.x), static_cast<int>(size.y));
    ASSERT_TRUE(windowed->run_frame());
    const Vec2 drawable = context->drawable_size_px();
    EXPECT_EQ(drawable, size);
    expect_px(runtime.screen_size_px(), drawable);
    // The 2:3 layout area is centred in the frame, as large as fits.
    const engine::LayoutArea area = renderer->last_frame().layout_area;
    // At 900 x 600 the area is 400 x 600 from (250, 0); at 300 x 1000 it is 300 x 450 from (0,
    // 275).
    expect_px(area.size_px, engine::layout_area_for(drawable).size_px);
    expect_px(area.origin_px + area.size_px / 2.0f, drawable / 2.0f);

    push(mouse_button(SDL_MOUSEBUTTONDOWN, size / 2.0f));
    ASSERT_TRUE(windowed->run_frame());
    expect_px(pointer(), drawable / 2.0f);
    // Lift before the next size, so that each pass starts with a fresh press.
    push(mouse_button(SDL_MOUSEBUTTONUP, size / 2.0f));
    ASSERT_TRUE(windowed->run_frame());
  }
}
