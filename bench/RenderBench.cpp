// The renderer's cost against a bare GLES2 program drawing the same picture: 500 sprites, 50 of
// them masked by 2 masks, in a 540 x 810 (2:3, the layout area) offscreen window. Both run in the
// same process, the same window and the same textures; both finish the frame (glFinish) inside the
// timing, so the software rasteriser has really drawn it. Prints the ratio at the end.
//
//   SDL_VIDEODRIVER=offscreen build/release/bench/render_bench
#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/gl/GlContext.h"
#include "engine/gl/Renderer.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"

namespace {

using engine::gl::Rgba8;
using engine::gl::RgbaImage;
using engine::gl::SpriteFrame;

constexpr int kWidth = 540;
constexpr int kHeight = 810;
constexpr int kSprites = 500;
constexpr int kMasked = 50;
constexpr engine::Color kBackground{0.99f, 0.95f, 0.9f, 1.0f};

// --- the picture -------------------------------------------------------------------------------

// A soft disc or a rounded square, 100 px per world unit like the game's art.
RgbaImage art(int w, int h, Rgba8 colour, bool round) {
  RgbaImage image(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Distance is measured from an inner core: a single point for a disc, a box reaching 0.3 of
      // each side from the centre for a square. Inside the box both distances clamp to zero, so
      // the pixel stays opaque.
      const float dx =
          std::abs((static_cast<float>(x) + 0.5f) - w * 0.5f) - (round ? 0.0f : w * 0.3f);
      const float dy =
          std::abs((static_cast<float>(y) + 0.5f) - h * 0.5f) - (round ? 0.0f : h * 0.3f);
      const float d = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
      // The radius around that core. A 90 x 120 square has a core of 27 x 36 and a radius of 18,
      // so it reaches 45 px sideways, the full width, but 54 of 60 px vertically, leaving six
      // clear rows at the top and bottom.
      const float edge = round ? w * 0.5f : std::min(w, h) * 0.2f;
      Rgba8 c = colour;
      // Alpha falls from 1 to 0 over the last pixel before the edge, which smooths the outline:
      // half a pixel inside the edge gives 128.
      c.a = static_cast<std::uint8_t>(std::lround(std::clamp(edge - d, 0.0f, 1.0f) * 255.0f));
      image.set(x, y, c);
    }
  }
  return image;
}

struct SpriteSpec {
  // One sprite, in world units and degrees, with one scale for both axes. Both renderers are fed
  // from the same list, so a change here reaches both.
  std::string sprite;
  float x, y, angle_deg, scale;
  int order;
  bool masked;
};

struct MaskSpec {
  float x, y, scale;
};

// The position in this list matters: stage() picks the colour by index and the shape by parity,
// even being a disc. "ball" is also the mask shape, so moving it to an odd place would turn the
// masks into rounded squares.
const std::vector<std::string> kSpriteNames = {"ball", "cube", "drop", "bar", "cup", "star"};

struct Picture {
  std::vector<SpriteSpec> sprites;  // in draw order: by sorting order, then as listed
  std::vector<MaskSpec> masks;
};

// The seed is fixed and braced initialisers are evaluated left to right, so each run draws x, y,
// angle and scale in the same sequence and gets the same picture. Reordering the fields would
// change it.
Picture make_picture() {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(-3.2f, 3.2f), y(-4.8f, 4.8f), angle(0.0f, 360.0f),
      scale(0.6f, 1.2f);
  Picture p;
  for (int i = 0; i < kSprites; ++i) {
    // The last 50 sprites, 450 to 499, are the masked ones. Their y shrinks to within 1.44 of the
    // middle, which brings them near the two masks, and their order of 10 puts them after the
    // others, whose orders run from 0 to 4.
    const bool masked = i >= kSprites - kMasked;
    p.sprites.push_back({kSpriteNames[static_cast<std::size_t>(i) % kSpriteNames.size()], x(rng),
                         masked ? y(rng) * 0.3f : y(rng), angle(rng), scale(rng),
                         masked ? 10 : i % 5, masked});
  }
  // Stable, so sprites of equal order stay as listed. RawProgram needs the masked sprites to form
  // one run at the end, because it draws each group as a single range.
  std::stable_sort(p.sprites.begin(), p.sprites.end(),
                   [](const SpriteSpec& a, const SpriteSpec& b) { return a.order < b.order; });
  // Discs one unit wide scaled by 2.5 have a radius of 1.25, so with centres at -1.5 and 1.5 they
  // do not touch.
  p.masks = {{-1.5f, 0.0f, 2.5f}, {1.5f, 0.0f, 2.5f}};
  return p;
}

// --- a bare GLES2 program --------------------------------------------------------------------

