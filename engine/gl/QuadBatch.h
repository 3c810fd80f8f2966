// The sprite batcher: quads with the same texture, program, stencil use, scissor box and
// transform go to the GPU in one draw call, from one dynamic vertex buffer. Callers say what
// state the next quads need; the batch draws what it holds whenever that changes, when it is
// full, and on flush(). A frame of sprites from one atlas page is a handful of draw calls.
//
// Blending is premultiplied alpha throughout (ONE, ONE_MINUS_SRC_ALPHA): textures are
// premultiplied on upload and vertex colours must be too (see premultiplied()).
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec.h"

namespace engine::gl {

class ShaderProgram;

// One corner of a quad: position (world units or UI pixels, as the transform expects),
// texture coordinates and a premultiplied colour.
struct Vertex {
  float x = 0.0f;
  float y = 0.0f;
  float u = 0.0f;
  float v = 0.0f;
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;
};

// The colour a vertex carries for a straight-alpha tint.
Vertex premultiplied(Color tint);

// How a quad meets the stencil buffer (sprite masks).
enum class StencilMode {
  // Not at all.
  Off,
  // Writes 1 where it covers (mask shapes; nothing is drawn in colour).
  WriteMask,
  // Draws only where the stencil holds 1 / does not.
  Inside,
  Outside,
};

// A rectangle of the framebuffer in GL pixels (origin bottom left); disabled: no clipping.
struct ScissorBox {
  bool enabled = false;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const ScissorBox&) const = default;
};

// Maps vertex positions to clip space: clip = position * scale + offset.
struct ClipTransform {
  Vec2 scale{1.0f, 1.0f};
  Vec2 offset{};
  bool operator==(const ClipTransform&) const = default;
};

struct BatchState {
  GLuint texture = 0;
  const ShaderProgram* program = nullptr;
  StencilMode stencil = StencilMode::Off;
  ScissorBox scissor;
  ClipTransform transform;
  bool operator==(const BatchState&) const = default;
};

class QuadBatch {
 public:
  // Quads one draw call holds at most (16-bit indices).
  static constexpr int kMaxQuads = 4096;

  // Makes the vertex and index buffers. Needs a current GL context.
  static std::unique_ptr<QuadBatch> create(std::string& error);
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  // Sets the GL state the batch relies on and zeroes the frame's counters.
  void begin_frame();
  // The state the next quads draw with. What the batch holds is drawn first when it differs.
  void set_state(const BatchState& state);
  // A quad by its corners, in order around it.
  void add_quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
  // A triangle, as a quad with its last corner repeated.
  void add_triangle(const Vertex& a, const Vertex& b, const Vertex& c) { add_quad(a, b, c, c); }
  // Draws what the batch holds.
  void flush();
  // Draws what the batch holds, then sets the whole stencil buffer to 0.
  void clear_stencil();

  // Draw calls and quads since begin_frame().
  int draw_calls() const { return draw_calls_; }
  int quads_drawn() const { return quads_drawn_; }

 private:
  QuadBatch() = default;
  void apply(const BatchState& state);

  GLuint vertex_buffer_ = 0;
  GLuint index_buffer_ = 0;
  std::vector<Vertex> vertices_;
  BatchState state_;
  int draw_calls_ = 0;
  int quads_drawn_ = 0;
};

}  // namespace engine::gl
