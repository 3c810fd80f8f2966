// What happens in a run that the outside world may want to see: the replay runner's trace
// listens here. Every method has an empty default.
#pragma once

#include <string_view>

#include "engine/core/Log.h"

namespace engine {

class Observer {
 public:
  virtual ~Observer() = default;
  virtual void on_scene_loaded(std::string_view /*name*/, int /*build_index*/) {}
  // An audio source started playing; `object` is the name of its scene object.
  virtual void on_sound(std::string_view /*object*/) {}
  // An advert call; network is empty when no list entry is named.
  virtual void on_ad(std::string_view /*call*/, std::string_view /*network*/) {}
  virtual void on_pref(std::string_view /*key*/, int /*value*/) {}
  virtual void on_url(std::string_view /*url*/) {}
  virtual void on_quit() {}
  virtual void on_log(LogLevel /*level*/, std::string_view /*text*/) {}
  // An engine error caught at the boundary (the whole logged line).
  virtual void on_error(std::string_view /*text*/) {}
};

}  // namespace engine
