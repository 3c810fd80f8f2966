/*
 * Pins down the easing curves as pure functions from time to progress, along with the names that
 * data uses for them. The first two tests walk the list from all_eases, so they cover whatever
 * that list holds; the last one compares chosen points with a fixed table.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/Ease.h"

using namespace engine;

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
  for (Ease e : all_eases()) {
    SCOPED_TRACE(std::string(ease_name(e)));
    // Exact equality matters at the ends: the plain exponential formula gives 2^-10 at time 0, not
    // 0, so such a curve needs its end points handled apart.
    EXPECT_EQ(apply_ease(e, 0.0f), 0.0f);
    EXPECT_EQ(apply_ease(e, 1.0f), 1.0f);
    // Time outside 0..1 is clamped, not extrapolated.
    EXPECT_EQ(apply_ease(e, -0.5f), 0.0f);
    EXPECT_EQ(apply_ease(e, 1.5f), 1.0f);
  }
}

TEST(Ease, EveryCurveIsFoundAgainByItsDataName) {
  for (Ease e : all_eases()) {
    SCOPED_TRACE(std::string(ease_name(e)));
    EXPECT_EQ(ease_from_name(ease_name(e)), e);
  }
  EXPECT_EQ(ease_from_name("in-out-back"), Ease::InOutBack);
  EXPECT_EQ(ease_from_name("out-bounce"), Ease::OutBounce);
  EXPECT_EQ(ease_from_name("linear"), Ease::Linear);
  // Lookup uses the hyphenated data spelling; the enumerator's own spelling is not accepted and
  // gives an empty result.
  EXPECT_EQ(ease_from_name("OutQuad"), std::nullopt);
  EXPECT_EQ(ease_from_name(""), std::nullopt);
}

TEST(Ease, CurvesGiveTheirKnownValues) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Worked by hand: InOutQuad at 0.25 is 2 * 0.0625 = 0.125, OutQuint at 0.5 is 1 - 0.5^5 =
  // 0.96875, and InBounce at 0.5 mirrors OutBounce, 1 - 0.765625 = 0.234375.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},
      {Ease::InSine, 0.25f, 0.0761205f},
      {Ease::OutSine, 0.5f, 0.7071068f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::InOutExpo, 0.25f, 0.015625f},
      {Ease::InCirc, 0.5f, 0.1339746f},
      {Ease::OutCirc, 0.5f, 0.8660254f},
      // Back pulls back below the start, or runs past the end, by the 1.70158 overshoot.
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::OutBack, 0.58f, 1.1000040f},
      {Ease::InOutBack, 0.25f, -0.0996818f},
      {Ease::InOutBack, 0.75f, 1.0996818f},
      {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::OutBounce, 0.25f, 0.4726563f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutBounce, 0.9f, 0.988125f},
      {Ease::InBounce, 0.5f, 0.234375f},
      // The spring overshoots, swings back under the end and settles.
      {Ease::Spring, 0.25f, 0.6633367f},
      {Ease::Spring, 0.5f, 1.0510158f},
      {Ease::Spring, 0.6f, 1.0821055f},
      {Ease::Spring, 0.8f, 0.9723576f},
      {Ease::Spring, 0.99f, 1.0019183f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ease_name(c.ease)) + " at " + std::to_string(c.t));
    // The table holds rounded decimals, hence a tolerance here.
    EXPECT_NEAR(apply_ease(c.ease, c.t), c.expected, 1e-5f);
  }
}
