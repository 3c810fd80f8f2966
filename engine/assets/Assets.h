// Placeholder interface; the asset catalogue fills this in.
#pragma once

namespace engine {

class Assets {
 public:
  virtual ~Assets() = default;
};

}  // namespace engine
