// The SDL2_mixer device, on SDL's dummy driver: the mixer really plays (in real time), so a
// voice really runs out, really holds its place when paused and really loops. Waits are bounded
// and generous; nothing asserts how long anything took.
#include "engine/sdl/MixerAudioDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

using engine::kNoVoice;
using engine::VoiceId;
using engine::VoiceState;
using engine::sdl::MixerAudioDevice;

namespace {

// Clips of known lengths, made once for the whole suite.
constexpr const char* kBlip = "blip_50ms";
constexpr double kBlipSec = 0.05;
constexpr const char* kShort = "tone_300ms";
constexpr double kShortSec = 0.3;
// Far longer than the tests that use it take, so a voice on this clip that reads Ended was stopped
// or displaced and did not run out.
constexpr const char* kLong = "tone_5s";

// The clips are made once and shared by the suite, while the device is opened afresh for each
// test, so voices and channel counts do not carry over from one test to the next.
class MixerAudioDeviceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    clips_ = std::make_unique<audio_test::ScratchDir>("mixer_clips");
    ASSERT_TRUE(audio_test::make_tone(clips_->path(), kBlip, kBlipSec));
    ASSERT_TRUE(audio_test::make_tone(clips_->path(), kShort, kShortSec));
    ASSERT_TRUE(audio_test::make_tone(clips_->path(), kLong, 5.0));
  }
  static void TearDownTestSuite() { clips_.reset(); }

  void SetUp() override { open_device(MixerAudioDevice::kDefaultChannels); }

  // Replaces the current device, so a test can ask for fewer channels than SetUp() opened. Voice
  // ids from the earlier device mean nothing afterwards.
  void open_device(int channels) {
    // The old device has to close first, since a second one is refused while it is open.
    device.reset();
    audio_test::use_dummy_audio_driver();
    std::string error;
    device = MixerAudioDevice::open(clips_->path(), error, channels);
    ASSERT_TRUE(device) << error;
  }

  // Polls the state for up to 10 s. A voice that is paused or looping never gets to Ended, so it
  // makes this return false after the full wait.
  bool ends_by_itself(VoiceId voice) {
    return audio_test::wait_until([&] { return device->state(voice) == VoiceState::Ended; });
  }

  static std::unique_ptr<audio_test::ScratchDir> clips_;
  std::unique_ptr<MixerAudioDevice> device;
};

std::unique_ptr<audio_test::ScratchDir> MixerAudioDeviceTest::clips_;

}  // namespace

TEST_F(MixerAudioDeviceTest, AStartedVoicePlaysUntilItIsStopped) {
  const VoiceId voice = device->start(kLong, 1.0f, false);
  ASSERT_NE(voice, kNoVoice);
  EXPECT_EQ(device->state(voice), VoiceState::Playing);
  EXPECT_TRUE(device->is_playing(voice));
  EXPECT_EQ(device->live_voice_count(), 1);

  device->stop(voice);
  // Read with no wait in between: stop() must take effect at once, not when the mixer next gets
  // round to it.
  EXPECT_EQ(device->state(voice), VoiceState::Ended);
  EXPECT_EQ(device->live_voice_count(), 0);
  // Calls on an ended voice do nothing.
  device->resume(voice);
  device->set_volume(voice, 0.5f);
  EXPECT_EQ(device->state(voice), VoiceState::Ended);
}

TEST_F(MixerAudioDeviceTest, APausedVoiceHoldsItsPlaceLongerThanItsClipAndFinishesAfterResuming) {
  const VoiceId voice = device->start(kShort, 1.0f, false);
  device->pause(voice);
  EXPECT_EQ(device->state(voice), VoiceState::Paused);
  // is_playing() is false for a paused voice as well as for an ended one; only state() tells the
  // two apart.
  EXPECT_FALSE(device->is_playing(voice));

  // Held for twice the clip's length: a voice that kept playing would have run out.
  audio_test::sleep_sec(2 * kShortSec);
  EXPECT_EQ(device->state(voice), VoiceState::Paused);

  device->resume(voice);
  EXPECT_EQ(device->state(voice), VoiceState::Playing);
  EXPECT_TRUE(ends_by_itself(voice));
}

