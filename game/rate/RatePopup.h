// The rate-this-game popup of the topping scene: "Do you like this game?" with three buttons,
// rate now (the game's page in the app store), later, and no thanks. The topping scene asks for
// it when decorating ends (RatePopup::Request); whether it shows is the popup's own business:
//
//   - it shows at most once every kDaysBetweenAsks days (counted from the day it last showed),
//   - never again once the store page has opened from "rate now" (past the grown-up check), or
//     once the player has pressed "no thanks",
//   - a last showing "after" today (the device clock was set back) counts as today's, so the
//     popup waits its days from now instead of until the clock catches up.
//
// Stored preferences, this popup's own keys:
//   "rate.never"     1 once the store page opened from "rate now", or "no thanks" was pressed
//   "rate.last_day"  the day number (days since 1970-01-01, UTC) it last showed
//
// Days come from RatePopup::today(): the system clock's day number, unless a test has set a
// clock of its own with set_day_source.
//
// Scene data: this component sits on the popup's object, which starts inactive and is a UI
// element of a canvas of its own (drawn over the topping interface, and not under "Canvas",
// which the topping scene destroys when decorating ends). The object's Image is a full-screen
// dim that takes every touch while the popup is up, so nothing behind it is tapped; its UI
// Buttons are bound to RateNow, Later and NoThanks. Showing activates the object and pops it in
// from nothing to its scene scale (0.3 s, out-back); hiding shrinks it away (0.2 s, in-back) and
// deactivates it.
#pragma once

#include <functional>
#include <string_view>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace game {

class RatePopup : public engine::Component {
 public:
  ENGINE_COMPONENT(RatePopup)

  static constexpr int kDaysBetweenAsks = 3;
  static constexpr std::string_view kNeverKey = "rate.never";
  static constexpr std::string_view kLastDayKey = "rate.last_day";

  // Asks the scene's popup to show, by the rules above; nothing is reported back. A scene
  // without a RatePopup is an engine error, logged here: the caller goes on as if asked.
  static void Request();

  // The buttons. Each hides the popup; a press while it is not up (or already going) does
  // nothing, so a double tap cannot open the store twice.
  // Rate now: the game's page in the app store, behind the grown-up check
  // (game/rate/StorePage.h); once it has opened, never ask again.
  void RateNow();
  // Later: ask again in kDaysBetweenAsks days.
  void Later();
  // No thanks: never ask again.
  void NoThanks();

  // Whether the popup is up (from its showing until a button is pressed).
  bool is_up() const { return up_; }

  // Today's day number, from the day source.
  static int today();
  // A day source of the test's own; an empty one goes back to the system clock.
  using DaySource = std::function<int()>;
  static void set_day_source(DaySource source);

  static void describe(engine::TypeBuilder<RatePopup>& t);

 private:
  // The rules, then the showing.
  void ask();
  void show();
  void hide();

  bool up_ = false;
  bool has_scene_scale_ = false;
  engine::Vec3 scene_scale_{1.0f, 1.0f, 1.0f};
};

}  // namespace game
