/*
 * Checks engine errors against a shared list of live declarations, guarded by one mutex. The hook,
 * set during static initialisation, marks each entry whose text occurs in the logged line, or
 * fails the test when none does. An ExpectEngineError adds its entry when constructed; its
 * destructor takes the entry out and reads the mark.
 */
#include "tests/support/EngineErrors.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/ErrorHook.h"

namespace support {
namespace {

struct Declared {
  // Identity of the entry: two declarations with equal text still have separate entries and marks.
  const ExpectEngineError* owner;
  std::string part;
  bool seen = false;
};

std::mutex g_mutex;
std::vector<Declared> g_declared;

void check_error(std::string_view line) {
  {
    const std::lock_guard lock(g_mutex);
    bool declared = false;
    // No early exit: a line containing two declared parts satisfies both declarations.
    for (Declared& d : g_declared) {
      if (line.find(d.part) == std::string_view::npos) continue;
      d.seen = true;
      declared = true;
    }
    if (declared) return;
  }
  ADD_FAILURE() << "unexpected engine error: " << line;
}

// Installed before main, so no test runs without it.
[[maybe_unused]] const bool g_installed = [] {
  engine::set_error_hook(&check_error);
  return true;
}();

}  // namespace

ExpectEngineError::ExpectEngineError(std::string part) : part_(std::move(part)) {
  const std::lock_guard lock(g_mutex);
  g_declared.push_back({this, part_});
}

ExpectEngineError::~ExpectEngineError() {
  bool seen = false;
  {
    const std::lock_guard lock(g_mutex);
    const auto it = std::find_if(g_declared.begin(), g_declared.end(),
                                 [this](const Declared& d) { return d.owner == this; });
    if (it != g_declared.end()) {
      seen = it->seen;
      g_declared.erase(it);
    }
  }
  if (!seen) ADD_FAILURE() << "the engine error \"" << part_ << "\" never came";
}

}  // namespace support
