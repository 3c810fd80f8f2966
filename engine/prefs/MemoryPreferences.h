// Preferences that live only as long as the process: tests, replays without --prefs, and the
// runtime's default until the host installs a stored file.
#pragma once

#include "engine/prefs/Preferences.h"

namespace engine {

class MemoryPreferences : public Preferences {
 public:
  MemoryPreferences() = default;
  // Starts with these values, as if a previous run had stored them.
  explicit MemoryPreferences(Values initial) : Preferences(std::move(initial)) {}

 protected:
  void store(const Values& /*values*/) override {}
};

}  // namespace engine
