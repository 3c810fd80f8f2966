#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/engine/input/PointerFixture.h"
#include "tests/support/EngineErrors.h"

using namespace engine;
using namespace pointer_test;

namespace {

using Log = std::vector<std::string>;

struct Menu : Component {
  ENGINE_COMPONENT(Menu)
  Log* log = nullptr;
  static void describe(TypeBuilder<Menu>& t) {
    t.op("Play", &Menu::Play);
    t.op("Pick", &Menu::Pick);
  }
  void Play() { log->push_back("play"); }
  void Pick(int n) { log->push_back("pick " + std::to_string(n)); }
};

constexpr Vec2 kPlayAt{300, 450};
constexpr Vec2 kQuitAt{300, 700};
constexpr Vec2 kNowhere{50, 50};

class ButtonTest : public PointerTest {
 protected:
  ButtonTest() : root(canvas()), menu(scene.create_object("Menu").add<Menu>()) {
    menu.log = &log;
    play = &button("Play", kPlayAt, "Play");
    quit = &button("Quit", kQuitAt, "Pick");
  }

  Button& button(const std::string& name, Vec2 at, const std::string& op) {
    Object& o = ui(name, root, at, {200, 100});
    o.add<Image>();
    auto& b = o.add<Button>();
    b.add_click(menu, op, 9);
    return b;
  }

  // Presses at the first point, moves through the rest and lifts at the last.
  void gesture(const std::vector<Vec2>& points) {
    press_at(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) move_to(points[i]);
    lift();
  }

  Object& root;
  Menu& menu;
  Button* play = nullptr;
  Button* quit = nullptr;
};

}  // namespace

TEST_F(ButtonTest, AClickNeedsTheReleaseOverTheButtonThePressBeganOn) {
  struct Case {
    const char* what;
    std::vector<Vec2> points;
    Log heard;
  };
  const Vec2 edge_of_play{390, 490};
  const Case cases[] = {
      {"tap", {kPlayAt}, {"play"}},
      {"slide within the button", {kPlayAt, edge_of_play}, {"play"}},
      {"slide off", {kPlayAt, kNowhere}, {}},
      {"slide off and back", {kPlayAt, kNowhere, kPlayAt}, {"play"}},
      {"begin elsewhere, end on it", {kNowhere, kPlayAt}, {}},
      {"begin on one button, end on another", {kPlayAt, kQuitAt}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    gesture(c.points);
    EXPECT_EQ(log, c.heard);
  }
}

TEST_F(ButtonTest, ANonInteractableButtonTakesThePointerButNeverClicks) {
  Object& behind = box("Behind", {0, 0, 0}, {1, 1});
  watch(behind);
  play->interactable = false;
  press_at(kPlayAt);
  EXPECT_FALSE(play->pressed());
  lift();
  EXPECT_TRUE(log.empty());  // neither a click nor a press on the collider behind

  // Made non-interactable while held: the release does not click either.
  play->interactable = true;
  press_at(kPlayAt);
  play->interactable = false;
  lift();
  // Disabled, the button is not there; its image still hides the world.
  play->interactable = true;
  play->set_enabled(false);
  tap_at(kPlayAt);
  EXPECT_TRUE(log.empty());
}

TEST_F(ButtonTest, ThePressedLookShowsWhileHeldOverTheButton) {
  EXPECT_FALSE(play->pressed());
  press_at(kPlayAt);
  EXPECT_TRUE(play->pressed());
  move_to(kNowhere);
  EXPECT_FALSE(play->pressed());
  move_to(kPlayAt);
  EXPECT_TRUE(play->pressed());
  EXPECT_FALSE(quit->pressed());
  lift();
  EXPECT_FALSE(play->pressed());
}

TEST_F(ButtonTest, ATapOnAnElementInsideTheButtonClicksTheButton) {
  // The icon is centred in the button (its parent) and takes the pointer itself.
  Object& icon = ui("Icon", play->object(), {100, 50}, {40, 40});
  icon.add<Image>();
  watch(icon);
  watch(play->object());
  tap_at(kPlayAt);
  // The pointer-down goes to the element hit; the click to the button around it.
  EXPECT_EQ(log, (Log{"Icon pointer down", "play"}));
}

TEST_F(ButtonTest, BindingsRunInOrderAndABrokenOneIsLoggedAlone) {
  Object& extra = scene.create_object("Extra");
  auto& other = extra.add<Menu>();
  other.log = &log;
  const support::ExpectEngineError no_stop("has no operation \"Stop\"");
  const support::ExpectEngineError gone("the click target has been destroyed");
  play->add_click(menu, "Stop");  // no such operation
  play->add_click(other, "Pick", 4);
  play->add_click(menu, "Play");
  tap_at(kPlayAt);
  EXPECT_EQ(log, (Log{"play", "pick 4", "play"}));
  EXPECT_EQ(rt.error_count(), 1);

  extra.destroy();
  idle(1);
  log.clear();
  tap_at(kPlayAt);
  EXPECT_EQ(log, (Log{"play", "play"}));
  EXPECT_EQ(rt.error_count(), 3);
}
