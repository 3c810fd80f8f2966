/*
 * Records what a runtime reports as events stamped with time and frame, and writes each as one
 * line of JSON. A Trace observes the runtime from construction to destruction; its on_ methods
 * turn notifications into named fields and pass them to record, which writes the line, keeps the
 * event, or both. end adds the closing line, after which record ignores everything. Text goes
 * through json_quote, which yields valid JSON whatever bytes come in, and the TraceEvent accessors
 * read fields back by name.
 */
#include "engine/replay/Trace.h"

#include <fmt/format.h>

#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

// The length of the valid UTF-8 sequence at the start of `s`, or 0 when it is not one
// (overlong forms, surrogates and code points past U+10FFFF are not valid).
std::size_t utf8_sequence_length(std::string_view s, char32_t& code_point) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  // Needs at least one byte; json_quote calls this only while text remains.
  const unsigned char lead = byte(0);
  std::size_t n = 0;
  char32_t cp = 0;
  char32_t min = 0;
  if (lead < 0x80) {
    code_point = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    // min is the smallest code point that needs this many bytes, for the overlong test below: C0
    // 80 decodes to 0, which is under 0x80, and is refused.
    n = 2, cp = lead & 0x1Fu, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    n = 3, cp = lead & 0x0Fu, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    n = 4, cp = lead & 0x07u, min = 0x10000;
  } else {
    return 0;
  }
  if (s.size() < n) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: C3 A9 starts with 3, and 3 * 64 + 0x29 gives 0xE9.
    cp = (cp << 6) | (byte(i) & 0x3Fu);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  code_point = cp;
  return n;
}

void append_value(std::string& out, const TraceValue& value) {
  if (const auto* s = std::get_if<std::string>(&value)) {
    out += json_quote(*s);
  } else if (const auto* n = std::get_if<std::int64_t>(&value)) {
    out += fmt::format("{}", *n);
  } else {
    // std::get throws for a type other than bool, so another alternative in TraceValue needs its
    // own branch above.
    out += std::get<bool>(value) ? "true" : "false";
  }
}

// The first match wins if a key occurs twice. The pointer leads into the event and lasts only
// while its fields stay unchanged.
const TraceValue* find_field(const TraceEvent& e, std::string_view key) {
  for (const auto& [k, v] : e.fields) {
    if (k == key) return &v;
  }
  return nullptr;
}

}  // namespace

std::string json_quote(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  while (!text.empty()) {
    char32_t cp = 0;
    const std::size_t n = utf8_sequence_length(text, cp);
    // An invalid sequence costs one byte and one replacement character, then decoding resumes at
    // the next byte. A three-byte sequence cut short as E2 82 therefore gives two replacements,
    // and valid text after it survives.
    if (n == 0) {
      out += "\\ufffd";
      text.remove_prefix(1);
      continue;
    }
    switch (cp) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // DEL and the two Unicode line separators are valid JSON but break line-based tools and
        // JavaScript readers.
        if (cp < 0x20 || cp == 0x7F || cp == 0x2028 || cp == 0x2029) {
          out += fmt::format("\\u{:04x}", static_cast<std::uint32_t>(cp));
        } else {
          out.append(text.substr(0, n));
        }
    }
    text.remove_prefix(n);
  }
  out += '"';
  return out;
}

// Fields follow the three fixed keys in the order they were added, for example
// {"t":1.5,"frame":90,"ev":"sound","object":"Bell"}. The doubled braces in the format string print
// one brace.
std::string to_json_line(const TraceEvent& event) {
  std::string out = fmt::format("{{\"t\":{},\"frame\":{},\"ev\":", event.t_sec, event.frame);
  out += json_quote(event.ev);
  for (const auto& [key, value] : event.fields) {
    out += ',';
    out += json_quote(key);
    out += ':';
    append_value(out, value);
  }
  out += '}';
  return out;
}

// A missing field and one of another type both give the empty string; has tells a missing field
// from an empty one.
std::string TraceEvent::text(std::string_view key) const {
  const TraceValue* v = find_field(*this, key);
  const auto* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string();
}

std::int64_t TraceEvent::number(std::string_view key, std::int64_t fallback) const {
  const TraceValue* v = find_field(*this, key);
  const auto* n = v ? std::get_if<std::int64_t>(v) : nullptr;
  return n ? *n : fallback;
}

bool TraceEvent::flag(std::string_view key) const {
  const TraceValue* v = find_field(*this, key);
  const auto* b = v ? std::get_if<bool>(v) : nullptr;
  return b && *b;
}

bool TraceEvent::has(std::string_view key) const {
  return find_field(*this, key) != nullptr;
}

// --- Trace -----------------------------------------------------------------------------------

Trace::Trace(Runtime& runtime, std::ostream* out, bool keep_events)
    : runtime_(runtime), out_(out), keep_events_(keep_events) {
  // The destructor unregisters through the same reference, so the runtime must outlive the trace.
  runtime_.add_observer(this);
}

Trace::~Trace() {
  runtime_.remove_observer(this);
}

void Trace::record(std::string ev, std::vector<std::pair<std::string, TraceValue>> fields) {
  // Also makes a second end a no-op, so the closing line is written once.
  if (ended_) return;
  TraceEvent event{runtime_.time_sec(), runtime_.frame(), std::move(ev), std::move(fields)};
  // endl flushes each line, so the events so far are handed to the file even if the process dies
  // later. The line is built before the event is moved into the list below.
  if (out_) *out_ << to_json_line(event) << std::endl;
  if (keep_events_) events_.push_back(std::move(event));
}

void Trace::end(bool ok, std::string_view reason) {
  std::vector<std::pair<std::string, TraceValue>> fields{{"ok", ok}};
  if (!ok) fields.emplace_back("reason", std::string(reason));
  record("end", std::move(fields));
  // Set after the call, because record would otherwise drop the end line itself.
  ended_ = true;
}

void Trace::on_scene_loaded(std::string_view name, int build_index) {
  // Widened to the one integer type that append_value and number look for.
  record("scene", {{"name", std::string(name)}, {"index", std::int64_t{build_index}}});
}

void Trace::on_sound(std::string_view object) {
  record("sound", {{"object", std::string(object)}});
}

void Trace::on_ad(std::string_view call, std::string_view network) {
  std::vector<std::pair<std::string, TraceValue>> fields{{"call", std::string(call)}};
  // Left out when empty, so has("network") tells whether a network was named.
  if (!network.empty()) fields.emplace_back("network", std::string(network));
  record("ad", std::move(fields));
}

void Trace::on_pref(std::string_view key, int value) {
  record("pref", {{"key", std::string(key)}, {"value", std::int64_t{value}}});
}

void Trace::on_url(std::string_view url) {
  record("url", {{"url", std::string(url)}});
}

void Trace::on_quit() {
  record("quit", {});
}

void Trace::on_log(LogLevel level, std::string_view text) {
  record("log", {{"level", std::string(log_level_name(level))}, {"text", std::string(text)}});
}

void Trace::on_error(std::string_view text) {
  record("error", {{"text", std::string(text)}});
}

}  // namespace engine
