// Timed routines: coroutines that pause for a span of game time between their steps.
#pragma once

#include <exception>
#include <stdexcept>
#include <utility>

#include "host/coroutine_compat.h"

namespace quarterturn::host {

class NotSupported : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// A routine does nothing until the scheduler starts it; it then runs up to its first pause
// inside the starting call, and the frame loop resumes it after each pause.
class Routine {
 public:
  struct promise_type {
    float waitSeconds = 0;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { destroy(); }

  // A routine runs once; it cannot be rewound.
  [[noreturn]] void reset() { throw NotSupported("a routine cannot be reset"); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  // Runs to the next pause or the end; rethrows what the routine's body threw.
  void resume() {
    handle_.resume();
    if (auto e = std::exchange(handle_.promise().error, nullptr)) std::rethrow_exception(e);
  }
  float pendingWait() const { return handle_.promise().waitSeconds; }

 private:
  explicit Routine(coro::coroutine_handle<promise_type> h) : handle_(h) {}
  void destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

  coro::coroutine_handle<promise_type> handle_;
};

// `co_await Wait{seconds}` pauses the routine for that much game time.
struct Wait {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(coro::coroutine_handle<Routine::promise_type> h) const noexcept {
    h.promise().waitSeconds = seconds;
  }
  void await_resume() const noexcept {}
};

}  // namespace quarterturn::host
