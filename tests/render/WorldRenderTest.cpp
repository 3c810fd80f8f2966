/*
 * Draws sprites, masks and particles in the world and samples the frames at points given in world
 * units, with y up. Sprites are registered with the renderer by name, scene objects refer to those
 * names, and draw() turns the scene as it stands into an image. The 100 px sprites made here are
 * one unit wide at scale 1, which is why so many samples sit within or just beyond 0.5 of a
 * centre. Some tests also read what a draw leaves behind: the logged warnings and the renderer's
 * counts for its last frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticlePreset.h"
#include "engine/render/SpriteMask.h"
#include "tests/render/RenderFixture.h"

using namespace engine;
using namespace render_test;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// 100 x 100 px in four colours: red top left, green top right, blue bottom left, white bottom
// right. Any mirror or turn shows.
RgbaImage quadrants() {
  RgbaImage image(100, 100);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      const bool right = x >= 50;
      // Image rows run downwards while world y runs up, so this half shows at positive y offsets
      // in an unturned sprite.
      const bool top = y < 50;
      image.set(x, y, top ? (right ? kGreen : kRed) : (right ? kWhite : kBlue));
    }
  }
  return image;
}

// The background with a colour over it at an opacity, as straight-alpha blending should give.
Rgba8 over_background(Rgba8 colour, float alpha) {
  const auto mix = [alpha](std::uint8_t c, std::uint8_t bg) {
    // Rounds to the nearest value instead of cutting off: a channel of 0 over 101 at alpha 0.25
    // gives 75.75 and so 76.
    return static_cast<std::uint8_t>(std::lround(c * alpha + bg * (1.0f - alpha)));
  };
  return {mix(colour.r, kBackground.r), mix(colour.g, kBackground.g), mix(colour.b, kBackground.b),
          255};
}

// Adds nothing to the fixture, but gives these tests their own suite name and the mask tests a
// base.
class WorldRenderTest : public RenderTest {};

}  // namespace

TEST_F(WorldRenderTest, HigherSortingOrdersDrawOnTopAndEqualOrdersDrawInSceneOrder) {
  // Overlapping pairs; in each the winner is written first in the scene, or second.
  sprite("Front", "red", {-2, 2}, 5);
  // Front spans x -2.5 to -1.5 and Back -2 to -1, so they share -2 to -1.5, where the sample at
  // -1.75 lies. Back comes later in the scene and would win if only scene order counted.
  sprite("Back", "green", {-1.5f, 2}, 1);
  sprite("First", "blue", {1, 2}, 3);
  sprite("Second", "white", {1.5f, 2}, 3);
  // Depth first: a child comes after its parent and before the parent's next sibling.
  SpriteRenderer& parent = sprite("Parent", "red", {-1, -2}, 0);
  // The samples take this as a world position although the sprite has a parent: the child must
  // span x -1 to 0 to overlap both neighbours.
  sprite("Child", "green", {-0.5f, -2}, 0, &parent.object());
  sprite("Next root", "blue", {0, -2}, 0);

  const RgbaImage frame = draw();
  keep(frame, "sorting");
  EXPECT_TRUE(near(at_world(frame, {-1.75f, 2}), kRed)) << "higher order on top";
  EXPECT_TRUE(near(at_world(frame, {1.25f, 2}), kWhite)) << "equal order: later on top";
  EXPECT_TRUE(near(at_world(frame, {-0.75f, -2}), kGreen)) << "child over its parent";
  EXPECT_TRUE(near(at_world(frame, {-0.25f, -2}), kBlue)) << "next root over the child";
}

TEST_F(WorldRenderTest, TintAndAlphaBlendOverWhatIsBehind) {
  struct Case {
    const char* sprite;
    Color tint;
    Rgba8 want;
  };
  // A half-transparent red sprite: soft edges must blend, not brighten or darken.
  ASSERT_TRUE(renderer->add_sprite("soft red", solid(100, 100, {255, 0, 0, 128})));
  // The tint multiplies the sprite's colour and alpha. White times 0.5 gives 128 per channel. In
  // the last case red times blue leaves no colour at all, so black is blended, at an alpha of 128
  // / 255 * 0.5 = 64 / 255.
  const Case cases[] = {
      {"white", {1, 0, 0, 1}, kRed},
      {"white", {0.5f, 0.5f, 1, 1}, {128, 128, 255, 255}},
      {"white", {1, 1, 1, 0.5f}, over_background(kWhite, 0.5f)},
      {"red", {1, 1, 1, 0.25f}, over_background(kRed, 0.25f)},
      {"soft red", {1, 1, 1, 1}, over_background(kRed, 128.0f / 255.0f)},
      {"soft red", {0, 0, 1, 0.5f}, over_background(kBlack, 64.0f / 255.0f)},
  };
  std::vector<SpriteRenderer*> sprites;
  for (int i = 0; i < 6; ++i) {
    // Three columns at x -2, 0 and 2 in two rows at y 2 and -2, so case 4 is at (0, -2). Two units
    // between centres keep the one-unit sprites apart, and each blends with the background alone.
    SpriteRenderer& s = sprite("Case", cases[i].sprite,
                               {-2.0f + static_cast<float>(i % 3) * 2, i < 3 ? 2.0f : -2.0f});
    s.color = cases[i].tint;
  }
  const RgbaImage frame = draw();
  keep(frame, "tint");
  for (int i = 0; i < 6; ++i) {
    // Must stay the same formula as the placement above, or cases are compared with a neighbour's
    // pixels.
    const Vec2 where{-2.0f + static_cast<float>(i % 3) * 2, i < 3 ? 2.0f : -2.0f};
    EXPECT_TRUE(near(at_world(frame, where), cases[i].want)) << "case " << i;
  }
}

TEST_F(WorldRenderTest, TransformPlacesTheSpriteByPositionRotationScalePivotAndFlips) {
  ASSERT_TRUE(renderer->add_sprite("quadrants", quadrants()));
  // The same picture with its pivot at the bottom left corner, so it spans 0 to 1 from the
  // object's position instead of -0.5 to 0.5.
  ASSERT_TRUE(renderer->add_sprite("quadrants from corner", quadrants(), {0, 0}));
  struct Sample {
    Vec2 offset;  // world units from the object's position
    Rgba8 want;
  };
  struct Case {
    const char* name;
    const char* sprite;
    float rotation_deg = 0;
    Vec2 scale{1, 1};
    bool flip_x = false;
    bool flip_y = false;
    // Rotation of a parent at the origin that the object hangs from (0: no parent).
    float parent_rotation_deg = 0;
    std::vector<Sample> samples;
  };
  const Rgba8 bg = kBackground;
  // After a quarter turn anticlockwise, the offset (x, y) shows what was at (y, -x): (-0.25, 0.25)
  // shows the green that was at (0.25, 0.25). The parent's turn must give the same result. Scaled
  // 2 by 1 the sprite reaches 1 unit sideways but still 0.5 up, so (-0.9, 0.25) is inside and (0,
  // 0.6) is not.
  const std::vector<Case> cases = {
      {"as authored",
       "quadrants",
       0,
       {1, 1},
       false,
       false,
       0,
       {{{-0.25f, 0.25f}, kRed},
        {{0.25f, 0.25f}, kGreen},
        {{-0.25f, -0.25f}, kBlue},
        {{0.25f, -0.25f}, kWhite},
        {{0.6f, 0}, bg}}},
      {"flip x",
       "quadrants",
       0,
       {1, 1},
       true,
       false,
       0,
       {{{-0.25f, 0.25f}, kGreen}, {{0.25f, -0.25f}, kBlue}}},
      {"flip y",
       "quadrants",
       0,
       {1, 1},
       false,
       true,
       0,
       {{{-0.25f, 0.25f}, kBlue}, {{0.25f, -0.25f}, kGreen}}},
      {"a quarter turn anticlockwise",
       "quadrants",
       90,
       {1, 1},
       false,
       false,
       0,
       {{{-0.25f, 0.25f}, kGreen}, {{0.25f, 0.25f}, kWhite}, {{-0.25f, -0.25f}, kRed}}},
      {"scaled 2 by 1",
       "quadrants",
       0,
       {2, 1},
       false,
       false,
       0,
       {{{-0.9f, 0.25f}, kRed}, {{0.9f, -0.25f}, kWhite}, {{0, 0.6f}, bg}}},
      {"pivot at the bottom left",
       "quadrants from corner",
       0,
       {1, 1},
       false,
       false,
       0,
       {{{0.25f, 0.25f}, kBlue}, {{0.75f, 0.75f}, kGreen}, {{-0.1f, 0.5f}, bg}}},
      {"turned with its parent",
       "quadrants",
       0,
       {1, 1},
       false,
       false,
       90,
       {{{-0.25f, 0.25f}, kGreen}, {{0.25f, 0.25f}, kWhite}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty scene, or the sprites of earlier cases would still be drawn
    // at the same place. The registered sprites stay available, so they are added once before the
    // loop.
    new_scene();
    // Away from the origin, so that a sprite turned or scaled about the world's origin instead of
    // its own pivot would miss the samples.
    const Vec2 position{1, 2};
    Object* parent = nullptr;
    if (c.parent_rotation_deg != 0) {
      parent = &scene->create_object("Parent");
      parent->set_local_euler_angles({0, 0, c.parent_rotation_deg});
    }
    SpriteRenderer& s = sprite("Sprite", c.sprite, {0, 0}, 0, parent);
    // Set as a world position after the parent is in place. As a local one, (1, 2) under a parent
    // turned by 90 degrees would end up at (-2, 1).
    s.object().set_position({position.x, position.y, 0});
    s.object().set_local_euler_angles({0, 0, c.rotation_deg});
    s.object().set_local_scale({c.scale.x, c.scale.y, 1});
    s.flip_x = c.flip_x;
    s.flip_y = c.flip_y;
    const RgbaImage frame = draw();
    for (const Sample& sample : c.samples) {
      EXPECT_TRUE(near(at_world(frame, position + sample.offset), sample.want))
          << "at " << sample.offset.x << ", " << sample.offset.y;
    }
  }
}

// A white square three units wide behind a mask disc one unit across at the origin.
class MaskRenderTest : public WorldRenderTest {
 protected:
  void SetUp() override {
    // Runs first, as the lines after it already use the renderer and the scene.
    WorldRenderTest::SetUp();
    ASSERT_TRUE(renderer->add_sprite("disc", disc(100, kWhite)));
    mask = &scene->create_object("Mask").add<SpriteMask>();
    mask->sprite.name = "disc";
    square = &sprite("Square", "white", {0, 0}, 2);
    square->object().set_local_scale({3, 3, 1});
    // A white sprite takes the tint unchanged, which makes the square the pure blue that
    // expect_drawn looks for.
    square->color = {0, 0, 1, 1};
  }

  // What shows at the disc's centre and in the ring around it.
  void expect_drawn(bool at_centre, bool in_ring) {
    const RgbaImage frame = draw();
    const Rgba8 blue = kBlue;
    EXPECT_TRUE(near(at_world(frame, {0, 0}), at_centre ? blue : kBackground)) << "centre";
    // This point is about 1.13 from the centre, well outside the disc's radius of 0.5, but still
    // within the square, which reaches 1.5 each way.
    EXPECT_TRUE(near(at_world(frame, {0.8f, 0.8f}), in_ring ? blue : kBackground)) << "ring";
  }

  // Both point to components on the scene's objects and are set anew for each test.
  SpriteMask* mask = nullptr;
  SpriteRenderer* square = nullptr;
};

TEST_F(MaskRenderTest, MaskedSpritesShowOnlyInsideOrOnlyOutsideTheMasksThatCoverThem) {
  struct Case {
    const char* name;
    MaskInteraction interaction;
    bool custom_range;  // a range of 5..7, which leaves the square's order 2 out
    bool mask_enabled;
    bool at_centre, in_ring;
  };
  // A mask that is disabled or whose range leaves the sprite out counts as no mask at all. A
  // sprite visible only inside masks then vanishes completely, and one visible only outside them
  // shows in full.
  const Case cases[] = {
      {"inside", MaskInteraction::VisibleInsideMask, false, true, true, false},
      {"outside", MaskInteraction::VisibleOutsideMask, false, true, false, true},
      {"not masked", MaskInteraction::None, false, true, true, true},
      {"inside, order out of range", MaskInteraction::VisibleInsideMask, true, true, false, false},
      {"outside, order out of range", MaskInteraction::VisibleOutsideMask, true, true, true, true},
      {"inside, mask disabled", MaskInteraction::VisibleInsideMask, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    square->mask_interaction = c.interaction;
    mask->custom_range = c.custom_range;
    // The range is set in every case, even with custom_range off. The plain "inside" and "outside"
    // cases therefore also show that 5 to 7 is ignored without the flag, since the square has
    // order 2.
    mask->back_sorting_order = 5;
    mask->front_sorting_order = 7;
    mask->set_enabled(c.mask_enabled);
    expect_drawn(c.at_centre, c.in_ring);
  }
}

TEST_F(MaskRenderTest, TheMaskShapeFollowsItsTransformAndAlphaCutoff) {
  // Left half faint (alpha 0.3), right half strong (0.9): the cutoff picks which half masks.
  RgbaImage halves(100, 100);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      // 77 / 255 is about 0.30 and 230 / 255 about 0.90, so a cutoff of 0.2 lets both halves mask
      // and 0.5 only the right one.
      halves.set(x, y, {255, 255, 255, static_cast<std::uint8_t>(x < 50 ? 77 : 230)});
    }
  }
  ASSERT_TRUE(renderer->add_sprite("halves", halves));
  mask->sprite.name = "halves";
  mask->object().set_position({-0.5f, 0.5f, 0});
  mask->object().set_local_scale({2, 2, 1});
  square->mask_interaction = MaskInteraction::VisibleInsideMask;

  // The mask covers x -1.5..0.5, y -0.5..1.5; its faint half is x < -0.5.
  mask->set_alpha_cutoff(0.2f);
  RgbaImage frame = draw();
  // The points at y = 1 lie outside a mask left at the origin at scale 1, which would reach only
  // 0.5, so blue here also proves the move and the scaling.
  EXPECT_TRUE(near(at_world(frame, {-1, 1}), kBlue)) << "faint half, low cutoff";
  EXPECT_TRUE(near(at_world(frame, {0, 1}), kBlue)) << "strong half, low cutoff";
  // Still within the square, which reaches down to -1.5; only the mask hides it.
  EXPECT_TRUE(near(at_world(frame, {0, -1}), kBackground)) << "below the moved mask";

  mask->set_alpha_cutoff(0.5f);
  frame = draw();
  EXPECT_TRUE(near(at_world(frame, {-1, 1}), kBackground)) << "faint half, high cutoff";
  EXPECT_TRUE(near(at_world(frame, {0, 1}), kBlue)) << "strong half, high cutoff";
}

TEST_F(MaskRenderTest, MasksWithRangesShapeOnlyTheSpritesOfTheirOrders) {
  // A second disc at (1.5, 0) for order 4 only; the first keeps to order 2.
  mask->custom_range = true;
  // Equal ends make a range of a single order, as both ends are included.
  mask->back_sorting_order = mask->front_sorting_order = 2;
  auto& right = scene->create_object("Right Mask").add<SpriteMask>();
  right.sprite.name = "disc";
  right.object().set_position({1.5f, 0, 0});
  right.custom_range = true;
  right.back_sorting_order = right.front_sorting_order = 4;
  square->mask_interaction = MaskInteraction::VisibleInsideMask;
  // Red is five units wide and above the blue square, so wherever the first disc wrongly let it
  // through it would hide the blue.
  SpriteRenderer& red = sprite("Red", "red", {0, 0}, 4);
  red.object().set_local_scale({5, 5, 1});
  red.mask_interaction = MaskInteraction::VisibleInsideMask;

  const RgbaImage frame = draw();
  keep(frame, "mask_ranges");
  EXPECT_TRUE(near(at_world(frame, {0, 0}), kBlue)) << "order 2 in the first disc";
  EXPECT_TRUE(near(at_world(frame, {1.5f, 0}), kRed)) << "order 4 in the second disc";
  // About 1.1 from both discs' centres, yet inside both squares, so either sprite would show here
  // if it escaped its mask.
  EXPECT_TRUE(near(at_world(frame, {0.75f, 0.8f}), kBackground)) << "in neither disc";
}

TEST_F(WorldRenderTest, ParticlesDrawInTheirColourAtTheirEmittersSortingOrder) {
  auto preset = std::make_shared<ParticlePreset>();
  // One particle without speed, with a fixed size and a life of 10 seconds, stays where it was
  // emitted, so the samples can rely on its place.
  preset->burst = 1;
  preset->speed = {0, 0};
  preset->lifetime_sec = {10, 10};
  preset->start_size = preset->end_size = 1.0f;
  preset->start_color = preset->end_color = {1, 0, 0, 1};
  preset->sprite.name = "white";

  // Under spans x -1.5 to 1.5, the particle -0.5 to 0.5 and Over 0 to 1. At -0.25 the particle
  // covers Under, at 0.25 Over covers the particle, and at -0.75 only Under is left.
  sprite("Under", "green", {0, 0}, 0).object().set_local_scale({3, 3, 1});
  sprite("Over", "blue", {0.5f, 0}, 10);
  Object& fx = scene->create_object("Fx");
  auto& emitter = fx.add<ParticleEmitter>();
  emitter.preset = ParticlesRef{"test", preset};
  emitter.sorting_order = 5;
  emitter.play();
  // The plain dot, for a preset without a sprite.
  auto dot_preset = std::make_shared<ParticlePreset>(*preset);
  // Cleared on a copy of the preset, so the first emitter keeps its sprite.
  dot_preset->sprite = {};
  Object& dots = scene->create_object("Dots");
  dots.set_position({-2, 2, 0});
  auto& dot_emitter = dots.add<ParticleEmitter>();
  dot_emitter.preset = ParticlesRef{"dots", dot_preset};
  dot_emitter.play();
  // The particles appear in a stepped frame after play(), so without this there would be nothing
  // to draw.
  rt->step_frame(kDt);
  ASSERT_EQ(emitter.particles().size(), 1u);

  const RgbaImage frame = draw();
  keep(frame, "particles");
  EXPECT_TRUE(near(at_world(frame, {-0.25f, 0}), kRed)) << "over the lower sprite";
  EXPECT_TRUE(near(at_world(frame, {0.25f, 0}), kBlue)) << "under the higher sprite";
  EXPECT_TRUE(near(at_world(frame, {-0.75f, 0}), kGreen)) << "a unit wide, no wider";
  EXPECT_TRUE(near(at_world(frame, {-2, 2}), kRed)) << "the dot's middle";
  // This point is 0.68 from the dot's centre but within the unit square around it: a square
  // particle would cover it.
  EXPECT_TRUE(near(at_world(frame, {-2.48f, 2.48f}), kBackground)) << "the dot is round";
}

TEST_F(WorldRenderTest, AMissingSpriteIsACheckerOneUnitSquareLoggedOncePerName) {
  sprite("A", "nope", {0, 0});
  sprite("B", "nope", {2, 2});
  draw();
  // The first draw has two objects with the same missing name and the second draws them again
  // beside a new one. Two warnings in total therefore mean once per name, both within a frame and
  // across frames.
  sprite("C", "gone", {-2, -2});
  const RgbaImage frame = draw();
  keep(frame, "missing");

  // Cells are a quarter of the square: 15 px.
  const float cell = 0.25f;
  // The cell centres are (-0.375, 0.375), then one cell to the right, then one down from there.
  // Colours alternate along rows and columns, so the third matches the first.
  EXPECT_TRUE(near(at_world(frame, {-0.5f + cell / 2, 0.5f - cell / 2}), kMagenta));
  EXPECT_TRUE(near(at_world(frame, {-0.5f + cell * 1.5f, 0.5f - cell / 2}), kBlack));
  EXPECT_TRUE(near(at_world(frame, {-0.5f + cell * 1.5f, 0.5f - cell * 1.5f}), kMagenta));
  EXPECT_TRUE(near(at_world(frame, {0.55f, 0}), kBackground));
  EXPECT_TRUE(near(at_world(frame, {0, 0.55f}), kBackground));

  // Ends the test on a wrong count, before the entries are read by index.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0], "RENDER: sprite \"nope\" is missing");
  EXPECT_EQ(warnings[1], "RENDER: sprite \"gone\" is missing");
}

TEST_F(WorldRenderTest, SpritesOfOnePageDrawInOneCallAndMasksAddOnlyTheirOwn) {
  const char* names[] = {"white", "red", "green", "blue"};
  for (int i = 0; i < 300; ++i) {
    // Neighbouring sprites use different names, so breaking the batch at each change of sprite
    // would cost 300 calls instead of one.
    sprite("S", names[i % 4], {static_cast<float>(i % 6) - 2.5f, static_cast<float>(i % 9) - 4});
  }
  draw();
  EXPECT_EQ(renderer->last_frame().draw_calls, 1);
  EXPECT_EQ(renderer->last_frame().quads, 300);

  // Two masks and 50 masked sprites above the rest: one call for the shapes, one for the sprites.
  ASSERT_TRUE(renderer->add_sprite("disc", disc(100, kWhite)));
  for (float x : {-1.0f, 1.0f}) {
    Object& m = scene->create_object("Mask");
    m.set_position({x, 0, 0});
    m.add<SpriteMask>().sprite.name = "disc";
  }
  for (int i = 0; i < 50; ++i) {
    sprite("M", names[i % 4], {static_cast<float>(i % 5) - 2, 0}, 1).mask_interaction =
        MaskInteraction::VisibleInsideMask;
  }
  draw();
  // One call for the unmasked sprites comes on top of the two for the masks. The quads add up the
  // same way: 300 sprites, 2 mask shapes and 50 masked sprites make 352.
  EXPECT_EQ(renderer->last_frame().draw_calls, 3);
  EXPECT_EQ(renderer->last_frame().quads, 352);
}
