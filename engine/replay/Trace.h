// The run's trace: what happened, one JSON object a line (JSONL), for replays, end-to-end tests
// and benchmarks. Every line has "t" (game seconds, Runtime::time_sec), "frame" and "ev":
//
//   "scene"  name, index     a scene has loaded
//   "sound"  object          an audio source started playing
//   "ad"     call, network   an advert call (network only when a list entry is named)
//   "pref"   key, value      a stored preference was written
//   "url"    url             an address was opened
//   "quit"                   the game asked to quit
//   "log"    level, text     a log line (level "debug", "info", "warning" or "error")
//   "error"  text            an engine error caught at the boundary (the whole logged line)
//   "end"    ok, reason      the last line; reason only when not ok
//
//   {"t":1.5,"frame":90,"ev":"pref","key":"Panel (1)","value":1}
//
// Strings are UTF-8 with quotes, backslashes and control characters escaped; bytes that are not
// valid UTF-8 become U+FFFD so that every line is valid JSON.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/runtime/Observer.h"

namespace engine {

class Runtime;

// One value of a trace event.
using TraceValue = std::variant<std::string, std::int64_t, bool>;

struct TraceEvent {
  double t_sec = 0.0;
  std::int64_t frame = 0;
  std::string ev;
  // The event's own fields, in the order they are written.
  std::vector<std::pair<std::string, TraceValue>> fields;

  // A string field, or "" when there is none.
  std::string text(std::string_view key) const;
  // A number field, or `fallback` when there is none.
  std::int64_t number(std::string_view key, std::int64_t fallback = 0) const;
  // A true/false field, false when there is none.
  bool flag(std::string_view key) const;
  bool has(std::string_view key) const;
};

// The event as one line of JSON, without the newline.
std::string to_json_line(const TraceEvent& event);
// A JSON string literal, quotes included.
std::string json_quote(std::string_view text);

// Listens to a runtime from construction to destruction and writes each event as it happens
// (flushed, so a crash leaves the trace up to that moment), keeping them in memory if asked.
class Trace : public Observer {
 public:
  // `out` may be null: then the events are only kept (keep_events) or dropped.
  Trace(Runtime& runtime, std::ostream* out, bool keep_events);
  ~Trace() override;
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  // Writes the last line. Further events are dropped.
  void end(bool ok, std::string_view reason);
  bool ended() const { return ended_; }

  // The events so far (only when kept).
  const std::vector<TraceEvent>& events() const { return events_; }
  void clear_events() { events_.clear(); }

  void on_scene_loaded(std::string_view name, int build_index) override;
  void on_sound(std::string_view object) override;
  void on_ad(std::string_view call, std::string_view network) override;
  void on_pref(std::string_view key, int value) override;
  void on_url(std::string_view url) override;
  void on_quit() override;
  void on_log(LogLevel level, std::string_view text) override;
  void on_error(std::string_view text) override;

 private:
  void record(std::string ev, std::vector<std::pair<std::string, TraceValue>> fields);

  Runtime& runtime_;
  std::ostream* out_;
  bool keep_events_;
  bool ended_ = false;
  std::vector<TraceEvent> events_;
};

}  // namespace engine