TEST_F(MixerAudioDeviceTest, AOneShotVoiceEndsByItselfAndFreesItsChannel) {
  const VoiceId voice = device->start(kBlip, 1.0f, false);
  ASSERT_NE(voice, kNoVoice);
  EXPECT_TRUE(ends_by_itself(voice));
  // Nobody called stop(), so the device itself has to notice that the clip ran out and give the
  // channel back. A voice without a channel reports -1.
  EXPECT_EQ(device->live_voice_count(), 0);
  EXPECT_EQ(device->channel_of(voice), -1);
}

TEST_F(MixerAudioDeviceTest, ALoopingVoiceKeepsPlayingPastItsClipsLength) {
  const VoiceId voice = device->start(kBlip, 1.0f, true);
  // Half a second, ten times the clip, so a voice that ignored the loop flag would have ended long
  // before.
  audio_test::sleep_sec(10 * kBlipSec);
  EXPECT_EQ(device->state(voice), VoiceState::Playing);
  device->stop(voice);
  EXPECT_EQ(device->state(voice), VoiceState::Ended);
}

TEST_F(MixerAudioDeviceTest, VolumeIsMappedToTheMixersRangeAndClamped) {
  struct Case {
    float volume;
    int mixer;
  };
  // The mixer's scale runs from 0 to 128, so 0.25 becomes 32 and 0.5 becomes 64. Values outside
  // 0..1 are held at the ends: 1.7 gives 128 and -0.3 gives 0.
  const std::vector<Case> cases = {
      {0.0f, 0}, {0.25f, 32}, {0.5f, 64}, {1.0f, 128}, {1.7f, 128}, {-0.3f, 0},
  };
  const VoiceId voice = device->start(kLong, 1.0f, true);
  for (const Case& c : cases) {
    device->set_volume(voice, c.volume);
    EXPECT_EQ(device->mixer_volume(voice), c.mixer) << "set_volume(" << c.volume << ")";
    // The volume given to start() must go through the same mapping as set_volume(), so both routes
    // are checked with the same cases. Stopping the extra voice keeps channels from filling up
    // over the loop.
    const VoiceId started = device->start(kLong, c.volume, false);
    EXPECT_EQ(device->mixer_volume(started), c.mixer) << "start at " << c.volume;
    device->stop(started);
  }
}

TEST_F(MixerAudioDeviceTest, AStaleVoiceCannotControlTheNewerSoundOnItsChannel) {
  // With a single channel the second sound has to reuse the first one's.
  open_device(1);
  const VoiceId old_voice = device->start(kBlip, 1.0f, false);
  ASSERT_TRUE(ends_by_itself(old_voice));
  const VoiceId new_voice = device->start(kLong, 0.5f, false);
  ASSERT_EQ(device->channel_of(new_voice), 0);
  // The channel is the same but the id is not; that difference is what lets the device ignore
  // calls made with the old id.
  ASSERT_NE(new_voice, old_voice);

  device->pause(old_voice);
  device->set_volume(old_voice, 1.0f);
  device->stop(old_voice);

  EXPECT_EQ(device->state(old_voice), VoiceState::Ended);
  EXPECT_EQ(device->state(new_voice), VoiceState::Playing);
  // 0.5 of 128. Had set_volume() on the old voice reached the channel, this would read 128.
  EXPECT_EQ(device->mixer_volume(new_voice), 64);
}

