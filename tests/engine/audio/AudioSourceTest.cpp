/*
 * Plays AudioSource components in a real Runtime whose audio device is a recorder, then checks
 * three things: the calls the device received, the state of its voices and the sound events the
 * observers heard. The fixture hands the device to the runtime and keeps a raw pointer for reading
 * back its calls. The device takes its time from the runtime, so a clip of known length runs out
 * only as the tests step frames. Calls on a source such as play, pause and stop are checked
 * without stepping, while destroying or removing one takes effect at the end of a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/runtime/Observer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

using namespace engine;
using Kind = AudioCall::Kind;

namespace {

// Sixty of these steps make one second, which step_seconds relies on when it turns seconds into
// frames.
constexpr float kDt = 1.0f / 60.0f;

// Copies each name into a string of its own, because the string_view it is given need not outlive
// the call.
struct SoundLog : Observer {
  std::vector<std::string> sounds;
  void on_sound(std::string_view object) override { sounds.emplace_back(object); }
};

// A runtime whose device records every call and runs on game time, with an observer for the
// "sound" events the replay trace writes.
class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    // The clock is read through the lambda at each use, so the device follows game time as frames
    // are stepped. It captures the fixture, which outlives the device because `rt` is a member.
    auto recording = std::make_unique<RecordingAudioDevice>([this] { return rt.time_sec(); });
    // The raw pointer has to be taken here: after the move below, `recording` is empty.
    device = recording.get();
    rt.set_audio(std::move(recording));
    rt.add_observer(&log);
    scene = &rt.create_empty_scene("Test");
  }
  // Members are destroyed in reverse order, so `log` goes before `rt`. Without this call the
  // runtime would still hold a pointer to a dead observer while it shuts down.
  ~AudioSourceTest() override { rt.remove_observer(&log); }

  // Creates a new object for each call and does not start playback. The object's name is what
  // later appears in `log.sounds`, not the clip's name.
  AudioSource& make_source(const std::string& object, const std::string& clip, bool loop = false) {
    auto& source = scene->create_object(object).add<AudioSource>();
    source.clip.name = clip;
    source.loop = loop;
    return source;
  }

  // Rounds to whole frames, so 0.4 s is 24 frames and 0.5 s is 30. Truncating instead could lose a
  // frame when the product lands just below a whole number.
  void step_seconds(double seconds) {
    for (long i = 0, n = std::lround(seconds * 60.0); i < n; ++i) rt.step_frame(kDt);
  }

  Runtime rt;
  // Owned by `rt`. It dangles once set_audio installs another device, so a test that does so must
  // stop using it.
  RecordingAudioDevice* device = nullptr;
  SoundLog log;
  Scene* scene = nullptr;
};

}  // namespace

TEST_F(AudioSourceTest, PlayStartsTheClipAndTellsTheObserversOnce) {
  AudioSource& source = make_source("Radio", "tune", true);
  source.set_volume(0.4f);
  source.play();

  // An ASSERT, because the next line indexes the first start and must not run on an empty list.
  ASSERT_EQ(device->count(Kind::Start), 1);
  const AudioCall start = device->calls_of(Kind::Start)[0];
  EXPECT_EQ(start.clip, "tune");
  EXPECT_TRUE(start.loop);
  EXPECT_FLOAT_EQ(start.volume, 0.4f);
  EXPECT_TRUE(source.is_playing());
  EXPECT_EQ(log.sounds, std::vector<std::string>{"Radio"});
}

TEST_F(AudioSourceTest, PauseKeepsThePositionAndPlayResumesWithoutANewStart) {
  device->set_clip_length("pop", 1.0);
  AudioSource& source = make_source("Pop", "pop");
  source.play();
  step_seconds(0.5);
  source.pause();
  EXPECT_FALSE(source.is_playing());
  EXPECT_TRUE(source.is_paused());

  // Paused time does not count against the clip.
  step_seconds(3.0);
  source.play();
  EXPECT_TRUE(source.is_playing());
  EXPECT_EQ(device->count(Kind::Start), 1);
  EXPECT_EQ(device->count(Kind::Resume), 1);
  // Resuming is not a new sound: observers still have just the one event from the first play.
  EXPECT_EQ(log.sounds.size(), 1u);

  // The clip is 1.0 s long. It has played 0.5 s before the pause and reaches 0.9 s here, still
  // sounding; 0.2 s more takes it to 1.1 s, past its end. If the 3 s pause counted, it would have
  // ended already.
  step_seconds(0.4);
  EXPECT_TRUE(source.is_playing());
  step_seconds(0.2);
  EXPECT_FALSE(source.is_playing());
}

TEST_F(AudioSourceTest, PlayingAgainStartsOverAsANewStart) {
  AudioSource& source = make_source("Click", "click");
  source.play();
  const VoiceId first = device->calls_of(Kind::Start)[0].voice;
  source.play();

  EXPECT_EQ(device->count(Kind::Start), 2);
  // The restart ends the earlier voice, so the source never sounds twice over itself. The source
  // still counts as playing, now on the second voice.
  EXPECT_EQ(device->state(first), VoiceState::Ended);
  EXPECT_EQ(log.sounds.size(), 2u);
  EXPECT_TRUE(source.is_playing());
}

TEST_F(AudioSourceTest, PlayAfterStopStartsFromTheBeginning) {
  AudioSource& source = make_source("Click", "click");
  source.play();
  source.pause();
  // After the pause alone, play would resume the same voice. Stop gives that voice up, so the next
  // play shows as a second Start with no Resume, and as a second sound event.
  source.stop();
  EXPECT_FALSE(source.is_playing());
  EXPECT_FALSE(source.is_paused());

  source.play();
  EXPECT_EQ(device->count(Kind::Resume), 0);
  EXPECT_EQ(device->count(Kind::Start), 2);
  EXPECT_EQ(log.sounds.size(), 2u);
}

TEST_F(AudioSourceTest, VolumeIsClampedToZeroToOne) {
  struct Case {
    float given;
    float heard;
  };
  for (const Case c : {Case{-0.5f, 0.0f}, Case{0.3f, 0.3f}, Case{1.7f, 1.0f}}) {
    SCOPED_TRACE(c.given);
    device->clear_calls();
    // Scene data writes the field directly.
    AudioSource& from_data = make_source("Data", "hum");
    // Writing through the reflected field bypasses set_volume, so an out-of-range number stays in
    // the field until play. With 1.7 written here, the device must still be started at 1.0.
    const FieldInfo* field = AudioSource::static_type().field("volume");
    ASSERT_NE(field, nullptr);
    *static_cast<float*>(field->address(from_data)) = c.given;
    from_data.play();
    // Sources from earlier cases stay in the scene, so the latest call is the one that belongs to
    // this case.
    EXPECT_FLOAT_EQ(device->calls_of(Kind::Start).back().volume, c.heard);

    // A playing voice follows set_volume at once.
    AudioSource& playing = make_source("Code", "hum");
    playing.play();
    playing.set_volume(c.given);
    EXPECT_FLOAT_EQ(playing.volume(), c.heard);
    EXPECT_FLOAT_EQ(device->calls_of(Kind::SetVolume).back().volume, c.heard);
  }
}

TEST_F(AudioSourceTest, SourceThatGoesStopsItsVoiceAtTheEndOfTheFrame) {
  struct Case {
    const char* how;
    // Lambdas without captures convert to plain function pointers, so each case can carry its own
    // way of ending the source.
    void (*end)(AudioSource&);
  };
  const Case cases[] = {
      {"object destroyed", [](AudioSource& s) { s.object().destroy(); }},
      {"component removed", [](AudioSource& s) { s.object().remove(s); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    AudioSource& source = make_source("Mixer", "hum", true);
    source.play();
    // Noted before the source is ended, because the source may not be touched after the frame that
    // removes it.
    const VoiceId voice = device->calls_of(Kind::Start).back().voice;
    c.end(source);
    // Both ways of ending are deferred: the voice sounds on until the frame is stepped. It loops,
    // so it could not have ended by itself.
    EXPECT_TRUE(device->is_playing(voice));
    rt.step_frame(kDt);
    EXPECT_EQ(device->state(voice), VoiceState::Ended);
  }
}

TEST_F(AudioSourceTest, CloneDoesNotTakeOverTheOriginalsVoice) {
  AudioSource& source = make_source("Music", "tune", true);
  source.play();
  Object& copy = scene->clone(source.object());
  // The copy must not take the voice along with the clip and settings. If it did, destroying the
  // copy below would silence the original.
  EXPECT_FALSE(copy.require<AudioSource>().is_playing());

  copy.destroy();
  rt.step_frame(kDt);
  EXPECT_TRUE(source.is_playing());
}

TEST_F(AudioSourceTest, VoiceEndsOnItsOwnOnlyWhenTheClipDoesNotLoopAndItsLengthIsKnown) {
  device->set_clip_length("pop", 0.5);
  AudioSource& once = make_source("Once", "pop");
  AudioSource& looping = make_source("Looping", "pop", true);
  // No length is set for "whoosh", so the device has nothing to tell it when the clip is over, and
  // the voice counts as playing until it is stopped.
  AudioSource& unknown = make_source("Unknown", "whoosh");
  for (AudioSource* s : {&once, &looping, &unknown}) s->play();

  // At 0.4 s the 0.5 s clip is still running; at 0.6 s it is over. The looping source has the same
  // clip and plays on.
  step_seconds(0.4);
  EXPECT_TRUE(once.is_playing());
  step_seconds(0.2);
  EXPECT_FALSE(once.is_playing());
  EXPECT_TRUE(looping.is_playing());
  EXPECT_TRUE(unknown.is_playing());
}

TEST_F(AudioSourceTest, SourceWithoutAClipWarnsOnceAndStaysSilent) {
  int warnings = 0;
  // The sink sees all log lines, so it counts only warnings with the expected words. It captures
  // `warnings` by reference and has to be removed before that variable goes out of scope.
  const int sink = add_log_sink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Warning && text.find("has no clip") != std::string_view::npos)
      ++warnings;
  });
  AudioSource& source = make_source("Silent", "");
  source.play();
  source.play();
  remove_log_sink(sink);

  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(device->count(Kind::Start), 0);
  EXPECT_TRUE(log.sounds.empty());
  EXPECT_FALSE(source.is_playing());
}

TEST_F(AudioSourceTest, PlayOnCreateStartsWhenTheObjectIsFirstActivated) {
  Object& object = scene->create_object("Jingle");
  // The object is made inactive before the source is added, which leaves time to set the clip and
  // play_on_create before activation starts it.
  object.set_active(false);
  auto& source = object.add<AudioSource>();
  source.clip.name = "jingle";
  source.play_on_create = true;
  EXPECT_TRUE(log.sounds.empty());

  object.set_active(true);
  EXPECT_TRUE(source.is_playing());
  EXPECT_EQ(log.sounds, std::vector<std::string>{"Jingle"});
}

TEST_F(AudioSourceTest, DisabledSourceDoesNotStart) {
  AudioSource& source = make_source("Off", "click");
  source.set_enabled(false);
  source.play();
  EXPECT_EQ(device->count(Kind::Start), 0);
  // A refused play is not reported either, so the replay trace holds no sound that was never
  // started.
  EXPECT_TRUE(log.sounds.empty());
}

TEST_F(AudioSourceTest, ReplacingTheDeviceLeavesTheNewOneAlone) {
  AudioSource& source = make_source("Music", "tune", true);
  source.play();
  auto fresh = std::make_unique<RecordingAudioDevice>();
  RecordingAudioDevice* replacement = fresh.get();
  rt.set_audio(std::move(fresh));
  device = nullptr;  // gone with the replacement

  // The source still belongs to a voice of the old device. It must not take that voice for one on
  // the new device.
  EXPECT_FALSE(source.is_playing());
  source.object().destroy();
  rt.step_frame(kDt);
  // Destroying the source would normally stop its voice. An empty call list shows that no such
  // stop, with a voice id from the old device, reached the replacement.
  EXPECT_TRUE(replacement->calls().empty());
}

// The player's switches: each silences its own kind of source at once and keeps it from
// starting or resuming, with nothing reported; the other kind plays on.
TEST_F(AudioSourceTest, TheSoundAndMusicSwitchesSilenceTheirOwnSourcesAndNothingElse) {
  struct Case {
    const char* name;
    bool sound_on;
    bool music_on;
    bool effect_heard;
    bool music_heard;
  } cases[] = {
      {"both on", true, true, true, true},
      {"sound off", false, true, false, true},
      {"music off", true, false, true, false},
      {"both off", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rt.set_sound_on(true);
    rt.set_music_on(true);
    AudioSource& hum = make_source(std::string("hum ") + c.name, "mixer_hum", true);
    AudioSource& music = make_source(std::string("music ") + c.name, "background_music", true);
    // This flag, not the clip's name, decides which of the two switches governs the source.
    music.music = true;
    hum.play();
    music.play();
    ASSERT_TRUE(hum.is_playing());
    ASSERT_TRUE(music.is_playing());
    // Drops the two starts above, so the comparison below sees only what is played after the
    // switches are set.
    log.sounds.clear();

    // Switched while playing: the switched-off kind is silent at once.
    rt.set_sound_on(c.sound_on);
    rt.set_music_on(c.music_on);
    EXPECT_EQ(hum.is_playing(), c.effect_heard);
    EXPECT_EQ(music.is_playing(), c.music_heard);

    // Playing again (a new start for the effect, a resume for the paused music) changes nothing
    // for a switched-off kind, and only a heard start is reported.
    hum.play();
    music.play();
    EXPECT_EQ(hum.is_playing(), c.effect_heard);
    EXPECT_EQ(music.is_playing(), c.music_heard);
    // The expected order follows the order of the play calls, effect before music. In the "sound
    // off" case the list is just "music sound off"; in "both off" it is empty.
    std::vector<std::string> reported;
    if (c.effect_heard) reported.push_back(std::string("hum ") + c.name);
    if (c.music_heard) reported.push_back(std::string("music ") + c.name);
    EXPECT_EQ(log.sounds, reported);

    // Back on, the next play is heard again; the music resumes.
    rt.set_sound_on(true);
    rt.set_music_on(true);
    hum.play();
    music.play();
    EXPECT_TRUE(hum.is_playing());
    EXPECT_TRUE(music.is_playing());
  }
}
