// One advertiser behind the ad-mediation layer: a network that shows banners, interstitials and
// rewarded videos. The layer owns its networks; the game may also call one directly by its
// position in a list (AdMediation::network_at).
//
// Every call is told to the runtime's observers (the replay trace's "ad" event) with the
// network's name, whatever the kind of network behind it:
//   init                 the network was started
//   banner.show / banner.hide / banner.refused
//   interstitial.show / interstitial.closed / interstitial.refused
//   rewarded.show / rewarded.completed / rewarded.skipped / rewarded.refused
// A network refuses everything until the layer has started it, and so until consent exists;
// it refuses interstitials while the player has removed adverts. A refused request shows
// nothing and calls nothing back.
//
// Completion callbacks run inside the engine's error boundary, so a broken callback is one
// logged line and never leaves the advert half closed.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine::ads {

enum class BannerPosition { Top, Bottom };
// A plain banner has the standard size; a smart one spans the screen's width.
enum class BannerSize { Plain, Smart };

// A banner request was answered: true when a banner is on screen.
using BannerResult = std::function<void(bool shown)>;
// An interstitial has closed; the name is the advertiser's.
using InterstitialClosed = std::function<void(const std::string& advertiser)>;
// A rewarded video has closed; completed only when it was watched to the end.
using RewardedDone = std::function<void(bool completed, const std::string& advertiser)>;

// What every network is started with.
struct StartOptions {
  // The player's answer to the consent question, as recorded.
  bool consent = false;
  // The game is for children: every request is child-directed and asks for no personalised
  // adverts. Nothing in the layer turns this off.
  bool child_directed = true;
};

class AdNetwork {
 public:
  AdNetwork(std::string name, std::string kind);
  virtual ~AdNetwork() = default;
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;

  // The list entry's name ("Google"), as the configuration and the trace give it.
  const std::string& name() const { return name_; }
  // The kind of network behind the name: "house", "scripted".
  const std::string& kind() const { return kind_; }

  // The layer starts a network once, after consent has been recorded.
  void start(const StartOptions& options);
  bool started() const { return started_; }
  // What the network was started with (meaningful once started).
  const StartOptions& options() const { return options_; }
  // A new answer to the consent question for a network already started.
  void set_consent(bool accepted);

  void show_banner(BannerPosition position, BannerSize size, BannerResult result = {});
  void hide_banner();
  // Started, and an interstitial is ready to show now.
  bool interstitial_available() const;
  void show_interstitial(InterstitialClosed closed);
  // Started, and a video is ready to show now.
  bool rewarded_video_available() const;
  void show_rewarded_video(RewardedDone done);

 protected:
  // What a kind of network does; the base class has already checked and traced the call.
  virtual bool on_show_banner(BannerPosition position, BannerSize size) = 0;
  virtual void on_hide_banner() = 0;
  virtual bool has_interstitial() const = 0;
  virtual void on_show_interstitial(InterstitialClosed closed) = 0;
  virtual bool has_rewarded_video() const = 0;
  virtual void on_show_rewarded_video(RewardedDone done) = 0;

  // Networks report the end of an advert through these: the trace hears of it, then the
  // callback runs. They capture no network, so an advert may outlive the network that showed it.
  static void report_closed(const std::string& advertiser, const InterstitialClosed& closed);
  static void report_rewarded(const std::string& advertiser, bool completed,
                              const RewardedDone& done);

 private:
  void trace(std::string_view call) const;

  std::string name_;
  std::string kind_;
  bool started_ = false;
  StartOptions options_;
};

// Tells the current runtime's observers of an advert call (nothing when there is no runtime).
void trace_ad_call(std::string_view call, std::string_view network = {});

}  // namespace engine::ads
