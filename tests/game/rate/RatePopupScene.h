// The rate popup as a scene holds it, built in code: a canvas of its own over everything, the
// popup object (inactive) with its full-screen dim and RatePopup, and its three buttons bound to
// the popup's operations. Also the two things the popup's tests set: the day and the store
// settings.
#pragma once

#include <string>

#include "engine/runtime/GameConfig.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/grownups/ParentalGate.h"
#include "game/rate/RatePopup.h"
#include "game/shell/Settings.h"

namespace rate_test {

// The store settings the popup and the end buttons open; the address they make of them.
inline constexpr const char* kStorePage = "https://play.google.com/store/apps/details";
inline constexpr const char* kApplicationId = "com.example.icecream";
inline constexpr const char* kStoreAddress =
    "https://play.google.com/store/apps/details?id=com.example.icecream";

inline game::RatePopup& add_rate_popup(engine::Scene& scene) {
  engine::Object& layer = scene.create_object("RateCanvas");
  layer.add<engine::Canvas>().sort_order = 10;
  engine::Object& popup = scene.create_object("RatePopup", &layer);
  popup.set_active(false);
  auto& dim = popup.add<engine::UiRect>();
  dim.anchor_min = {0.0f, 0.0f};
  dim.anchor_max = {1.0f, 1.0f};
  dim.size = {0.0f, 0.0f};
  popup.add<engine::Image>().sprite = {"rate_dim"};
  auto& rate = popup.add<game::RatePopup>();
  float y = 250.0f;
  for (const char* op : {"RateNow", "Later", "NoThanks"}) {
    engine::Object& button = scene.create_object(std::string(op) + "Btn", &popup);
    auto& rect = button.add<engine::UiRect>();
    rect.size = {500.0f, 160.0f};
    rect.anchored_position = {0.0f, y};
    y -= 250.0f;
    button.add<engine::Image>().sprite = {"rate_button"};
    button.add<engine::Button>().add_click(rate, op);
  }
  return rate;
}

// Today is `day` for the popup while this lives; then the system clock again.
class ScopedDay {
 public:
  explicit ScopedDay(int day) : day_(day) {
    game::RatePopup::set_day_source([this] { return day_; });
  }
  ~ScopedDay() { game::RatePopup::set_day_source({}); }
  ScopedDay(const ScopedDay&) = delete;
  ScopedDay& operator=(const ScopedDay&) = delete;

  void set(int day) { day_ = day; }

 private:
  int day_;
};

// The store settings above, with the grown-up check off, while this lives; then the ones before.
class ScopedStoreSettings {
 public:
  ScopedStoreSettings() : kept_(game::Settings::get()) {
    engine::GameConfig config = kept_;
    config.store_page_url = kStorePage;
    config.application_id = kApplicationId;
    // The popup's own rules are tested here; the grown-up check in front of the store has its own.
    config.settings[std::string(game::ParentalGate::kSettingKey)] = "off";
    game::Settings::set(config);
  }
  ~ScopedStoreSettings() { game::Settings::set(kept_); }
  ScopedStoreSettings(const ScopedStoreSettings&) = delete;
  ScopedStoreSettings& operator=(const ScopedStoreSettings&) = delete;

 private:
  engine::GameConfig kept_;
};

}  // namespace rate_test
