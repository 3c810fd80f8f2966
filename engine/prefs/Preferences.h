// Stored integer preferences: the game's small key-value memory across launches (sound on or
// off, adverts removed, the last stage played). Keys are arbitrary UTF-8 text, object names with
// spaces and brackets included ("Panel (1)").
//
// The base class keeps the values and tells the runtime's observers about every write (the
// replay trace's "pref" event); a store only decides where the values live between launches.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Preferences {
 public:
  // Ordered by key so that a stored file is written the same way every time.
  using Values = std::map<std::string, int, std::less<>>;

  virtual ~Preferences() = default;

  // The stored value of a key, or `fallback` when the key has never been set (or was deleted).
  int get_int(std::string_view key, int fallback = 0) const;
  // Stores a value, keeps it (see the store) and tells the current runtime's observers.
  void set_int(std::string_view key, int value);
  // True when the key has a stored value.
  bool has_key(std::string_view key) const;
  // Forgets a key; nothing happens when it is not there.
  void delete_key(std::string_view key);

  // Every stored value, by key.
  const Values& values() const { return values_; }

 protected:
  Preferences() = default;
  // A store's starting values (what it read back from where it keeps them).
  explicit Preferences(Values initial) : values_(std::move(initial)) {}

  // Called after every change with all the values; the store keeps them.
  virtual void store(const Values& values) = 0;

 private:
  Values values_;
};

}  // namespace engine
