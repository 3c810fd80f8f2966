// Shared pieces of the audio tests: a scratch folder, clips made with sox, a log catcher and a
// bounded wait on the mixer (which runs in real time even on the dummy driver).
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace audio_test {

// A folder of its own under the system's temporary folder, removed with the object.
class ScratchDir {
 public:
  explicit ScratchDir(std::string_view label) {
    path_ = std::filesystem::temp_directory_path() /
            ("icecream_" + std::string(label) + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Single-quotes a word for the shell.
inline std::string shell_quote(const std::string& word) {
  std::string out = "'";
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Runs a shell command; its exit status (-1 when it could not run).
inline int run(const std::string& command) {
  const int status = std::system(command.c_str());
  return status == -1 ? -1 : WEXITSTATUS(status);
}

// Writes dir/<name>.ogg: a quiet sine tone of length_sec, made by sox.
inline bool make_tone(const std::filesystem::path& dir, const std::string& name,
                      double length_sec) {
  const std::string file = (dir / (name + ".ogg")).string();
  return run(std::string(ICECREAM_SOX) + " -q -r 44100 -c 1 -n " + shell_quote(file) + " synth " +
             std::to_string(length_sec) + " sine 440 vol 0.2") == 0;
}

// Decodes a sound file to mono float samples with sox; empty when it cannot.
inline std::vector<float> decode_mono(const std::filesystem::path& file,
                                      const std::filesystem::path& scratch) {
  const std::filesystem::path raw = scratch / "decoded.f32";
  if (run(std::string(ICECREAM_SOX) + " -q " + shell_quote(file.string()) + " -t f32 -c 1 " +
          shell_quote(raw.string())) != 0) {
    return {};
  }
  std::ifstream in(raw, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  return samples;
}

// The lines logged while it lives.
class LogCatcher {
 public:
  LogCatcher()
      : id_(engine::add_log_sink(
            [this](engine::LogLevel, std::string_view line) { lines_.emplace_back(line); })) {}
  ~LogCatcher() { engine::remove_log_sink(id_); }
  LogCatcher(const LogCatcher&) = delete;
  LogCatcher& operator=(const LogCatcher&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  // How many lines hold this text.
  int count(std::string_view text) const {
    int n = 0;
    for (const std::string& line : lines_) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
  }

 private:
  int id_;
  std::vector<std::string> lines_;
};

// Real time passes, so the mixer plays on.
inline void sleep_sec(double sec) {
  std::this_thread::sleep_for(std::chrono::duration<double>(sec));
}

// Polls until done() holds or limit_sec of real time have passed; whether it held. The limit is
// generous: it only bounds a test that is failing.
template <typename F>
bool wait_until(F&& done, double limit_sec = 10.0) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit_sec);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    sleep_sec(0.005);
  }
  return true;
}

// SDL's dummy audio driver, unless the environment names another one.
inline void use_dummy_audio_driver() {
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
}

}  // namespace audio_test

namespace audio_test {

// Reads a whole text file ("" when it cannot).
inline std::string read_text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// How far a loop jumps where its end runs into its start, the biggest step the sound takes from
// one sample to the next within 10 ms either side of that join, and its peak (full scale 1).
struct LoopJoin {
  float join_step = 0.0f;
  float largest_nearby_step = 0.0f;
  float peak = 0.0f;
};

inline LoopJoin measure_loop_join(const std::vector<float>& samples, int rate_hz = 44100) {
  LoopJoin j;
  const std::size_t n = samples.size();
  const std::size_t window = static_cast<std::size_t>(rate_hz / 100);
  if (n < 2 * window + 2) return j;
  j.join_step = std::abs(samples[n - 1] - samples[0]);
  for (std::size_t i = 0; i + 1 < window; ++i) {
    j.largest_nearby_step = std::max({j.largest_nearby_step, std::abs(samples[i + 1] - samples[i]),
                                      std::abs(samples[n - 1 - i] - samples[n - 2 - i])});
  }
  for (float s : samples) j.peak = std::max(j.peak, std::abs(s));
  return j;
}

// A click is a jump bigger than anything the sound does around it. Below 5% of the sound's own
// peak (26 dB under it) a join is lost in the encoder's error near a file's ends.
inline bool joins_cleanly(const LoopJoin& j) {
  return j.join_step <= std::max(j.largest_nearby_step, 0.05f * j.peak);
}

}  // namespace audio_test
