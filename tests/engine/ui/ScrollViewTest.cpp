#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/input/PointerFixture.h"

using namespace engine;
using namespace pointer_test;

namespace {

using Log = std::vector<std::string>;

struct Shop : Component {
  ENGINE_COMPONENT(Shop)
  Log* log = nullptr;
  static void describe(TypeBuilder<Shop>& t) { t.op("Buy", &Shop::Buy); }
  void Buy(int item) { log->push_back("buy " + std::to_string(item)); }
};

// A 400 x 300 px viewport (x 100..500, y 300..600) over 1000 x 900 px of content: 600 px of
// content are hidden each way.
class ScrollViewTest : public PointerTest {
 protected:
  ScrollViewTest() : root(canvas()) {
    Object& list = ui("List", root, {300, 450}, {400, 300});
    list.add<Image>();
    Object& content_object = ui("Content", list, {0, 0}, {1000, 900});
    content = &content_object.require<UiRect>();
    content_object.add<Image>();
    view = &list.add<ScrollView>();
    view->content = Ref<UiRect>(*content);
    view->place_content();
  }

  // The content's top-left corner on screen.
  Vec2 content_corner() const {
    const PixelRect r = content->screen_rect_px();
    return {r.x, r.y};
  }

  Object& root;
  UiRect* content = nullptr;
  ScrollView* view = nullptr;
};

void expect_corner(Vec2 got, Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-2f);
  EXPECT_NEAR(got.y, want.y, 1e-2f);
}

}  // namespace

TEST_F(ScrollViewTest, NormalisedPositionsPlaceTheContentInTheViewport) {
  struct Case {
    float horizontal, vertical;
    Vec2 corner;
  };
  const Case cases[] = {
      {0.0f, 1.0f, {100, 300}},    // left edges and top edges meet
      {1.0f, 0.0f, {-500, -300}},  // right edges and bottom edges meet
      {0.5f, 0.5f, {-200, 0}},
      {1.5f, -0.5f, {-500, -300}},  // clamped to 0..1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.horizontal << ", " << c.vertical);
    view->set_horizontal_normalized_position(c.horizontal);
    view->set_vertical_normalized_position(c.vertical);
    expect_corner(content_corner(), c.corner);
  }
  EXPECT_FLOAT_EQ(view->horizontal_normalized_position(), 1.0f);
  EXPECT_FLOAT_EQ(view->vertical_normalized_position(), 0.0f);
}

TEST_F(ScrollViewTest, ContentNoLargerThanTheViewportStaysPut) {
  content->size = {300, 900};
  view->place_content();
  const float left = content_corner().x;
  view->set_horizontal_normalized_position(1.0f);
  press_at({300, 450});
  move_to({100, 450});
  lift();
  EXPECT_FLOAT_EQ(content_corner().x, left);
}

TEST_F(ScrollViewTest, DraggingMovesTheContentWithTheFingerUpToTheEnds) {
  press_at({300, 450});
  move_to({180, 450});  // 120 px left
  EXPECT_NEAR(view->horizontal_normalized_position(), 0.2f, 1e-4f);
  expect_corner(content_corner(), {-20, 300});
  move_to({180, 390});  // 60 px up shows more of the bottom
  EXPECT_NEAR(view->vertical_normalized_position(), 0.9f, 1e-4f);
  expect_corner(content_corner(), {-20, 240});
  move_to({590, 890});  // far beyond both ends: clamped, no overscroll
  EXPECT_FLOAT_EQ(view->horizontal_normalized_position(), 0.0f);
  EXPECT_FLOAT_EQ(view->vertical_normalized_position(), 1.0f);
  expect_corner(content_corner(), {100, 300});
  lift();

  view->horizontal = false;
  press_at({300, 450});
  move_to({200, 400});
  EXPECT_FLOAT_EQ(view->horizontal_normalized_position(), 0.0f);
  EXPECT_NEAR(view->vertical_normalized_position(), 1.0f - 50.0f / 600.0f, 1e-4f);
}

TEST_F(ScrollViewTest, AButtonInTheContentClicksOnATapAndNotOnAScroll) {
  Object& item = ui("Item", content->object(), {200, 150}, {120, 120});
  item.add<Image>();
  auto& shop = scene.create_object("Shop").add<Shop>();
  shop.log = &log;
  item.add<Button>().add_click(shop, "Buy", 3);
  // The item is at (300, 450) on screen with the content at its start.
  press_at({300, 450});
  move_to({305, 452});  // a wobble, not a scroll
  lift();
  EXPECT_EQ(log, (Log{"buy 3"}));

  log.clear();
  press_at({300, 450});
  move_to({300, 420});
  move_to({300, 450});  // back over the item, but this press has become a scroll
  lift();
  EXPECT_TRUE(log.empty());
}

TEST_F(ScrollViewTest, ContentOutsideTheViewportTakesNoPointer) {
  // Below the viewport's bottom edge (y 600) on screen, though inside the content.
  Object& item = ui("Hidden", content->object(), {200, 400}, {120, 120});
  item.add<Image>();
  auto& shop = scene.create_object("Shop").add<Shop>();
  shop.log = &log;
  item.add<Button>().add_click(shop, "Buy", 1);
  watch(item);
  tap_at({300, 700});
  EXPECT_TRUE(log.empty());
}