struct RawVertex {
  // Tightly packed at 20 bytes: position at 0, texture coordinates at 8, colour at 16. The
  // attribute pointers in draw() spell out these offsets and must change with the fields.
  float x, y, u, v;
  std::uint8_t r, g, b, a;
};

GLuint compile(GLenum kind, const char* source) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  return s;
}

GLuint link(const char* fragment) {
  const char* vertex = R"(#version 100
attribute vec2 a_position; attribute vec2 a_uv; attribute vec4 a_color;
uniform vec2 u_scale; varying vec2 v_uv; varying vec4 v_color;
void main() { v_uv = a_uv; v_color = a_color; gl_Position = vec4(a_position * u_scale, 0.0, 1.0); })";
  GLuint p = glCreateProgram();
  glAttachShader(p, compile(GL_VERTEX_SHADER, vertex));
  glAttachShader(p, compile(GL_FRAGMENT_SHADER, fragment));
  // Locations take effect only at link time, so they are bound before glLinkProgram. Fixing them
  // at 0, 1 and 2 lets both programs share one set of attribute pointers.
  glBindAttribLocation(p, 0, "a_position");
  glBindAttribLocation(p, 1, "a_uv");
  glBindAttribLocation(p, 2, "a_color");
  glLinkProgram(p);
  return p;
}

// What a hand-written renderer of this one picture would do: a flat list of quads transformed
// on the CPU each frame into one vertex buffer, the masks into the stencil, three draw calls.
class RawProgram {
 public:
  // Needs a current GL context and a renderer that already holds every sprite of the picture,
  // since the result of find_sprite is dereferenced straight away.
  RawProgram(const Picture& picture, const engine::gl::Renderer& renderer) {
    sprite_ = link(R"(#version 100
precision mediump float; uniform sampler2D u_texture; varying vec2 v_uv; varying vec4 v_color;
void main() { gl_FragColor = texture2D(u_texture, v_uv) * v_color; })");
    mask_ = link(R"(#version 100
precision mediump float; uniform sampler2D u_texture; varying vec2 v_uv; varying vec4 v_color;
void main() { if (texture2D(u_texture, v_uv).a <= 0.2) discard; gl_FragColor = vec4(1.0); })");
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    std::vector<GLushort> indices;
    // Room for 1,024 quads; the picture uses 502. Each quad has four vertices and two triangles
    // that share a diagonal, so quad 1 becomes 4, 5, 6, 6, 7, 4. The highest index, 4095, fits in
    // 16 bits.
    for (int q = 0; q < 1024; ++q) {
      for (int i : {0, 1, 2, 2, 3, 0}) indices.push_back(static_cast<GLushort>(q * 4 + i));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2),
                 indices.data(), GL_STATIC_DRAW);
    for (const SpriteSpec& s : picture.sprites) {
      quads_.push_back({*renderer.find_sprite(s.sprite), s.x, s.y, s.angle_deg, s.scale});
      // Counts the leading unmasked quads, 450 here. This is also the index of the first masked
      // quad, given the sorted list.
      if (!s.masked) ++unmasked_;
    }
    for (const MaskSpec& m : picture.masks) {
      masks_.push_back({*renderer.find_sprite("ball"), m.x, m.y, 0.0f, m.scale});
    }
    // draw() binds this one texture for all quads, so the sprites must share it. The list must not
    // be empty either.
    texture_ = quads_.front().frame.texture;
  }

  void draw() {
    // Clearing keeps the capacity, so later frames refill the same memory. The masks go after all
    // the sprites and therefore start at quad 500.
    vertices_.clear();
    for (const Quad& q : quads_) add(q);
    for (const Quad& q : masks_) add(q);

    glViewport(0, 0, kWidth, kHeight);
    glClearColor(kBackground.r, kBackground.g, kBackground.b, 1.0f);
    // glClear obeys the stencil write mask, and the previous frame left it at 0x00. Without this
    // line the old mask shapes would survive the clear.
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_BLEND);
    // Blending for colour already multiplied by its alpha: the source is added as it is and only
    // the background is scaled down.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(RawVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(RawVertex), nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(RawVertex),
                          reinterpret_cast<const void*>(8));
    // Normalised, so a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(RawVertex),
                          reinterpret_cast<const void*>(16));
    // Maps world units to clip space for a view 10 units high. At 540 x 810 it is 6.67 units wide,
    // so the factors are 0.3 and 0.2, and y = 5 lands on the top edge.
    const float scale[2] = {2.0f / (10.0f * kWidth / kHeight), 2.0f / 10.0f};
    const auto quads = [](int first, int count) {
      // With an index buffer bound the last argument is a byte offset: six indices of two bytes
      // make 12 per quad, so quad 450 starts at byte 5400.
      glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_SHORT,
                     reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * 12u));
    };
    const int total = static_cast<int>(quads_.size());

    glUseProgram(sprite_);
    glUniform2fv(glGetUniformLocation(sprite_, "u_scale"), 1, scale);
    glDisable(GL_STENCIL_TEST);
    quads(0, unmasked_);

    glUseProgram(mask_);
    // Uniforms belong to a program, so the mask program needs its own copy of the scale. The last
    // pass reuses the value already set on the sprite program.
    glUniform2fv(glGetUniformLocation(mask_, "u_scale"), 1, scale);
    glEnable(GL_STENCIL_TEST);
    // The masks write only to the stencil: colour is off, and each fragment that is not discarded
    // sets the value to 1. The shader discards alpha of 0.2 or less, so the clear corners of a
    // mask quad leave the stencil at 0.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    quads(total, static_cast<int>(masks_.size()));

    glUseProgram(sprite_);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The last pass tests the stencil without changing it, and passes only where a mask wrote 1.
    // Colour writes must be on again by now, for these sprites and for the next frame's clear.
    glStencilMask(0x00);
    glStencilFunc(GL_EQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    quads(unmasked_, total - unmasked_);
    glDisable(GL_STENCIL_TEST);
  }

 private:
  struct Quad {
    SpriteFrame frame;
    float x, y, angle_deg, scale;
  };

  void add(const Quad& q) {
    // Scale is folded into the sine and cosine, so the corners below are rotated and scaled in one
    // step around the pivot.
    const float c = std::cos(q.angle_deg * engine::kPi / 180.0f) * q.scale;
    const float s = std::sin(q.angle_deg * engine::kPi / 180.0f) * q.scale;
    const engine::Vec2 size = q.frame.world_size();
    // The pivot is a fraction of the size and lands on the sprite's position: 0.5 on a width of 1
    // gives edges at -0.5 and 0.5.
    const float l = -q.frame.pivot.x * size.x, r = l + size.x;
    const float b = -q.frame.pivot.y * size.y, t = b + size.y;
    // Corners run from bottom left to bottom right, top right and top left. The texture
    // coordinates and the index pattern follow the same order.
    const float xs[4] = {l, r, r, l}, ys[4] = {b, b, t, t};
    const float us[4] = {q.frame.u_left, q.frame.u_right, q.frame.u_right, q.frame.u_left};
    const float vs[4] = {q.frame.v_bottom, q.frame.v_bottom, q.frame.v_top, q.frame.v_top};
    for (int i = 0; i < 4; ++i) {
      vertices_.push_back({q.x + c * xs[i] - s * ys[i], q.y + s * xs[i] + c * ys[i], us[i], vs[i],
                           255, 255, 255, 255});
    }
  }

  GLuint sprite_ = 0, mask_ = 0, vbo_ = 0, ibo_ = 0, texture_ = 0;
  std::vector<Quad> quads_;
  std::vector<Quad> masks_;
  int unmasked_ = 0;
  std::vector<RawVertex> vertices_;
};