TEST_F(MixerAudioDeviceTest, WhenEveryChannelIsBusyTheOldestOneShotGivesWay) {
  open_device(3);
  // The music is the oldest voice of the three, but it loops, so the choice must skip it and fall
  // on the oldest one-shot.
  const VoiceId music = device->start(kLong, 1.0f, true);
  const VoiceId oldest = device->start(kLong, 1.0f, false);
  const VoiceId newer = device->start(kLong, 1.0f, false);
  const VoiceId tap = device->start(kShort, 1.0f, false);

  ASSERT_NE(tap, kNoVoice);
  EXPECT_EQ(device->state(oldest), VoiceState::Ended);
  EXPECT_EQ(device->state(music), VoiceState::Playing);
  EXPECT_EQ(device->state(newer), VoiceState::Playing);
  EXPECT_EQ(device->state(tap), VoiceState::Playing);
  // The voice that gave way cannot stop the one that took its channel.
  device->stop(oldest);
  EXPECT_EQ(device->state(tap), VoiceState::Playing);
}

TEST_F(MixerAudioDeviceTest, LoopingAndPausedVoicesAreNeverTakenOver) {
  open_device(2);
  const VoiceId music = device->start(kLong, 1.0f, true);
  const VoiceId held = device->start(kLong, 1.0f, false);
  device->pause(held);

  // Made after the channels are filled, so only the refused start is counted.
  audio_test::LogCatcher log;
  EXPECT_EQ(device->start(kShort, 1.0f, false), kNoVoice);
  EXPECT_EQ(log.count("AUDIO: all 2 channels"), 1);
  EXPECT_EQ(device->state(music), VoiceState::Playing);
  EXPECT_EQ(device->state(held), VoiceState::Paused);
}

TEST_F(MixerAudioDeviceTest, AClipThatCannotBeHadLogsOnceAndStaysSilent) {
  {
    // The inner scope closes the file, and so writes it out, before the device tries to read it.
    // The folder belongs to the whole suite, so broken.ogg stays there for later tests.
    std::ofstream broken(clips_->path() / "broken.ogg");
    broken << "not a sound";
  }
  struct Case {
    std::string clip;
    std::string logged;
  };
  // Three ways to fail: no such file, a file that is not audio, and a name that leaves the folder.
  // The last is refused for its form, with a message of its own.
  const std::vector<Case> cases = {
      {"no_such_clip", "clip \"no_such_clip\" not found"},
      {"broken", "clip \"broken\" could not be read"},
      {"../tone_5s", "\"../tone_5s\" is not a clip name"},
  };
  for (const Case& c : cases) {
    audio_test::LogCatcher log;
    // Three starts and one preload ask for the same clip, yet one line is expected: the failure
    // has to be remembered, or a sound triggered often would flood the log.
    for (int i = 0; i < 3; ++i) {
      const VoiceId voice = device->start(c.clip, 1.0f, true);
      EXPECT_EQ(voice, kNoVoice) << c.clip;
      EXPECT_EQ(device->state(voice), VoiceState::Ended) << c.clip;
    }
    EXPECT_FALSE(device->preload(c.clip)) << c.clip;
    EXPECT_EQ(log.lines().size(), 1u) << c.clip;
    EXPECT_EQ(log.count(c.logged), 1) << c.clip;
  }
  EXPECT_EQ(device->live_voice_count(), 0);
}

TEST_F(MixerAudioDeviceTest, PreloadAllDecodesEveryClipInTheFolder) {
  // The three tones from SetUpTestSuite(). The count must hold even when broken.ogg is also in the
  // folder, so an unreadable clip is not to be counted.
  EXPECT_EQ(device->preload_all(), 3);
  EXPECT_TRUE(device->preload(kShort));
}

