// Placeholder interface; the preferences store fills this in.
#pragma once

namespace engine {

class Preferences {
 public:
  virtual ~Preferences() = default;
};

}  // namespace engine