// --- the shared window -----------------------------------------------------------------------

struct Stage {
  // Members are destroyed in reverse order, so the context, which the others draw through, must
  // stay first and go last.
  std::unique_ptr<engine::gl::GlContext> context;
  std::unique_ptr<engine::gl::Renderer> renderer;
  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<RawProgram> raw;
};

// Built on the first call and shared from then on, so both renderers draw in the same window. A
// failure to open the window or start the renderer ends the process with status 1.
Stage& stage() {
  static Stage shared = [] {
    Stage made;
    // Must come before the context is created. The final 0 keeps a driver already named in the
    // environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    engine::gl::ContextOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.hidden = true;
    made.context = engine::gl::GlContext::create(options, error);
    if (!made.context) {
      std::fprintf(stderr, "render_bench: %s\n", error.c_str());
      std::exit(1);
    }
    // An empty built-assets folder: the sprites are made here from pixels.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("icecream-render-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::set_stderr_level(engine::LogLevel::Error);
    made.renderer = engine::gl::Renderer::create(dir, error);
    // The folder is needed only while the renderer is created. It is removed before the result is
    // checked, so a failure leaves nothing behind; the process id in its name keeps parallel runs
    // apart.
    std::filesystem::remove_all(dir);
    if (!made.renderer) {
      std::fprintf(stderr, "render_bench: %s\n", error.c_str());
      std::exit(1);
    }
    const Rgba8 colours[] = {{250, 150, 180, 255}, {150, 220, 190, 255}, {140, 190, 240, 255},
                             {250, 230, 120, 255}, {200, 170, 240, 255}, {250, 200, 160, 255}};
    // The colour table needs an entry for each name. All sprites must be added before RawProgram
    // is made below, because it looks them up in its constructor.
    for (std::size_t i = 0; i < kSpriteNames.size(); ++i) {
      const bool round = i % 2 == 0;
      made.renderer->add_sprite(kSpriteNames[i],
                                art(round ? 100 : 90, round ? 100 : 120, colours[i], round));
    }

    const Picture picture = make_picture();
    made.runtime = std::make_unique<engine::Runtime>();
    made.runtime->set_screen_size_px({kWidth, kHeight});
    engine::Scene& scene = made.runtime->create_empty_scene("Bench");
    scene.create_object("Camera").add<engine::Camera>().background = kBackground;
    // Objects are created in the sorted order of the picture, the same order in which RawProgram
    // lists its quads.
    for (const SpriteSpec& s : picture.sprites) {
      engine::Object& o = scene.create_object(s.sprite);
      o.set_position({s.x, s.y, 0});
      o.set_local_euler_angles({0, 0, s.angle_deg});
      o.set_local_scale({s.scale, s.scale, 1});
      auto& r = o.add<engine::SpriteRenderer>();
      r.sprite.name = s.sprite;
      r.sorting_order = s.order;
      if (s.masked) r.mask_interaction = engine::MaskInteraction::VisibleInsideMask;
    }
    for (const MaskSpec& m : picture.masks) {
      engine::Object& o = scene.create_object("Mask");
      o.set_position({m.x, m.y, 0});
      o.set_local_scale({m.scale, m.scale, 1});
      o.add<engine::SpriteMask>().sprite.name = "ball";
    }
    made.raw = std::make_unique<RawProgram>(picture, *made.renderer);
    return made;
  }();
  return shared;
}

