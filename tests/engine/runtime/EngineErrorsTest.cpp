/*
 * Tests the error guard itself by catching the failures it raises, since EXPECT_NONFATAL_FAILURE
 * passes only when its statement fails with the given text.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "tests/support/EngineErrors.h"

namespace {

using engine::Runtime;

// The check that every test relies on: a bare runtime, no harness.
TEST(EngineErrors, AnUndeclaredErrorFailsTheTestThatLogsIt) {
  Runtime rt;
  EXPECT_NONFATAL_FAILURE(rt.report_error({nullptr, nullptr, "step"}, "the bowl is gone"),
                          "unexpected engine error: ERROR: scene");
}

TEST(EngineErrors, ADeclaredErrorPassesAndOneThatNeverComesFails) {
  Runtime rt;
  {
    const support::ExpectEngineError expected("the bowl is gone");
    rt.report_error({nullptr, nullptr, "step"}, "the bowl is gone");
  }
  // The guard complains when it is destroyed, so its whole life must lie inside the checked
  // statement.
  EXPECT_NONFATAL_FAILURE({ const support::ExpectEngineError never("the cone is gone"); },
                          "the engine error \"the cone is gone\" never came");
}

}  // namespace
