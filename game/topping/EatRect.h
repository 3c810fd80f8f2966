// The tap placer of the topping scene: what a tap on the ice cream does. Not a scene component:
// EatScript owns one and hands it every tap as a world point.
//
// AddMask(x, y), world units:
//   1. only points strictly inside -2 < x < 2 and -4.57 < y < 3.5 count;
//   2. placing (GameManager.check): A + 1; the hint (ToppingAll.Indi) goes; a copy of "candy0"
//      (named "Topping", wearing the picture "candy0" wears now) at (x, y, 0), unrotated,
//      under "ContainerA"; the "click" sound; the copy pops (scale punch
//      0.3, 0.3) and wobbles (rotation punch 20 degrees), 0.5 s each, one swing, elasticity
//      0.5, out-bounce; the copy is drawn at sorting order A, so each topping lies on the older;
//   3. then, independently, eating (GameManager.EatCheck): B + 1; a copy of "EatMask" (named
//      "Bite") at (x, y, 0), unrotated, under "ContainerB"; the "EatSound" sound; at the 16th bite
//      B goes back to 0 and the eat-again button (ToppingAll.EatagainBtn) grows to 0.79056 (1 s,
//      in-back) and starts working, unless it is up already.
// ToppingAll keeps the two modes apart, so a tap places or bites, never both.
//
// The named objects and the scene's ToppingAll must be there; a missing one is an engine error.
#pragma once

namespace game {

class EatRect {
 public:
  // Bites that bring the eat-again button in.
  static constexpr int kBitesPerEatAgain = 16;

  // The sorting order of the newest topping: the first one is drawn at 16.
  int A = 15;
  // Bites since the eat-again button last came in, 0 to 15 between taps.
  int B = 0;

  void AddMask(float x, float y);

 private:
  void place_topping(float x, float y);
  void take_bite(float x, float y);
};

}  // namespace game
