#include "game/rate/RatePopup.h"

#include <chrono>
#include <utility>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "game/common/SceneLookup.h"
#include "game/rate/StorePage.h"
#include "game/toolkit/tezlo.h"

namespace game {
namespace {

// Seconds of the pop in and of the shrinking away.
constexpr float kPopInSec = 0.3f;
constexpr float kPopOutSec = 0.2f;

// The static inside the function is built on first use, so it is ready whatever the order of
// static initialisation.
RatePopup::DaySource& day_source() {
  static RatePopup::DaySource source;
  return source;
}

int system_day() {
  using namespace std::chrono;
  return static_cast<int>(floor<days>(system_clock::now()).time_since_epoch().count());
}

}  // namespace

int RatePopup::today() {
  const DaySource& source = day_source();
  return source ? source() : system_day();
}

void RatePopup::set_day_source(DaySource source) {
  day_source() = std::move(source);
}

void RatePopup::Request() {
  engine::Runtime& rt = engine::Runtime::current();
  // The caller has its own steps to finish: a scene without the popup is logged, not thrown.
  rt.guard({nullptr, nullptr, "RatePopup.Request"}, [&] { scene_component<RatePopup>(rt).ask(); });
}

void RatePopup::ask() {
  engine::Preferences& prefs = runtime().prefs();
  if (prefs.get_int(kNeverKey) != 0) return;
  const int day = today();
  if (prefs.has_key(kLastDayKey)) {
    const int last_day = prefs.get_int(kLastDayKey);
    if (last_day > day) {
      // The clock went back: the wait starts again from today.
      prefs.set_int(kLastDayKey, day);
      return;
    }
    if (day - last_day < kDaysBetweenAsks) return;
  }
  prefs.set_int(kLastDayKey, day);
  engine::log_info("RATE: the popup shows on day {}", day);
  show();
}

void RatePopup::show() {
  engine::Object& popup = object();
  // Read on the first showing only: hide leaves the object at scale zero in x and y, so a later
  // reading would lose the scene's size.
  if (!has_scene_scale_) {
    scene_scale_ = popup.local_scale();
    has_scene_scale_ = true;
  }
  up_ = true;
  popup.set_local_scale({0.0f, 0.0f, scene_scale_.z});
  popup.set_active(true);
  engine::tween::scale(popup, scene_scale_, kPopInSec).ease(engine::Ease::OutBack);
}

void RatePopup::hide() {
  up_ = false;
  engine::Object& popup = object();
  engine::Ref<RatePopup> self(this);
  engine::tween::scale(popup, {0.0f, 0.0f, scene_scale_.z}, kPopOutSec)
      .ease(engine::Ease::InBack)
      .on_complete([self] {
        // The shrink ends 0.2 s after hide, when the popup may be destroyed or showing again; a
        // late callback must then leave it alone.
        if (self && !self->up_) self->object().set_active(false);
      });
}

void RatePopup::RateNow() {
  if (!up_) return;
  tezlo_namespace::tezlo::click();
  hide();
  // Never ask again once the store page has really opened: a child who tapped "rate now" and
  // could not pass the grown-up check has not rated, so the popup asks again in its days.
  open_store_page([] { engine::Runtime::current().prefs().set_int(kNeverKey, 1); });
}

void RatePopup::Later() {
  if (!up_) return;
  tezlo_namespace::tezlo::click();
  hide();
}

void RatePopup::NoThanks() {
  if (!up_) return;
  tezlo_namespace::tezlo::click();
  runtime().prefs().set_int(kNeverKey, 1);
  hide();
}

void RatePopup::describe(engine::TypeBuilder<RatePopup>& t) {
  t.op("RateNow", &RatePopup::RateNow);
  t.op("Later", &RatePopup::Later);
  t.op("NoThanks", &RatePopup::NoThanks);
}

}  // namespace game
