// A whole number that lasts a run, used like a static field (`LoadingScene::SceneNumber = 3`)
// but kept in the current runtime's run state (Runtime::run_state), so that a new runtime starts
// it again from zero and two runtimes never share it. Each Tag is one number.
#pragma once

#include "engine/runtime/Runtime.h"

namespace game {

template <typename Tag>
class RunNumber {
 public:
  RunNumber() = default;
  RunNumber(const RunNumber&) = delete;
  RunNumber& operator=(const RunNumber&) = delete;

  RunNumber& operator=(int value) {
    slot() = value;
    return *this;
  }
  operator int() const { return slot(); }  // NOLINT: reads like the int it stands for
  RunNumber& operator++() {
    ++slot();
    return *this;
  }

 private:
  struct Slot {
    int value = 0;
  };
  static int& slot() { return engine::Runtime::current().run_state<Slot>().value; }
};

}  // namespace game
