/*
 * Each frame's world becomes a stream of textured quads handed to the shared batch. One walk over
 * the scene gathers drawables and masks, the drawables are sorted, and each then sets the batch
 * state it needs before adding its quads. The gathered lists and the transform are members that
 * draw() refills first, so the private helpers give right results only within a draw. Stencil
 * contents are built lazily: a masked sprite asks for its set of masks, and the set is redrawn
 * only if it differs from the one last recorded.
 */
#include "engine/gl/WorldPass.h"

#include <algorithm>
#include <cmath>

#include "engine/gl/ShaderProgram.h"
#include "engine/gl/SpriteAtlas.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"

namespace engine::gl {

void WorldPass::draw(const Runtime& runtime, const Camera& camera) {
  const Vec2 view = camera.view_size();
  const Vec2 centre = camera.centre();
  const Vec2 scale{2.0f / view.x, 2.0f / view.y};
  // World to clip space is position * scale + offset. With a view 10 units wide centred on x = 5,
  // the scale is 0.2 and the offset -1, so world x 0 maps to -1 and x 10 to 1. Both view sides
  // must be non-zero.
  transform_ = {scale, {-centre.x * scale.x, -centre.y * scale.y}};

  collect(runtime);
  // Forgets the previous frame's set. Since use_masks() is only called with a non-empty list, the
  // first masked sprite of a frame can't match this empty one and has to rebuild the stencil.
  stencil_masks_.clear();
  for (const Item& item : items_) {
    if (item.sprite) {
      draw_sprite(*item.sprite);
    } else {
      draw_particles(*item.particles);
    }
  }
}

void WorldPass::collect(const Runtime& runtime) {
  items_.clear();
  masks_.clear();
  for (const Object* o : runtime.all_objects()) {
    // Object state is checked once here; the component tests below cover each component's own
    // state.
    if (!o->active() || o->being_destroyed()) continue;
    for (const auto& c : o->components()) {
      if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(c.get())) {
        if (sprite->is_visible()) items_.push_back({sprite->sorting_order, sprite, nullptr});
      } else if (const auto* emitter = dynamic_cast<const ParticleEmitter*>(c.get())) {
        // An emitter with no particles would only cost a batch state change, so it is left out.
        if (emitter->is_live() && !emitter->particles().empty()) {
          items_.push_back({emitter->sorting_order, nullptr, emitter});
        }
      } else if (const auto* mask = dynamic_cast<const SpriteMask*>(c.get())) {
        // Masks stay in scene order and aren't sorted; only drawables have a place in the
        // back-to-front order.
        if (mask->is_active()) masks_.push_back(mask);
      }
    }
  }
  // Stable: equal orders keep scene order.
  std::stable_sort(items_.begin(), items_.end(),
                   [](const Item& a, const Item& b) { return a.order < b.order; });
}

// Sprites, particles and mask shapes share the one transform_, which is what makes the stencil
// line up with the sprites it cuts.
void WorldPass::set_state(GLuint texture, const ShaderProgram& program, StencilMode stencil) {
  BatchState state;
  state.texture = texture;
  state.program = &program;
  state.stencil = stencil;
  state.transform = transform_;
  batch_.set_state(state);
}

void WorldPass::draw_sprite(const SpriteRenderer& sprite) {
  StencilMode stencil = StencilMode::Off;
  if (sprite.mask_interaction != MaskInteraction::None) {
    wanted_masks_.clear();
    // Filtering keeps the order of masks_, so two sprites shaped by the same masks produce equal
    // lists and the second reuses the stencil.
    for (const SpriteMask* mask : masks_) {
      if (mask->affects(sprite)) wanted_masks_.push_back(mask);
    }
    const bool inside = sprite.mask_interaction == MaskInteraction::VisibleInsideMask;
    if (wanted_masks_.empty()) {
      // Inside no mask at all is nowhere; outside every mask is everywhere.
      if (inside) return;
    } else {
      // Has to precede the set_state() below: writing the masks switches the batch to the mask
      // program and WriteMask mode.
      use_masks(wanted_masks_);
      stencil = inside ? StencilMode::Inside : StencilMode::Outside;
    }
  }
  const SpriteFrame& frame = atlas_.resolve(sprite.sprite.name);
  set_state(frame.texture, sprite_program_, stencil);
  add_placed(frame, sprite.object(), premultiplied(sprite.color), sprite.flip_x, sprite.flip_y);
}

