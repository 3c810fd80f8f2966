/*
 * Draws the adverts on a persistent canvas: a banner strip, an interstitial card, a video panel
 * and a debug log. of() finds or creates the object, and build() makes all the panels once,
 * hidden; showing an advert then only resets and activates its panel. showing_ says which
 * full-screen advert is up, on_step() advances its time, and it ends through the close button, the
 * skip button or the video's full length. Each of these endings takes the callback out, calls
 * end_advert() and only then runs the callback.
 */
#include "engine/services/ads/AdScreen.h"

#include <cmath>
#include <utility>

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace engine::ads {

namespace {

// Lengths are reference units of the canvas (1080 wide).
constexpr Vec2 kReferenceResolution{1080.0f, 1620.0f};
constexpr float kBannerHeight = 170.0f;
// At the reference resolution the card leaves 90 units free on the left and right and 210 above
// and below.
constexpr Vec2 kCardSize{900.0f, 1200.0f};
constexpr Vec2 kCloseButtonSize{200.0f, 200.0f};
constexpr float kDebugPanelHeight = 420.0f;

// Colours: soft and bright, like the rest of the game.
constexpr Color kBannerColour{1.0f, 0.80f, 0.87f, 1.0f};
// An alpha of 0.88 leaves the game dimly visible behind the card, whereas the video's background
// is opaque.
constexpr Color kShadeColour{0.12f, 0.10f, 0.20f, 0.88f};
constexpr Color kCardColour{1.0f, 0.95f, 0.86f, 1.0f};
constexpr Color kCloseColour{0.93f, 0.33f, 0.38f, 1.0f};
constexpr Color kInkColour{0.36f, 0.20f, 0.16f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kVideoColour{0.10f, 0.12f, 0.22f, 1.0f};
constexpr Color kTrackColour{0.30f, 0.32f, 0.42f, 1.0f};
constexpr Color kBarColour{1.0f, 0.84f, 0.30f, 1.0f};
constexpr Color kSkipColour{0.92f, 0.92f, 0.95f, 1.0f};
constexpr Color kDebugColour{0.0f, 0.0f, 0.0f, 0.6f};

// Placement of a UiRect, centred on its parent by default. On an axis where both anchors are
// equal, size is the length itself; where they span the parent, size is added to the parent's
// length, so 0 fills it and a negative value insets it.
struct Layout {
  Vec2 anchor_min{0.5f, 0.5f};
  Vec2 anchor_max{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position{};
  Vec2 size{};
};

// Fills its parent.
constexpr Layout kStretch{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {}};

Object& ui_object(Object& parent, std::string name, const Layout& layout) {
  Object& o = parent.scene().create_object(std::move(name), &parent);
  auto& rect = o.add<UiRect>();
  rect.anchor_min = layout.anchor_min;
  rect.anchor_max = layout.anchor_max;
  rect.pivot = layout.pivot;
  rect.anchored_position = layout.position;
  rect.size = layout.size;
  return o;
}

// Pass false for takes_pointer when touches should reach what lies beneath the image.
Image& add_image(Object& o, Color colour, bool takes_pointer = true) {
  auto& image = o.add<Image>();
  image.color = colour;
  image.raycast_target = takes_pointer;
  return image;
}

Text& add_label(Object& parent, std::string name, const Layout& layout, std::string text,
                int font_size, Color colour) {
  auto& label = ui_object(parent, std::move(name), layout).add<Text>();
  label.text = std::move(text);
  label.font_size = font_size;
  label.color = colour;
  return label;
}

// Whole seconds left, rounded up: "3", "2", "1".
std::string seconds_left(float total_sec, float elapsed_sec) {
  // With 3 seconds in total and 0.5 elapsed, 2.5 rounds up to "3"; "0" appears only once the time
  // is used up, and the max keeps an overshoot from going negative.
  const int left = static_cast<int>(std::ceil(std::max(0.0f, total_sec - elapsed_sec)));
  return std::to_string(left);
}

}  // namespace

// Replaces the default words build() put in. The labels are changed in place, so this also works
// while an advert is showing.
void AdScreen::set_words(const HouseWords& words) {
  if (banner_text_) banner_text_->text = words.banner;
  if (card_title_) card_title_->text = words.title;
  if (card_message_) card_message_->text = words.message;
}

// Returns the runtime's existing screen if it has one, so a second call does not stack another
// canvas. A root already being destroyed is passed over, as its screen is about to go.
AdScreen& AdScreen::of(Runtime& runtime) {
  for (const auto& root : runtime.persistent_scene().roots()) {
    if (root->name() != kObjectName || root->being_destroyed()) continue;
    if (auto* screen = root->get<AdScreen>()) return *screen;
  }
  Object& root = runtime.persistent_scene().create_object(kObjectName);
  auto& canvas = root.add<Canvas>();
  canvas.reference_resolution = kReferenceResolution;
  canvas.sort_order = kSortOrder;
  auto& screen = root.add<AdScreen>();
  // Must come before any other use of the screen: the show, hide and clear methods use the panels
  // it makes without checking for them.
  screen.build();
  return screen;
}

void AdScreen::build() {
  Object& root = object();

  // The banner strip: across the screen's width, at the bottom until asked for the top.
  Object& banner = ui_object(root, "Ads Banner",
                             {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {}, {0.0f, kBannerHeight}});
  add_image(banner, kBannerColour);
  banner_text_ =
      add_label(banner, "Ads Banner Text", kStretch, HouseWords{}.banner, 56, kInkColour);
  banner.set_active(false);
  banner_ = banner;
  banner_rect_ = banner.get<UiRect>();

  // The card: a shade over the whole game (it takes every touch) and a card in the middle.
  Object& shade = ui_object(root, "Ads Interstitial", kStretch);
  add_image(shade, kShadeColour);
  Object& card = ui_object(shade, "Ads Interstitial Card", {.size = kCardSize});
  add_image(card, kCardColour);
  card_title_ =
      add_label(card, "Ads Interstitial Title",
                {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -260.0f}, {820.0f, 180.0f}},
                HouseWords{}.title, 84, kInkColour);
  card_message_ = add_label(card, "Ads Interstitial Message", {.size = {800.0f, 400.0f}},
                            HouseWords{}.message, 52, kInkColour);
  // Where the close button will be, the seconds until it comes.
  const Layout corner{{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-30.0f, -30.0f}, kCloseButtonSize};
  // The countdown and the close button share one corner: the number stands there until on_step()
  // clears it and activates the button.
  close_countdown_ = add_label(card, "Ads Interstitial Countdown", corner, "", 64, kInkColour);
  Object& close = ui_object(card, "Ads Interstitial Close", corner);
  add_image(close, kCloseColour);
  // The click is bound by name, so this string must match the one registered in describe(); the
  // same goes for "skip_video".
  close.add<Button>().add_click(*this, "close_interstitial");
  add_label(close, "Ads Interstitial Close Text", kStretch, "X", 110, kWhite);
  close.set_active(false);
  shade.set_active(false);
  interstitial_ = shade;
  close_button_ = close;

  // The video: a dark screen, a bar that fills over the video's length and a skip button.
  Object& video = ui_object(root, "Ads Video", kStretch);
  add_image(video, kVideoColour);
  add_label(video, "Ads Video Title", {.position = {0.0f, 240.0f}, .size = {900.0f, 300.0f}},
            "Watch to the end\nto unlock it!", 72, kWhite);
  video_time_ = add_label(video, "Ads Video Time",
                          {.position = {0.0f, -60.0f}, .size = {300.0f, 120.0f}}, "", 72, kWhite);
  Object& track =
      ui_object(video, "Ads Video Track", {.position = {0.0f, -200.0f}, .size = {800.0f, 60.0f}});
  add_image(track, kTrackColour, false);
  Object& bar = ui_object(track, "Ads Video Bar", kStretch);
  auto& fill = add_image(bar, kBarColour, false);
  // With a horizontal fill the bar keeps its full-width rectangle and only the filled share
  // changes.
  fill.fill_method = FillMethod::Horizontal;
  video_bar_ = fill;
  Object& skip =
      ui_object(video, "Ads Video Skip",
                {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 160.0f}, {420.0f, 160.0f}});
  add_image(skip, kSkipColour);
  skip.add<Button>().add_click(*this, "skip_video");
  add_label(skip, "Ads Video Skip Text", kStretch, "Skip", 64, kInkColour);
  video.set_active(false);
  video_ = video;

  // The debug log: over the top of the screen; it lets every touch through.
  Object& panel =
      ui_object(root, "Ads Debug Log",
                {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {}, {0.0f, kDebugPanelHeight}});
  add_image(panel, kDebugColour, false);
  Layout inset = kStretch;
  // Added to the stretched size, -40 leaves a margin of 20 units on each side.
  inset.size = {-40.0f, -40.0f};
  debug_text_ = add_label(panel, "Ads Debug Text", inset, "", 30, kWhite);
  debug_text_->alignment = TextAlignment::TopLeft;
  panel.set_active(false);
  debug_panel_ = panel;
}

// Anchors and pivot move to the same edge, so the strip lies inside the screen at the top as well
// as at the bottom. There is one strip: a second advertiser's banner takes it over, and the first
// one's hide_banner() then does nothing.
void AdScreen::show_banner(BannerPosition position, const std::string& advertiser) {
  const bool top = position == BannerPosition::Top;
  banner_rect_->anchor_min = {0.0f, top ? 1.0f : 0.0f};
  banner_rect_->anchor_max = {1.0f, top ? 1.0f : 0.0f};
  banner_rect_->pivot = {0.5f, top ? 1.0f : 0.0f};
  banner_->set_active(true);
  banner_owner_ = advertiser;
}

void AdScreen::hide_banner(const std::string& advertiser) {
  if (banner_owner_ != advertiser) return;
  banner_->set_active(false);
  banner_owner_.clear();
}

void AdScreen::show_interstitial(const std::string& advertiser, std::function<void()> closed) {
  // A request during another advert is dropped and its callback never runs.
  if (busy()) return;
  showing_ = Showing::Interstitial;
  advertiser_ = advertiser;
  elapsed_sec_ = 0.0f;
  interstitial_closed_ = std::move(closed);
  // end_advert() hides only the panel around this button, so after an earlier interstitial the
  // button itself is still active. Left so, the new card could be closed before its delay.
  close_button_->set_active(false);
  close_countdown_->text = seconds_left(kCloseButtonDelaySec, 0.0f);
  interstitial_->set_active(true);
  // It covers the game, as on a phone: game time and sound stop until it closes.
  runtime().hold_game(true);
}

void AdScreen::show_video(const std::string& advertiser, std::function<void(bool)> done) {
  if (busy()) return;
  showing_ = Showing::Video;
  advertiser_ = advertiser;
  elapsed_sec_ = 0.0f;
  video_done_ = std::move(done);
  // Sets the bar to empty and the time to full before the panel appears, so the last video's end
  // is not shown.
  update_video_panel();
  video_->set_active(true);
  runtime().hold_game(true);
}

// Ignored until the delay has passed and on_step() has activated the button, even if the operation
// is called some other way than by a click.
void AdScreen::close_interstitial() {
  if (showing_ != Showing::Interstitial || !close_button_->active_self()) return;
  // Taking the callback out first means it runs at most once, and an advert it opens can store its
  // own callback without this one interfering.
  auto closed = std::exchange(interstitial_closed_, nullptr);
  end_advert();
  if (closed) closed();
}

void AdScreen::skip_video() {
  if (showing_ != Showing::Video) return;
  auto done = std::exchange(video_done_, nullptr);
  end_advert();
  if (done) done(false);
}

void AdScreen::end_advert() {
  // The panels go first: whatever the callback does, the advert is already off the screen.
  interstitial_->set_active(false);
  video_->set_active(false);
  showing_ = Showing::Nothing;
  advertiser_.clear();
  // Released before the callers run the callback: if that opens another advert, its
  // hold_game(true) comes last and stays in force.
  runtime().hold_game(false);
}

void AdScreen::update_video_panel() {
  video_bar_->set_fill_amount(elapsed_sec_ / kVideoLengthSec);
  video_time_->text = seconds_left(kVideoLengthSec, elapsed_sec_);
}

// Notes the frame of the request: a call asked for in frame 10 waits for the first on_step() of a
// later frame, normally 11.
void AdScreen::next_frame(std::function<void()> call) {
  next_frame_calls_.emplace_back(runtime().frame(), std::move(call));
}

void AdScreen::set_debug_visible(bool visible) {
  debug_panel_->set_active(visible);
}

// Keeps the newest kDebugLines lines and rebuilds the whole text from them. Lines are collected
// even while the panel is hidden.
void AdScreen::add_debug_line(std::string line) {
  debug_lines_.push_back(std::move(line));
  while (debug_lines_.size() > kDebugLines) debug_lines_.pop_front();
  std::string text;
  for (const std::string& l : debug_lines_) {
    if (!text.empty()) text += '\n';
    text += l;
  }
  debug_text_->text = std::move(text);
}

// Resets the screen for a new session. Pending callbacks are dropped without being run, and
// end_advert() lifts the hold on the game if an advert was up. player_has_acted_ is left as it is.
void AdScreen::clear() {
  interstitial_closed_ = nullptr;
  video_done_ = nullptr;
  end_advert();
  banner_->set_active(false);
  banner_owner_.clear();
  next_frame_calls_.clear();
  debug_lines_.clear();
  debug_text_->text.clear();
}

void AdScreen::on_step(float dt_sec) {
  const Input& input = runtime().input();
  // Once set, the flag stays set; nothing here resets it.
  if (input.button_pressed_this_frame("Fire1") || input.back_key_pressed_this_frame()) {
    player_has_acted_ = true;
  }

  // Calls asked for in an earlier frame; calls they ask for wait for the frame after.
  if (!next_frame_calls_.empty()) {
    const std::int64_t now = runtime().frame();
    // The list is emptied before anything runs, because a call may use next_frame() itself, and
    // adding to a list while looping over it could invalidate the loop.
    auto pending = std::move(next_frame_calls_);
    next_frame_calls_.clear();
    for (auto& [asked_in_frame, call] : pending) {
      if (asked_in_frame < now) {
        call();
      } else {
        // Asked for earlier in this same frame, before this step, so it goes back to wait for the
        // next one.
        next_frame_calls_.emplace_back(asked_in_frame, std::move(call));
      }
    }
  }

  // Read after the deferred calls, so an advert opened by one of them already counts this step's
  // time.
  switch (showing_) {
    case Showing::Nothing:
      break;
    case Showing::Interstitial:
      elapsed_sec_ += dt_sec;
      if (elapsed_sec_ >= kCloseButtonDelaySec) {
        close_countdown_->text.clear();
        close_button_->set_active(true);
      } else {
        close_countdown_->text = seconds_left(kCloseButtonDelaySec, elapsed_sec_);
      }
      break;
    case Showing::Video:
      elapsed_sec_ += dt_sec;
      update_video_panel();
      if (elapsed_sec_ >= kVideoLengthSec) {
        // The one place that reports a video as completed; skip_video() gives false however late
        // it comes.
        auto done = std::exchange(video_done_, nullptr);
        end_advert();
        if (done) done(true);
      }
      break;
  }
}

// Registers the operations under the names the buttons in build() use for their clicks.
void AdScreen::describe(TypeBuilder<AdScreen>& t) {
  t.op("close_interstitial", &AdScreen::close_interstitial);
  t.op("skip_video", &AdScreen::skip_video);
}

}  // namespace engine::ads
