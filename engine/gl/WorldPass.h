// Draws the world as the main camera sees it: every visible SpriteRenderer and the particles of
// every live ParticleEmitter, back to front by sorting order and, within an order, in scene order
// (kept objects first, depth first); sprite masks shape the masked sprites through the stencil.
//
// A sprite is placed by its object's world position, rotation and lossy scale, its sprite's size
// (100 px per world unit) and pivot, mirrored about the pivot by flip_x / flip_y, and tinted by
// its colour. Particles are centred on their positions, `size` wide, in their own colour.
//
// Masks: the stencil holds the shapes of the masks that shape the sprite being drawn (its
// sorting order in their ranges). It is rebuilt only when that set of masks changes, which
// without custom ranges is once a frame. A sprite visible inside a mask draws where the stencil
// is set and nowhere when no mask shapes it; one visible outside draws where it is not set.
#pragma once

#include <vector>

#include "engine/gl/QuadBatch.h"

namespace engine {
class Runtime;
class Camera;
class Object;
class SpriteRenderer;
class SpriteMask;
class ParticleEmitter;
}  // namespace engine

namespace engine::gl {

class ShaderProgram;
class SpriteAtlas;
struct SpriteFrame;

class WorldPass {
 public:
  WorldPass(SpriteAtlas& atlas, QuadBatch& batch, const ShaderProgram& sprite_program,
            const ShaderProgram& mask_program)
      : atlas_(atlas),
        batch_(batch),
        sprite_program_(sprite_program),
        mask_program_(mask_program) {}

  // Draws the runtime's world into the game area (the viewport must be set to it).
  void draw(const Runtime& runtime, const Camera& camera);

 private:
  struct Item {
    int order = 0;
    const SpriteRenderer* sprite = nullptr;
    const ParticleEmitter* particles = nullptr;
  };

  void collect(const Runtime& runtime);
  void draw_sprite(const SpriteRenderer& sprite);
  void draw_particles(const ParticleEmitter& emitter);
  // Makes the stencil hold exactly these masks' shapes.
  void use_masks(const std::vector<const SpriteMask*>& masks);
  // Queues the quad of a frame placed on an object.
  void add_placed(const SpriteFrame& frame, const Object& object, const Vertex& colour, bool flip_x,
                  bool flip_y);
  void set_state(GLuint texture, const ShaderProgram& program, StencilMode stencil);

  SpriteAtlas& atlas_;
  QuadBatch& batch_;
  const ShaderProgram& sprite_program_;
  const ShaderProgram& mask_program_;
  ClipTransform transform_;

  // Kept between frames so a frame allocates nothing once warmed up.
  std::vector<Item> items_;
  std::vector<const SpriteMask*> masks_;
  std::vector<const SpriteMask*> wanted_masks_;
  // The masks whose shapes the stencil holds now.
  std::vector<const SpriteMask*> stencil_masks_;
};

}  // namespace engine::gl