void WorldPass::draw_particles(const ParticleEmitter& emitter) {
  const SpriteRef ref = emitter.sprite();
  const SpriteFrame& frame = ref.empty() ? atlas_.dot() : atlas_.resolve(ref.name);
  set_state(frame.texture, sprite_program_, StencilMode::Off);
  // Particles keep the sprite's shape: `size` is the width.
  const float aspect =
      frame.width_px > 0 ? static_cast<float>(frame.height_px) / static_cast<float>(frame.width_px)
                         : 1.0f;
  for (const Particle& p : emitter.particles()) {
    // Half extents: size 0.5 with a 64 x 32 frame gives hw 0.25 and, at aspect 0.5, hh 0.125.
    const float hw = p.size * 0.5f;
    const float hh = hw * aspect;
    Vertex v = premultiplied(p.color);
    Vertex corners[4] = {v, v, v, v};
    // Corners go bottom left, bottom right, top right, top left. World y points up, so the lower y
    // pairs with v_bottom.
    const float xs[4] = {p.position.x - hw, p.position.x + hw, p.position.x + hw,
                         p.position.x - hw};
    const float ys[4] = {p.position.y - hh, p.position.y - hh, p.position.y + hh,
                         p.position.y + hh};
    const float us[4] = {frame.u_left, frame.u_right, frame.u_right, frame.u_left};
    const float vs[4] = {frame.v_bottom, frame.v_bottom, frame.v_top, frame.v_top};
    for (int i = 0; i < 4; ++i) {
      corners[i].x = xs[i];
      corners[i].y = ys[i];
      corners[i].u = us[i];
      corners[i].v = vs[i];
    }
    batch_.add_quad(corners[0], corners[1], corners[2], corners[3]);
  }
}

void WorldPass::use_masks(const std::vector<const SpriteMask*>& masks) {
  // Compares pointers in order, not the masks' contents.
  if (masks == stencil_masks_) return;
  batch_.clear_stencil();
  for (const SpriteMask* mask : masks) {
    const SpriteFrame& frame = atlas_.resolve(mask->sprite.name);
    set_state(frame.texture, mask_program_, StencilMode::WriteMask);
    // The cutoff travels as the vertex alpha (see the mask shader); the colour is unused.
    Vertex cutoff;
    // Scaled to a byte: 0.5 gives 127.5, which rounds to 128. The cutoff must lie in 0..1 to fit.
    cutoff.a = static_cast<std::uint8_t>(std::lround(mask->alpha_cutoff() * 255.0f));
    add_placed(frame, mask->object(), cutoff, false, false);
  }
  stencil_masks_ = masks;
}

void WorldPass::add_placed(const SpriteFrame& frame, const Object& object, const Vertex& colour,
                           bool flip_x, bool flip_y) {
  // world = origin + axis_x * local.x + axis_y * local.y, with the local quad in world units
  // around the pivot. Rotating the scaled unit axes handles rotations about x and y too (a
  // half turn about y mirrors, as it would in 3D).
  const Quat rotation = object.world_rotation();
  const Vec3 scale = object.lossy_scale();
  const Vec2 origin = object.position().xy();
  Vec2 ax = rotation.rotate({scale.x, 0.0f, 0.0f}).xy();
  Vec2 ay = rotation.rotate({0.0f, scale.y, 0.0f}).xy();
  // Local coordinates are measured from the pivot, so negating an axis mirrors the quad without
  // moving the pivot point.
  if (flip_x) ax = ax * -1.0f;
  if (flip_y) ay = ay * -1.0f;

  const Vec2 size = frame.world_size();
  // The pivot is a fraction of the size from the bottom left. A 2 x 1 sprite with pivot (0.5, 0)
  // spans x -1..1 and y 0..1.
  const float left = -frame.pivot.x * size.x;
  const float right = left + size.x;
  const float bottom = -frame.pivot.y * size.y;
  const float top = bottom + size.y;
  const float xs[4] = {left, right, right, left};
  const float ys[4] = {bottom, bottom, top, top};
  const float us[4] = {frame.u_left, frame.u_right, frame.u_right, frame.u_left};
  const float vs[4] = {frame.v_bottom, frame.v_bottom, frame.v_top, frame.v_top};
  Vertex corners[4] = {colour, colour, colour, colour};
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = origin + ax * xs[i] + ay * ys[i];
    corners[i].x = p.x;
    corners[i].y = p.y;
    corners[i].u = us[i];
    corners[i].v = vs[i];
  }
  batch_.add_quad(corners[0], corners[1], corners[2], corners[3]);
}

}  // namespace engine::gl