void BM_RenderEngine500(benchmark::State& state) {
  // Fetched before the loop, so building the stage is not timed.
  Stage& s = stage();
  for (auto _ : state) {
    s.renderer->render(*s.runtime, {kWidth, kHeight});
    glFinish();
  }
  // Read after the loop, so it describes the last frame rendered.
  state.counters["draw_calls"] = s.renderer->last_frame().draw_calls;
  state.SetLabel("engine::gl::Renderer, 500 sprites, 50 masked, 2 masks");
}
BENCHMARK(BM_RenderEngine500)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_RenderRawGles500(benchmark::State& state) {
  Stage& s = stage();
  for (auto _ : state) {
    s.raw->draw();
    glFinish();
  }
  state.SetLabel("bare GLES2, the same quads, one VBO");
}
BENCHMARK(BM_RenderRawGles500)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The ratio, measured with the two frames alternating so that both see the same machine: other
// work on it (llvmpipe rasterises on every core) would otherwise skew whichever ran second.
void BM_RenderEngineOverBare(benchmark::State& state) {
  Stage& s = stage();
  using Clock = std::chrono::steady_clock;
  Clock::duration engine{}, bare{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    s.renderer->render(*s.runtime, {kWidth, kHeight});
    // Waiting here charges the renderer's queued drawing to its own time; otherwise it would run
    // into the bare program's share.
    glFinish();
    const auto t1 = Clock::now();
    s.raw->draw();
    glFinish();
    engine += t1 - t0;
    bare += Clock::now() - t1;
  }
  // Average per iteration: 300 ms over 100 iterations gives 3 ms. With 200 ms for the bare
  // program, the ratio is 3 / 2 = 1.5, just within the goal.
  const auto ms = [&](Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count() /
           static_cast<double>(state.iterations());
  };
  state.counters["engine_ms"] = ms(engine);
  state.counters["bare_ms"] = ms(bare);
  state.counters["ratio"] = ms(engine) / ms(bare);
  state.SetLabel("one frame of each per iteration; goal ratio <= 1.5");
}
BENCHMARK(BM_RenderEngineOverBare)->Unit(benchmark::kMillisecond)->MinTime(4.0);

// Saves one frame of each to $RENDER_BENCH_PICTURES/{engine,raw}.png, to see they match.
void save_pictures() {
  const char* dir = std::getenv("RENDER_BENCH_PICTURES");
  // Unset or empty means no pictures, and the stage is then not built here.
  if (!dir || !*dir) return;
  Stage& s = stage();
  std::string error;
  // Each picture is saved right after its own draw, since the second frame replaces the first in
  // the framebuffer.
  s.renderer->render(*s.runtime, {kWidth, kHeight});
  s.renderer->save_png(std::filesystem::path(dir) / "engine.png", error);
  s.raw->draw();
  // The renderer reads back whatever is in the framebuffer, so it can save this one too.
  s.renderer->save_png(std::filesystem::path(dir) / "raw.png", error);
}

}  // namespace

int main(int argc, char** argv) {
  save_pictures();
  // Takes the flags it knows out of argv, so whatever is left is unrecognised and ends the run
  // with status 1 before anything is measured.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
