/*
 * Checks what the host makes of key, window and quit events, and when its loop steps, pauses or
 * ends. The HostTest cases hand events straight to the host and step the runtime themselves. The
 * HostLoopTest cases queue events with SDL and let run_frame() or run() collect them, so an event
 * has no effect until the next such call. Time comes from clock_sec, which moves when a test adds
 * to it, so frame lengths are exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/sdl/MixerAudioDevice.h"
#include "tests/host/HostFixture.h"

using namespace host_test;

TEST_F(HostTest, EscapeAndTheAndroidBackKeyHoldTheBackKey) {
  for (const SDL_Keycode back : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    SCOPED_TRACE(SDL_GetKeyName(back));
    feed(key(SDL_KEYDOWN, back));
    step();
    EXPECT_TRUE(runtime.input().back_key_held());
    EXPECT_TRUE(runtime.input().back_key_pressed_this_frame());
    feed(key(SDL_KEYUP, back));
    step();
    EXPECT_FALSE(runtime.input().back_key_held());
  }
  feed(key(SDL_KEYDOWN, SDLK_SPACE));
  step();
  EXPECT_FALSE(runtime.input().back_key_held()) << "only the two back keys are the back key";
}

// Both keys feed one held state, so lifting Escape while the Android key is still down must not
// release it; the second lift does.
TEST_F(HostTest, TheBackKeyIsHeldWhileEitherOfItsKeysIs) {
  feed(key(SDL_KEYDOWN, SDLK_ESCAPE));
  feed(key(SDL_KEYDOWN, SDLK_AC_BACK));
  feed(key(SDL_KEYUP, SDLK_ESCAPE));
  step();
  EXPECT_TRUE(runtime.input().back_key_held());
  feed(key(SDL_KEYUP, SDLK_AC_BACK));
  step();
  EXPECT_FALSE(runtime.input().back_key_held());
}

namespace {

struct AwayCase {
  std::string name;
  SDL_Event away;
  SDL_Event back;
};

// All four pairs run in turn on one host, so each back event has to undo its own away event or the
// next case would start paused.
const std::vector<AwayCase> kAwayCases{
    {"focus", window_event(SDL_WINDOWEVENT_FOCUS_LOST), window_event(SDL_WINDOWEVENT_FOCUS_GAINED)},
    {"minimised", window_event(SDL_WINDOWEVENT_MINIMIZED), window_event(SDL_WINDOWEVENT_RESTORED)},
    {"hidden", window_event(SDL_WINDOWEVENT_HIDDEN), window_event(SDL_WINDOWEVENT_SHOWN)},
    {"background", of_type(SDL_APP_WILLENTERBACKGROUND), of_type(SDL_APP_DIDENTERFOREGROUND)},
};

}  // namespace

TEST_F(HostLoopTest, GoingAwayHoldsGameTimeAndSoundAndTheFirstFrameBackIsANormalFrame) {
  std::string error;
  // Declared before the host, which gets a raw pointer to it, so that it is destroyed after the
  // host.
  const auto sound = engine::sdl::MixerAudioDevice::open(::testing::TempDir(), error);
  ASSERT_TRUE(sound) << error;
  engine::sdl::HostParts parts;
  parts.audio = sound.get();
  // The fixture's host was built without audio, so this test makes its own on the same runtime and
  // clock.
  engine::sdl::SdlHost with_sound(runtime, parts, [this] { return clock_sec; });

  for (const AwayCase& c : kAwayCases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(with_sound.run_frame());
    clock_sec += 0.02;
    ASSERT_TRUE(with_sound.run_frame());
    EXPECT_NEAR(runtime.delta_time_sec(), 0.02f, 1e-5f) << "a frame lasts as long as it took";

    push(c.away);
    clock_sec += 0.02;
    ASSERT_TRUE(with_sound.run_frame());
    EXPECT_TRUE(with_sound.paused());
    EXPECT_TRUE(sound->all_paused());
    // Read after the frame that took in the away event, so the checks below cover only the time
    // spent paused.
    const std::int64_t frame = runtime.frame();
    const double time = runtime.time_sec();
    // A long time away: the paused loop sleeps in SDL_WaitEventTimeout and steps nothing.
    clock_sec += 30.0;
    ASSERT_TRUE(with_sound.run_frame());
    EXPECT_EQ(runtime.frame(), frame);
    EXPECT_EQ(runtime.time_sec(), time);

    push(c.back);
    clock_sec += 0.5;
    // The clock is now 30.5 s past the pause, yet game time may grow by one nominal frame only; a
    // measured frame would make the game leap.
    ASSERT_TRUE(with_sound.run_frame());
    EXPECT_FALSE(with_sound.paused());
    EXPECT_FALSE(sound->all_paused());
    EXPECT_EQ(runtime.frame(), frame + 1);
    EXPECT_NEAR(runtime.time_sec() - time, engine::sdl::SdlHost::kNominalFrameSec, 1e-6);

    // From the second frame back, lengths are measured again: 0.03 s on the clock gives a 0.03 s
    // delta.
    clock_sec += 0.03;
    ASSERT_TRUE(with_sound.run_frame());
    EXPECT_NEAR(runtime.delta_time_sec(), 0.03f, 1e-5f);
  }
}

TEST_F(HostLoopTest, TheGameStaysPausedUntilEveryReasonToPauseIsOver) {
  push(window_event(SDL_WINDOWEVENT_FOCUS_LOST));
  push(window_event(SDL_WINDOWEVENT_MINIMIZED));
  ASSERT_TRUE(host->run_frame());
  push(window_event(SDL_WINDOWEVENT_RESTORED));
  ASSERT_TRUE(host->run_frame());
  EXPECT_TRUE(host->paused()) << "restored, but another window still has the focus";
  // Both away events were queued before the first run_frame(), so no frame has been stepped yet.
  EXPECT_EQ(runtime.frame(), 0);
  push(window_event(SDL_WINDOWEVENT_FOCUS_GAINED));
  ASSERT_TRUE(host->run_frame());
  EXPECT_FALSE(host->paused());
  EXPECT_EQ(runtime.frame(), 1);
}

TEST_F(HostLoopTest, GoingAwayLetsGoOfTheFingerAndTheBackKey) {
  push(mouse_button(SDL_MOUSEBUTTONDOWN, {300, 300}));
  push(key(SDL_KEYDOWN, SDLK_ESCAPE));
  ASSERT_TRUE(host->run_frame());
  ASSERT_TRUE(held());
  ASSERT_TRUE(runtime.input().back_key_held());

  // The lift happens in another window: this one never hears of it.
  push(window_event(SDL_WINDOWEVENT_FOCUS_LOST));
  ASSERT_TRUE(host->run_frame());
  push(window_event(SDL_WINDOWEVENT_FOCUS_GAINED));
  ASSERT_TRUE(host->run_frame());
  EXPECT_FALSE(held());
  // Nothing is stepped while paused, so the release shows in the first frame back, where game code
  // can still react to it.
  EXPECT_TRUE(runtime.input().button_released_this_frame("Fire1"));
  EXPECT_FALSE(runtime.input().back_key_held());
}

TEST_F(HostLoopTest, ClosingTheWindowEndsTheLoop) {
  const std::vector<std::pair<std::string, SDL_Event>> closes{
      {"quit", of_type(SDL_QUIT)},
      {"window close", window_event(SDL_WINDOWEVENT_CLOSE)},
      {"app terminating", of_type(SDL_APP_TERMINATING)},
  };
  for (const auto& [name, close] : closes) {
    SCOPED_TRACE(name);
    // A new host for each case, so that one case's close request cannot pass for the next one's.
    engine::sdl::SdlHost fresh(runtime, {}, [this] { return clock_sec; });
    ASSERT_TRUE(fresh.run_frame());
    const std::int64_t frame = runtime.frame();
    push(close);
    EXPECT_EQ(fresh.run(), 0);
    EXPECT_TRUE(fresh.close_requested());
    EXPECT_EQ(runtime.frame(), frame) << "no frame runs once the window is closed";
  }
}

TEST_F(HostLoopTest, TheGameQuittingEndsTheLoopAfterThatFrame) {
  ASSERT_TRUE(host->run_frame());
  runtime.quit();
  EXPECT_FALSE(host->run_frame());
  // Starting the loop on a game that has already quit returns at once, also with 0.
  EXPECT_EQ(host->run(), 0);
}