TEST_F(MixerAudioDeviceTest, PauseAllHoldsEverySoundAndResumeAllLeavesTheGamesOwnPausesAlone) {
  const VoiceId running = device->start(kShort, 1.0f, false);
  const VoiceId paused_by_game = device->start(kShort, 1.0f, false);
  device->pause(paused_by_game);

  // Pausing everything is a layer over the pauses of single voices: state() goes on reporting what
  // the game asked for, while the sound itself stands still.
  device->pause_all();
  EXPECT_TRUE(device->all_paused());
  const VoiceId started_while_away = device->start(kShort, 1.0f, false);
  // The game's view of its voices does not change while it is away.
  EXPECT_EQ(device->state(running), VoiceState::Playing);
  EXPECT_EQ(device->state(paused_by_game), VoiceState::Paused);
  // A game pause lifted while away waits for the sound to come back.
  device->resume(paused_by_game);
  // Twice the clip's length. If any of the three were really running it would have ended by now,
  // so Playing below shows they are held.
  audio_test::sleep_sec(2 * kShortSec);
  EXPECT_EQ(device->state(running), VoiceState::Playing);
  EXPECT_EQ(device->state(started_while_away), VoiceState::Playing);
  EXPECT_EQ(device->state(paused_by_game), VoiceState::Playing);
  // Paused again so that resume_all() meets both kinds: two voices that must go on and one that
  // must stay put.
  device->pause(paused_by_game);

  device->resume_all();
  EXPECT_FALSE(device->all_paused());
  EXPECT_TRUE(ends_by_itself(running));
  EXPECT_TRUE(ends_by_itself(started_while_away));
  // Long enough for the paused clip to run out had resume_all() released it too.
  audio_test::sleep_sec(2 * kShortSec);
  EXPECT_EQ(device->state(paused_by_game), VoiceState::Paused);
}

TEST_F(MixerAudioDeviceTest, OnlyOneDeviceIsOpenAtATimeAndTheChannelCountIsChecked) {
  std::string error;
  EXPECT_EQ(MixerAudioDevice::open(clips_->path(), error), nullptr);
  EXPECT_NE(error.find("already open"), std::string::npos) << error;

  device.reset();
  // The values just outside the accepted range. A refused open must also leave nothing open, or
  // the last open below, at the upper limit itself, would fail.
  for (int channels : {0, MixerAudioDevice::kMaxChannels + 1}) {
    error.clear();
    EXPECT_EQ(MixerAudioDevice::open(clips_->path(), error, channels), nullptr) << channels;
    EXPECT_FALSE(error.empty());
  }
  // And closing makes room for the next one.
  EXPECT_NE(MixerAudioDevice::open(clips_->path(), error, MixerAudioDevice::kMaxChannels), nullptr)
      << error;
}

// An audio source in a scene, with the mixer as the runtime's device: the path a scene's sounds
// take in the game.
TEST_F(MixerAudioDeviceTest, AnAudioSourcePlaysPausesAndEndsThroughTheMixer) {
  engine::Runtime rt;
  // Taken before the move, which leaves the fixture's pointer empty. It is valid only while the
  // runtime holds the device.
  MixerAudioDevice* mixer = device.get();
  rt.set_audio(std::move(device));
  engine::Scene& scene = rt.create_empty_scene("Sounds");

  engine::Object& pop_object = scene.create_object("Pop");
  auto& pop = pop_object.add<engine::AudioSource>();
  pop.clip.name = kShort;
  engine::Object& music_object = scene.create_object("Music");
  auto& music = music_object.add<engine::AudioSource>();
  // The 50 ms clip is far shorter than the waits below, so music still playing at the end proves
  // the loop flag reached the mixer.
  music.clip.name = kBlip;
  music.loop = true;
  music.set_volume(0.5f);

  pop.play();
  music.play();
  EXPECT_TRUE(pop.is_playing());
  EXPECT_EQ(mixer->live_voice_count(), 2);

  pop.pause();
  EXPECT_TRUE(pop.is_paused());
  audio_test::sleep_sec(2 * kShortSec);
  EXPECT_TRUE(pop.is_paused());
  pop.play();
  EXPECT_TRUE(pop.is_playing());
  // The pause was lifted by play(), so the source must now run out and read as neither playing nor
  // paused.
  EXPECT_TRUE(audio_test::wait_until([&] { return !pop.is_playing(); }));
  EXPECT_FALSE(pop.is_paused());

  // The music loops on past its clip until its object goes.
  EXPECT_TRUE(music.is_playing());
  music_object.destroy();
  // The voice count is read after a frame has been stepped, so destroy() need not silence the
  // source on the spot. The pop has already ended, so zero means the music's voice is gone.
  rt.step_frame(1.0f / 60.0f);
  EXPECT_EQ(mixer->live_voice_count(), 0);
}
