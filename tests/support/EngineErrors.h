// Every engine error fails the running test, whoever logs it: a Harness, a bare engine::Runtime,
// a game component under test. The test support installs the check before any test runs, in
// every test program that links it (engine_tests, game_tests).
//
// A test that provokes an error on purpose declares it first, by a part of its message:
//
//   support::ExpectEngineError expected("no object named \"BGS\"");
//   rt.find_required("BGS");
//
// (with a Harness, h.expect_error("...") does the same for the harness's lifetime). An error that
// matches no live declaration is a failure where it is logged; a declaration that no error matched
// is a failure when it goes out of scope.
#pragma once

#include <string>

namespace support {

class ExpectEngineError {
 public:
  explicit ExpectEngineError(std::string part);
  ~ExpectEngineError();
  ExpectEngineError(const ExpectEngineError&) = delete;
  ExpectEngineError& operator=(const ExpectEngineError&) = delete;

 private:
  std::string part_;
};

}  // namespace support
