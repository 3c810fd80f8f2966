/*
 * Turns a vertex and a fragment source into one linked GL program, and holds the engine's own
 * shader texts. build() sends each source through compile(), links the two, then looks up the
 * uniforms; a failure at either stage takes its text from info_log(). Everything here calls GL
 * directly, the destructor included, so the context must be current on the calling thread.
 */
#include "engine/gl/ShaderProgram.h"

#include <fmt/format.h>

#include <vector>

namespace engine::gl {
namespace {

std::string info_log(GLuint object, bool is_program) {
  GLint length = 0;
  if (is_program) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // The length counts the closing null, so 1 means an empty log.
  if (length <= 1) return "no log";
  std::vector<char> text(static_cast<std::size_t>(length));
  if (is_program) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  return std::string(text.data());
}

// Returns 0 on failure, a name GL gives no shader, with the log in error and the shader already
// deleted. Otherwise the caller must delete the result.
GLuint compile(GLenum kind, const char* source, std::string& error) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = info_log(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::build(const char* name, const char* vertex_source,
                                                    const char* fragment_source,
                                                    std::string& error) {
  std::string why;
  const GLuint vs = compile(GL_VERTEX_SHADER, vertex_source, why);
  if (!vs) {
    error = fmt::format("the {} vertex shader does not compile: {}", name, why);
    return nullptr;
  }
  const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment_source, why);
  if (!fs) {
    glDeleteShader(vs);
    error = fmt::format("the {} fragment shader does not compile: {}", name, why);
    return nullptr;
  }
  std::unique_ptr<ShaderProgram> program(new ShaderProgram());
  program->id_ = glCreateProgram();
  glAttachShader(program->id_, vs);
  glAttachShader(program->id_, fs);
  // Locations take effect at link time, so they are bound before glLinkProgram.
  glBindAttribLocation(program->id_, 0, "a_position");
  glBindAttribLocation(program->id_, 1, "a_uv");
  glBindAttribLocation(program->id_, 2, "a_color");
  glLinkProgram(program->id_);
  // The program keeps what it needs; the shader objects can go now.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program->id_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = fmt::format("the {} program does not link: {}", name, info_log(program->id_, true));
    // Leaving here destroys program, and its destructor deletes the GL object.
    return nullptr;
  }
  program->transform_ = glGetUniformLocation(program->id_, "u_transform");
  // glUniform1i writes to the program in use, so this one is made current first, and it stays
  // current after the return.
  glUseProgram(program->id_);
  glUniform1i(glGetUniformLocation(program->id_, "u_texture"), 0);
  return program;
}

ShaderProgram::~ShaderProgram() {
  if (id_) glDeleteProgram(id_);
}

// Scales, then offsets: with u_transform (0.01, -0.02, -1, 1), the point (100, 50) lands at (0,
// 0), the middle of clip space.
const char* ShaderProgram::sprite_vertex_source() {
  return R"(#version 100
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec4 u_transform;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_position * u_transform.xy + u_transform.zw, 0.0, 1.0);
}
)";
}

// A premultiplied texel times a premultiplied tint stays premultiplied, so one product covers all
// four channels.
const char* ShaderProgram::sprite_fragment_source() {
  return R"(#version 100
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
  gl_FragColor = texture2D(u_texture, v_uv) * v_color;
}
)";
}

const char* ShaderProgram::mask_fragment_source() {
  return R"(#version 100
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
  // The mask's alpha cutoff rides in the vertex alpha, so masks with different cutoffs still
  // share one draw call.
  if (texture2D(u_texture, v_uv).a <= v_color.a) discard;
  gl_FragColor = vec4(1.0);
}
)";
}

}  // namespace engine::gl
