// The ad-mediation layer's own corner of the screen: a canvas over everything else on an object
// kept across scene loads, with the house adverts (a banner strip, a full-screen card, a short
// "video") and the on-screen debug log. Built in code by the layer on first use, so the renderer
// draws it with the rest of the UI and the replay runner can tap its buttons by name:
//
//   "Ads Banner"                  the strip at the bottom (or top) of the screen
//   "Ads Interstitial"            the card; "Ads Interstitial Close" appears after a few seconds
//   "Ads Video"                   the video; "Ads Video Skip" closes it early
//   "Ads Debug Log"               the last debug lines, shown while the layer's debug flag is set
//
// It also keeps time for the networks: callbacks to run in the next frame, the length of an
// advert, and whether the player has touched the game yet in this run (no house advert is shown
// before that, so the game never opens on an advert).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/services/ads/AdNetwork.h"
#include "engine/services/ads/AdsConfig.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace engine::ads {

class AdScreen : public Component {
 public:
  ENGINE_COMPONENT(AdScreen)

  // Name of the persistent object the screen lives on.
  static constexpr const char* kObjectName = "Ad Mediation";
  // Over every canvas of the game.
  static constexpr int kSortOrder = 1000;
  // Seconds before the card's close button appears (a real network's is at most 5 s).
  static constexpr float kCloseButtonDelaySec = 3.0f;
  // Seconds the house video runs before it counts as watched.
  static constexpr float kVideoLengthSec = 5.0f;
  // Lines the debug panel keeps.
  static constexpr std::size_t kDebugLines = 8;

  // The screen on the runtime's persistent objects, built there when it is not yet.
  static AdScreen& of(Runtime& runtime);

  // The adverts cover the game: their timers run while it is held.
  bool runs_while_game_held() const override { return true; }

  // --- banner ---------------------------------------------------------------------------------
  void show_banner(BannerPosition position, const std::string& advertiser);
  // Hides the banner when this advertiser's is showing.
  void hide_banner(const std::string& advertiser);
  bool banner_showing() const { return !banner_owner_.empty(); }
  const std::string& banner_owner() const { return banner_owner_; }

  // --- full-screen adverts: one at a time ------------------------------------------------------
  // An interstitial or a video is on screen.
  bool busy() const { return showing_ != Showing::Nothing; }
  void show_interstitial(const std::string& advertiser, std::function<void()> closed);
  void show_video(const std::string& advertiser, std::function<void(bool completed)> done);
  // Bound to the card's close button; does nothing until it has appeared.
  void close_interstitial();
  // Bound to the video's skip button: the video closes, not watched.
  void skip_video();

  // The player has pressed or used the back key since the screen was made.
  bool player_has_acted() const { return player_has_acted_; }
  // Runs a call at the start of the next frame's steps (scripted adverts close this way).
  void next_frame(std::function<void()> call);

  // --- debug log --------------------------------------------------------------------------------
  void set_debug_visible(bool visible);
  // The words the house banner and card show.
  void set_words(const HouseWords& words);
  void add_debug_line(std::string line);
  const std::deque<std::string>& debug_lines() const { return debug_lines_; }

  // Hides everything and forgets pending callbacks (the layer was configured again).
  void clear();

  void on_step(float dt_sec) override;
  static void describe(TypeBuilder<AdScreen>& t);

 private:
  enum class Showing { Nothing, Interstitial, Video };

  void build();
  void end_advert();
  void update_video_panel();

  Showing showing_ = Showing::Nothing;
  std::string advertiser_;
  // Seconds the current advert has been on screen.
  float elapsed_sec_ = 0.0f;
  std::function<void()> interstitial_closed_;
  std::function<void(bool)> video_done_;
  std::string banner_owner_;
  bool player_has_acted_ = false;
  std::vector<std::pair<std::int64_t, std::function<void()>>> next_frame_calls_;
  std::deque<std::string> debug_lines_;

  Ref<Object> banner_;
  Ref<UiRect> banner_rect_;
  Ref<Object> interstitial_;
  Ref<Object> close_button_;
  Ref<Text> close_countdown_;
  Ref<Text> banner_text_;
  Ref<Text> card_title_;
  Ref<Text> card_message_;
  Ref<Object> video_;
  Ref<Image> video_bar_;
  Ref<Text> video_time_;
  Ref<Object> debug_panel_;
  Ref<Text> debug_text_;
};

}  // namespace engine::ads
