/*
 * Checks the rules that decide whether a SpriteMask shapes a SpriteRenderer and whether the sprite
 * shows at all. The fixture sets up a pair for which both answers are yes. Tests then change one
 * condition at a time and ask again, without running a frame or drawing anything.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// A mask and a sprite masked by it, on one scene.
class SpriteMaskTest : public ::testing::Test {
 protected:
  SpriteMaskTest() : scene(rt.create_empty_scene("Test")) {
    mask = &scene.create_object("Mask").add<SpriteMask>();
    // Both sprites need a name, since an empty one makes the mask affect nothing and the sprite
    // invisible.
    mask->sprite.name = "bite";
    sprite = &scene.create_object("Cone").add<SpriteRenderer>();
    sprite->sprite.name = "cone";
    sprite->mask_interaction = MaskInteraction::VisibleInsideMask;
  }

  Runtime rt;
  Scene& scene;
  SpriteMask* mask = nullptr;
  SpriteRenderer* sprite = nullptr;
};

}  // namespace

TEST_F(SpriteMaskTest, CustomRangeCoversOrdersFromBackToFrontBothIncluded) {
  struct Case {
    int back, front, order;
    bool covered;
  };
  const Case cases[] = {
      {2, 5, 2, true},
      {2, 5, 5, true},
      {2, 5, 1, false},
      {2, 5, 6, false},
      // Given the other way round, the same range.
      {5, 2, 3, true},
      {5, 2, 6, false},
  };
  mask->custom_range = true;
  for (const Case& c : cases) {
    mask->back_sorting_order = c.back;
    mask->front_sorting_order = c.front;
    EXPECT_EQ(mask->covers(c.order), c.covered)
        << "back " << c.back << ", front " << c.front << ", order " << c.order;
  }
  mask->custom_range = false;
  // Order -1000 lies far outside the range left by the last case, so it is covered only because
  // the custom range is off.
  EXPECT_TRUE(mask->covers(-1000));
}

TEST_F(SpriteMaskTest, MaskShapesOnlyMaskedSpritesWhileItIsActive) {
  EXPECT_TRUE(mask->affects(*sprite));

  sprite->mask_interaction = MaskInteraction::None;
  EXPECT_FALSE(mask->affects(*sprite));
  // Showing outside the mask counts as masked just as showing inside does; only None opts out.
  sprite->mask_interaction = MaskInteraction::VisibleOutsideMask;
  EXPECT_TRUE(mask->affects(*sprite));

  mask->set_enabled(false);
  EXPECT_FALSE(mask->affects(*sprite));
  // Each condition is restored before the next is broken, so every refusal has a single cause.
  mask->set_enabled(true);
  mask->object().set_active(false);
  EXPECT_FALSE(mask->affects(*sprite));
  mask->object().set_active(true);
  mask->sprite.name.clear();
  EXPECT_FALSE(mask->affects(*sprite));
}

TEST_F(SpriteMaskTest, AlphaCutoffStaysWithinZeroToOne) {
  mask->set_alpha_cutoff(1.5f);
  EXPECT_FLOAT_EQ(mask->alpha_cutoff(), 1.0f);
  // Scene data writes the field directly.
  *static_cast<float*>(SpriteMask::static_type().field("alpha_cutoff")->address(*mask)) = -2.0f;
  EXPECT_FLOAT_EQ(mask->alpha_cutoff(), 0.0f);
}

TEST_F(SpriteMaskTest, SpriteIsVisibleOnlyWhenLiveWithASpriteAndSomeAlpha) {
  EXPECT_TRUE(sprite->is_visible());
  sprite->set_alpha(0.0f);
  EXPECT_FALSE(sprite->is_visible());
  // Some alpha is given back first, so that the disabled renderer alone explains the next result.
  sprite->set_alpha(0.5f);
  sprite->set_enabled(false);
  EXPECT_FALSE(sprite->is_visible());
  sprite->set_enabled(true);
  sprite->sprite.name.clear();
  EXPECT_FALSE(sprite->is_visible());
}
