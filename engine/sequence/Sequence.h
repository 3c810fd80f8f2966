// Sequences: game routines written as C++20 coroutines that run in steps on a scene object.
//
//   engine::Sequence Mixing1::PageMove() {
//     // 1. Slide the card in.
//     ...
//     co_await engine::wait(0.5f);
//     // 2. Type the first line.
//     ...
//   }
//   start(PageMove());   // from a component
//
// Starting a sequence runs it at once up to its first wait. `co_await wait(s)` resumes in the
// first frame whose game time has reached the wait's start plus s seconds, never in the frame it
// began; `co_await next_frame()` resumes in the next frame. A sequence ends after its last step,
// or when its owner (component or object) is destroyed; its locals are destroyed with it.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>

namespace engine {

class Sequence {
 public:
  struct promise_type {
    // Resume once game time >= resume_at_sec and the frame counter > min_frame.
    double resume_at_sec = 0.0;
    std::int64_t min_frame = 0;
    std::exception_ptr error;

    Sequence get_return_object() {
      return Sequence{std::coroutine_handle<promise_type>::from_promise(*this)};
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { reset(); }

  // Hands the coroutine over to the scheduler.
  Handle release() { return std::exchange(handle_, {}); }
  bool empty() const { return !handle_; }

 private:
  explicit Sequence(Handle h) : handle_(h) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Awaitable: suspend for a number of seconds of game time (at least one frame).
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Awaitable: suspend until the next frame.
struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

[[nodiscard]] inline WaitSeconds wait(float seconds) { return WaitSeconds{seconds}; }
[[nodiscard]] inline WaitFrame next_frame() { return WaitFrame{}; }

}  // namespace engine
