// The topping scene built in code, with what ToppingAll and EatScript look up: per-theme
// backgrounds, ice creams and tab rows, the item panels and the two gliding panels in "Canvas",
// the next and end buttons, the parts, the topping and bite templates and their containers, the
// ice cream's tap collider with EatScript, and the rate popup on its own canvas.
//
// Item pictures are named after their category and number: "fruit_2", "unicorn_hair_0".
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/input/PressButton.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "game/topping/EatScript.h"
#include "game/topping/ToppingAll.h"
#include "tests/game/colour/StageBench.h"
#include "tests/game/rate/RatePopupScene.h"

namespace topping_test {

inline constexpr int kItems = 3;
// Where the template waits, and the placed toppings' parent, world units.
inline constexpr engine::Vec3 kTemplateAt{0.0f, 8.0f, 0.0f};
inline constexpr engine::Vec3 kToppingsAt{0.3f, -0.2f, 0.0f};

struct Parts {
  bool rate_popup = true;
  bool next_button = true;
};

inline engine::List<engine::SpriteRef> pictures(const std::string& category) {
  engine::List<engine::SpriteRef> list;
  for (int i = 0; i < kItems; ++i) list.push_back({category + "_" + std::to_string(i)});
  return list;
}

inline engine::Object& inactive(engine::Scene& scene, std::string name,
                                engine::Object* parent = nullptr) {
  engine::Object& object = scene.create_object(std::move(name), parent);
  object.set_active(false);
  return object;
}

inline engine::PressButton& add_press_button(engine::Object& object, game::ToppingAll& target,
                                             const char* op) {
  object.add<engine::BoxCollider>();
  auto& button = object.add<engine::PressButton>();
  button.target = &target;
  button.press_down_action = op;
  return button;
}

inline void build_topping_scene(engine::Scene& scene, Parts parts = {}) {
  using stage_test::add_sound;
  using stage_test::add_sprite;
  scene.create_object("Main Camera").add<engine::Camera>();
  auto& t = scene.create_object("Stage").add<game::ToppingAll>();

  for (const game::Theme theme : game::kThemes) {
    const std::string name(game::theme_name(theme));
    t.AllBgs.push_back(&inactive(scene, "Background " + name));
    t.AllCones.push_back(&inactive(scene, "Ice Cream " + name));
  }
  engine::Object& ice_cream = scene.create_object("Tap Area");
  ice_cream.add<engine::BoxCollider>().size = {5.6f, 10.0f};
  ice_cream.add<game::EatScript>();

  float part_y = 0.5f;
  for (const char* part : {"Eye", "Tale", "UnicronHorn", "Ear", "Hairs"}) {
    engine::Object& shown = scene.create_object(part);
    shown.set_position({0.25f, part_y += 0.5f, 0.0f});
    add_sprite(shown, "").set_enabled(false);
  }
  // The containers come before the templates, as in the shipped scene.
  scene.create_object("ContainerA").set_position(kToppingsAt);
  t.DepthMaskContainer = &scene.create_object("ContainerB");
  engine::Object& candy = scene.create_object("candy0");
  candy.set_position(kTemplateAt);
  add_sprite(candy, "candy_scene");
  t.Prefab = &candy;
  scene.create_object("EatMask");
  add_sound(scene.create_object("click"));
  add_sound(scene.create_object("EatSound"));

  if (parts.next_button) {
    engine::Object& next = scene.create_object("NextBtn");
    next.set_position({5.0f, -3.0f, 0.0f});
    add_sprite(next, "next");
    add_press_button(next, t, "Next");
    t.NextBtn = &next;
  }
  t.NextBtns = &inactive(scene, "End Buttons");
  engine::Object& again = scene.create_object("EatAgainBtn");
  again.set_position({2.3f, 4.2f, 0.0f});
  again.set_local_scale({0.0f, 0.0f, 0.0f});
  t.EatagainBtn = &add_press_button(again, t, "EatAgain");
  t.EatagainBtn->set_enabled(false);
  t.Indi = &inactive(scene, "Indi");
  t.Clicks = {&add_sound(scene.create_object("Tab Click")),
              &add_sound(scene.create_object("Item Click"))};

  // The topping interface.
  engine::Object& canvas = scene.create_object("Canvas");
  canvas.add<engine::Canvas>();
  for (const char* name : {"Panel1", "Panel2"}) {
    auto& scroll = scene.create_object(name, &canvas).add<engine::ScrollView>();
    scroll.set_horizontal_normalized_position(0.5f);
    scroll.set_vertical_normalized_position(0.5f);
  }
  for (int i = 0; i < kItems; ++i) {
    t.AllPanels.push_back(&inactive(scene, "Items " + std::to_string(i), &canvas));
  }
  t.AllPanels[0]->set_active(true);
  // The scoop theme shares the plain tab row.
  engine::Object& plain_tabs = inactive(scene, "Tabs plain", &canvas);
  t.AllBtnPanels = {&plain_tabs, &plain_tabs, &inactive(scene, "Tabs unicorn", &canvas),
                    &inactive(scene, "Tabs mermaid", &canvas)};

  t.Fruits = pictures("fruit");
  t.Candies = pictures("candy");
  t.Cookies = pictures("cookie");
  t.Extra = pictures("extra");
  t.Eye = pictures("eye");
  t.Sprinkle = pictures("sprinkle");
  t.Tale = pictures("tail");
  t.Horns = pictures("horn");
  t.Ears = pictures("ear");
  t.EarUnicorn = pictures("unicorn_ear");
  t.EyeeUnicorn = pictures("unicorn_eye");
  t.Unicornhairssss = pictures("unicorn_hair");

  if (parts.rate_popup) rate_test::add_rate_popup(scene);
}

// The topping scene on the bench, with the store settings and a fixed day for the rate popup.
class ToppingBench {
 public:
  explicit ToppingBench(Parts parts = {})
      : bench_("Topping", [parts](engine::Scene& scene) { build_topping_scene(scene, parts); }) {}
  ToppingBench(const ToppingBench&) = delete;
  ToppingBench& operator=(const ToppingBench&) = delete;

  void open() { bench_.open(); }
  game::ToppingAll& topping() { return *bench_.rt().find_component<game::ToppingAll>(); }
  game::EatRect& placer() { return bench_.rt().find_component<game::EatScript>()->fsScript; }
  // Calls an operation of ToppingAll as its button would; false when it failed.
  bool press(const char* op, int select = 0) {
    return bench_.rt().invoke(topping(), op, select, "test");
  }
  // The object of that name, active or not.
  engine::Object& object(std::string_view name) {
    for (engine::Object* o : bench_.rt().all_objects()) {
      if (o->name() == name && !o->being_destroyed()) return *o;
    }
    throw std::runtime_error("no object named " + std::string(name));
  }
  int children(std::string_view name) { return object(name).child_count(); }
  int plays(std::string_view sound) const {
    int n = 0;
    for (const std::string& s : bench_.sounds()) n += s == sound ? 1 : 0;
    return n;
  }
  // Taps the world point (x, y) `times` times.
  void tap(float x, float y, int times = 1) {
    std::string script;
    for (int i = 0; i < times; ++i)
      script += "tap " + std::to_string(x) + "," + std::to_string(y) + "\n";
    bench_.run(script);
  }

  stage_test::StageBench bench_;
  rate_test::ScopedDay day_{100};
  rate_test::ScopedStoreSettings store_;
};

}  // namespace topping_test
