/*
 * Serves integers from a map in memory, so a read never reaches the store. A set changes the map
 * first, then hands the whole map to store(), then tells the observers, so both act on the new
 * value.
 */
#include "engine/prefs/Preferences.h"

#include "engine/runtime/Observer.h"
#include "engine/runtime/Runtime.h"

namespace engine {

int Preferences::get_int(std::string_view key, int fallback) const {
  const auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

void Preferences::set_int(std::string_view key, int value) {
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
  } else {
    it->second = value;
  }
  // Runs even when the key already held this value.
  store(values_);
  if (Runtime* runtime = Runtime::current_or_null()) {
    runtime->notify([&](Observer& o) { o.on_pref(key, value); });
  }
}

bool Preferences::has_key(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void Preferences::delete_key(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  store(values_);
}

}  // namespace engine
