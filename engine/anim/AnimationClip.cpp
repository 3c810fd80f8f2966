/*
 * Turns a clip's YAML tree into an AnimationClip, checking each field as it is read. The length
 * comes first, because key and event times are checked against it; the tracks then go through one
 * shared key reader, and the events are read and sorted last. A value that does not fit throws
 * from the data helpers, which unwinds the whole parse. The entry point at the bottom turns that
 * exception into null and a message, so a caller never receives a half-filled clip.
 */
#include "engine/anim/AnimationClip.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>

#include "engine/anim/DataFields.h"

namespace engine {
namespace {

using namespace data;

// Anything shorter is a slip in the data, and would make one frame run thousands of passes.
constexpr float kShortestSec = 0.001f;

class ClipParser {
 public:
  // One parser serves one clip: parse() moves the clip out, so a second call would start from a
  // moved-from member.
  explicit ClipParser(const std::string& name) { clip_.name = name; }

  AnimationClip parse(const YAML::Node& root) {
    expect_map(root, "", {"length", "loop", "tracks", "events"});
    clip_.length_sec = read_float(required(root, "length", ""), "length");
    if (clip_.length_sec < kShortestSec) {
      fail_at(root["length"], "length",
              fmt::format("a clip must last at least {} seconds", kShortestSec));
    }
    // A key that is present but has no value still counts as defined, so a bare "loop:" reaches
    // read_bool and is rejected instead of taking the default.
    if (root["loop"]) clip_.loop = read_bool(root["loop"], "loop");
    if (root["tracks"]) parse_tracks(root["tracks"]);
    if (root["events"]) parse_events(root["events"]);
    // The clip is a member, not a local, so without the move it would be copied.
    return std::move(clip_);
  }

 private:
  // A track that is not in the file leaves its vector empty, and the sampling functions must not
  // be called on it.
  void parse_tracks(const YAML::Node& tracks) {
    expect_map(tracks, "tracks", {"sprite", "position", "rotation", "scale", "alpha"});
    if (tracks["sprite"]) {
      // Sprite keys hold their value under "sprite" where the other tracks use "value". Only the
      // name is stored here; nothing checks that such a sprite exists.
      read_keys(
          tracks["sprite"], "sprite", "sprite", clip_.sprite,
          [](const YAML::Node& v, const std::string& p) { return SpriteRef{read_name(v, p)}; });
    }
    if (tracks["position"]) {
      read_keys(tracks["position"], "position", "value", clip_.position,
                [](const YAML::Node& v, const std::string& p) { return read_vec3(v, p, 0.0f); });
    }
    if (tracks["rotation"]) {
      read_keys(tracks["rotation"], "rotation", "value", clip_.rotation,
                [](const YAML::Node& v, const std::string& p) {
                  // A single number turns about z: 90 becomes {0, 0, 90}.
                  if (v.IsScalar()) return Vec3{0.0f, 0.0f, read_float(v, p)};
                  return read_vec3(v, p, 0.0f);
                });
    }
    if (tracks["scale"]) {
      read_keys(tracks["scale"], "scale", "value", clip_.scale,
                [](const YAML::Node& v, const std::string& p) {
                  if (v.IsScalar()) {
                    const float s = read_float(v, p);
                    // A single number leaves z at 1, so 2 becomes {2, 2, 1}. The list form below
                    // does the same when z is left out.
                    return Vec3{s, s, 1.0f};
                  }
                  return read_vec3(v, p, 1.0f);
                });
    }
    if (tracks["alpha"]) {
      read_keys(
          tracks["alpha"], "alpha", "value", clip_.alpha,
          [](const YAML::Node& v, const std::string& p) { return read_float(v, p, 0.0f, 1.0f); });
    }
  }

  // A key's time: within the clip and not before the previous key.
  float read_time(const YAML::Node& key, const std::string& path, float previous) {
    // Both ends of the clip are allowed: with a length of 1.2, a time of 1.2 passes and 1.3 fails.
    const YAML::Node node = required(key, "time", path);
    const std::string time_path = field_path(path, "time");
    const float t = read_float(node, time_path);
    if (t < 0.0f) fail_at(node, time_path, fmt::format("{} is before the clip starts", t));
    if (t > clip_.length_sec) {
      fail_at(node, time_path,
              fmt::format("{} is past the clip's length ({} s)", t, clip_.length_sec));
    }
    // Equal times pass, which is how a cut is written. Sampling does a binary search over the
    // keys, so a time that went backwards would break it.
    if (t < previous) {
      fail_at(node, time_path,
              fmt::format("{} comes before the previous key's time {}", t, previous));
    }
    return t;
  }

  // Reads a track's keys; read_value(node, path) reads one key's value.
  template <typename V, typename ReadValue>
  void read_keys(const YAML::Node& list, std::string_view track, std::string_view value_key,
                 std::vector<AnimationKey<V>>& out, ReadValue read_value) {
    const std::string path = field_path("tracks", track);
    expect_list(list, path);
    // Sampling reads the first or last key without checking, so a track that is present must have
    // one.
    if (list.size() == 0) fail_at(list, path, "a track needs at least one key");
    float previous = 0.0f;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const YAML::Node key = list[i];
      const std::string key_path = field_path(path, i);
      expect_map(key, key_path, {"time", value_key});
      AnimationKey<V> k;
      // The time is read before the value, so when both are wrong the message is about the time.
      k.time_sec = read_time(key, key_path, previous);
      k.value = read_value(required(key, value_key, key_path), field_path(key_path, value_key));
      previous = k.time_sec;
      out.push_back(std::move(k));
    }
  }

  // Unlike a track, an empty event list is accepted.
  void parse_events(const YAML::Node& list) {
    expect_list(list, "events");
    for (std::size_t i = 0; i < list.size(); ++i) {
      const YAML::Node event = list[i];
      const std::string path = field_path("events", i);
      expect_map(event, path, {"time", "op", "arg"});
      AnimationEvent e;
      // Events may come in any order in the file; they are sorted below.
      e.time_sec = read_time(event, path, 0.0f);
      const YAML::Node op = required(event, "op", path);
      e.op = read_name(op, field_path(path, "op"));
      // Marks count from 0 and the stored place from 1. A node without a mark leaves line and
      // column at 0.
      if (const YAML::Mark mark = op.Mark(); !mark.is_null()) {
        e.line = mark.line + 1;
        e.column = mark.column + 1;
      }
      if (event["arg"]) e.arg = read_int(event["arg"], field_path(path, "arg"));
      clip_.events.push_back(std::move(e));
    }
    // The sort must be stable to keep file order among events that share a time.
    std::stable_sort(
        clip_.events.begin(), clip_.events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time_sec < b.time_sec; });
  }

  AnimationClip clip_;
};

}  // namespace

std::shared_ptr<const AnimationClip> parse_animation_clip(const YAML::Node& node,
                                                          const std::string& name,
                                                          std::string& error) {
  return data::parse_or_report<AnimationClip>([&] { return ClipParser(name).parse(node); }, error);
}

}  // namespace engine
