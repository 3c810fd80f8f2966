/*
 * Collects quads in a CPU-side vector and sends them to GL in as few draws as state changes and
 * capacity permit. A frame starts with begin_frame, which binds the buffers and attributes that
 * later draws rely on; after that, set_state and add_quad alternate, and each calls flush when the
 * held quads can't wait. flush is where GL state catches up: it applies state_, uploads the
 * vertices and draws. The last quads of a frame stay in the vector until someone calls flush.
 */
#include "engine/gl/QuadBatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/gl/ShaderProgram.h"

namespace engine::gl {
namespace {

std::uint8_t to_byte(float v) {
  // Clamping first keeps the cast in range; 0.5 becomes 127.5 and rounds to 128.
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

const void* byte_offset(std::size_t offset) {
  // GLES 2 takes attribute offsets into the bound buffer as pointers.
  return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset));
}

}  // namespace

Vertex premultiplied(Color tint) {
  // Alpha is clamped before it multiplies the colour, so an alpha above 1 can't brighten it. A
  // tint of (1, 0.5, 0, 0.5) gives bytes 128, 64, 0, 128.
  const float a = std::clamp(tint.a, 0.0f, 1.0f);
  Vertex v;
  v.r = to_byte(tint.r * a);
  v.g = to_byte(tint.g * a);
  v.b = to_byte(tint.b * a);
  v.a = to_byte(a);
  return v;
}

std::unique_ptr<QuadBatch> QuadBatch::create(std::string& error) {
  std::unique_ptr<QuadBatch> batch(new QuadBatch());
  glGenBuffers(1, &batch->vertex_buffer_);
  glGenBuffers(1, &batch->index_buffer_);
  if (!batch->vertex_buffer_ || !batch->index_buffer_) {
    error = "cannot make the sprite batch's buffers";
    return nullptr;
  }
  // Every quad uses the same two triangles, so the indices are written once.
  std::vector<GLushort> indices;
  indices.reserve(static_cast<std::size_t>(kMaxQuads) * 6u);
  for (int q = 0; q < kMaxQuads; ++q) {
    // The highest index is 4095 * 4 + 3 = 16383, which fits 16 bits; raising kMaxQuads beyond
    // 16384 would wrap.
    const auto base = static_cast<GLushort>(q * 4);
    // Quad 1 gets 4, 5, 6, 6, 7, 4. When add_triangle repeats the last corner, the second triangle
    // has no area and draws nothing.
    for (int i : {0, 1, 2, 2, 3, 0}) indices.push_back(static_cast<GLushort>(base + i));
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batch->index_buffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
               indices.data(), GL_STATIC_DRAW);
  batch->vertices_.reserve(static_cast<std::size_t>(kMaxQuads) * 4u);
  return batch;
}

QuadBatch::~QuadBatch() {
  if (vertex_buffer_) glDeleteBuffers(1, &vertex_buffer_);
  if (index_buffer_) glDeleteBuffers(1, &index_buffer_);
}

void QuadBatch::begin_frame() {
  vertices_.clear();
  draw_calls_ = 0;
  quads_drawn_ = 0;
  // The default state has no program, so quads added before the frame's first set_state are
  // dropped by flush.
  state_ = {};
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  constexpr auto kStride = static_cast<GLsizei>(sizeof(Vertex));
  // Each pointer call records the buffer bound to GL_ARRAY_BUFFER at that moment, so the bind
  // above must come first. flush refills that same buffer, which keeps these pointers valid.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride, byte_offset(offsetof(Vertex, x)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride, byte_offset(offsetof(Vertex, u)));
  // GL_TRUE scales the bytes to 0..1 for the shader.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride, byte_offset(offsetof(Vertex, r)));
}

void QuadBatch::set_state(const BatchState& state) {
  if (state == state_) return;
  // The held quads were added under the old state, so they must be drawn before it is replaced.
  flush();
  state_ = state;
}

void QuadBatch::add_quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
  // At 16384 vertices the batch is drawn and the new quad starts the next one under the same
  // state.
  if (vertices_.size() >= static_cast<std::size_t>(kMaxQuads) * 4u) flush();
  vertices_.push_back(a);
  vertices_.push_back(b);
  vertices_.push_back(c);
  vertices_.push_back(d);
}

void QuadBatch::apply(const BatchState& s) {
  glUseProgram(s.program->id());
  // glUniform4f writes to the program in use, so glUseProgram has to precede it.
  glUniform4f(s.program->transform_location(), s.transform.scale.x, s.transform.scale.y,
              s.transform.offset.x, s.transform.offset.y);
  glBindTexture(GL_TEXTURE_2D, s.texture);
  if (s.scissor.enabled) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(s.scissor.x, s.scissor.y, s.scissor.width, s.scissor.height);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  const bool writes_colour = s.stencil != StencilMode::WriteMask;
  glColorMask(writes_colour, writes_colour, writes_colour, writes_colour);
  switch (s.stencil) {
    case StencilMode::Off:
      glDisable(GL_STENCIL_TEST);
      break;
    case StencilMode::WriteMask:
      glEnable(GL_STENCIL_TEST);
      glStencilMask(0xFF);
      glStencilFunc(GL_ALWAYS, 1, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
      break;
    case StencilMode::Inside:
    case StencilMode::Outside:
      glEnable(GL_STENCIL_TEST);
      // A zero write mask lets these quads test the mask without changing it.
      glStencilMask(0x00);
      glStencilFunc(s.stencil == StencilMode::Inside ? GL_EQUAL : GL_NOTEQUAL, 1, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
      break;
  }
}

void QuadBatch::flush() {
  if (vertices_.empty()) return;
  if (state_.program) {
    apply(state_);
    // Orphaning the buffer each time lets the driver hand out fresh memory instead of waiting
    // for the GPU to finish with the last batch.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    const auto quads = static_cast<int>(vertices_.size() / 4u);
    // With an index buffer bound, the null pointer means offset 0 in that buffer.
    glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
    ++draw_calls_;
    quads_drawn_ += quads;
  }
  vertices_.clear();
}

void QuadBatch::clear_stencil() {
  // Held quads may still test against the old mask, so they are drawn before it goes.
  flush();
  // Both the scissor box and the stencil write mask limit glClear, so each is opened up first. The
  // next flush sets the scissor again from its own state.
  glDisable(GL_SCISSOR_TEST);
  glStencilMask(0xFF);
  glClearStencil(0);
  glClear(GL_STENCIL_BUFFER_BIT);
}

}  // namespace engine::gl
