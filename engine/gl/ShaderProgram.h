// A linked GLSL ES 1.00 program with the vertex layout every program of ours shares:
//   attribute 0  a_position  vec2   (world units, or UI pixels: the pass says)
//   attribute 1  a_uv        vec2
//   attribute 2  a_color     vec4   (premultiplied tint, from normalised bytes)
//   uniform u_transform  vec4   (scale x, scale y, offset x, offset y): position to clip space
//   uniform u_texture    sampler2D on unit 0
#pragma once

#include <GLES2/gl2.h>

#include <memory>
#include <string>

namespace engine::gl {

class ShaderProgram {
 public:
  // Compiles and links; null and the driver's log when either fails.
  static std::unique_ptr<ShaderProgram> build(const char* name, const char* vertex_source,
                                              const char* fragment_source, std::string& error);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // The GL program, and where its u_transform is.
  GLuint id() const { return id_; }
  GLint transform_location() const { return transform_; }

  // The shaders of the engine: sprites (texture times tint) and mask shapes (stencil only:
  // fragments whose texture alpha is at or below the vertex alpha are discarded).
  static const char* sprite_vertex_source();
  static const char* sprite_fragment_source();
  static const char* mask_fragment_source();

 private:
  ShaderProgram() = default;

  GLuint id_ = 0;
  GLint transform_ = -1;
};

}  // namespace engine::gl
