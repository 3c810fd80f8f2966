/*
 * Drives coroutine sequences from start to end. A wait writes its due time and current frame into
 * the coroutine's promise, and resume_due() compares both with the runtime's clock before it steps
 * the coroutine again. The scheduler owns each handle from release() on, and destroys it when the
 * sequence ends, fails or loses its owner.
 */
#include "engine/sequence/SequenceScheduler.h"

#include <exception>
#include <utility>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"

namespace engine {

// A hair of slack so that 120 frames of 1/60 s reach a 2 s wait despite float rounding.
constexpr double kTimeSlackSec = 1e-6;

// A 2 s wait begun at 3.0 s in frame 10 stores 5.0 and 10. Even a zero wait therefore resumes in
// frame 11 at the earliest.
void WaitSeconds::await_suspend(Sequence::Handle h) const noexcept {
  Runtime* rt = Runtime::current_or_null();
  auto& p = h.promise();
  p.resume_at_sec = (rt ? rt->time_sec() : 0.0) + static_cast<double>(seconds);
  p.min_frame = rt ? rt->frame() : 0;
}

void WaitFrame::await_suspend(Sequence::Handle h) const noexcept {
  Runtime* rt = Runtime::current_or_null();
  auto& p = h.promise();
  p.resume_at_sec = rt ? rt->time_sec() : 0.0;
  p.min_frame = rt ? rt->frame() : 0;
}

// Running does not destroy its handle, so waiting coroutines must be freed here.
SequenceScheduler::~SequenceScheduler() {
  for (Running& r : running_) r.handle.destroy();
}

void SequenceScheduler::start(Object& owner, Component* component, Sequence sequence,
                              std::string name) {
  Running r{sequence.release(), Ref<Object>(owner), Ref<Component>(component),
            component != nullptr, std::move(name)};
  if (!r.handle) return;
  if (step(r)) {
    running_.push_back(std::move(r));
  } else {
    r.handle.destroy();
  }
}

bool SequenceScheduler::owner_gone(const Running& r) const {
  if (!r.owner.valid() || r.owner->destroy_requested()) return true;
  // The flag tells a sequence that never had a component from one whose component has died; the
  // reference is unset in both cases.
  if (r.owned_by_component && (!r.component.valid() || r.component->removed())) return true;
  return false;
}

bool SequenceScheduler::step(Running& r) {
  const std::string op = r.name.empty() ? std::string("sequence") : "sequence " + r.name;
  CallSite site{r.owner.get(), r.component.get(), op};
  r.handle.resume();
  if (auto error = r.handle.promise().error) {
    r.handle.promise().error = nullptr;
    // Rethrown inside the guard, so the failure is handled together with the call site naming
    // owner and sequence.
    runtime_.guard(site, [&] { std::rethrow_exception(error); });
    return false;
  }
  return !r.handle.done();
}

void SequenceScheduler::resume_due() {
  const double now = runtime_.time_sec();
  const auto frame = runtime_.frame();
  // Sequences started while resuming join the list; their first wait is never due this frame.
  for (std::size_t i = 0; i < running_.size(); ++i) {
    Running& r = running_[i];
    if (!r.handle) continue;
    if (owner_gone(r)) {
      r.handle.destroy();
      r.handle = {};
      continue;
    }
    const auto& p = r.handle.promise();
    if (frame <= p.min_frame || now + kTimeSlackSec < p.resume_at_sec) continue;
    // Stepping may call start(), whose push_back can reallocate running_ and leave r dangling. The
    // sequence therefore runs from a local and returns by index.
    Running local = std::move(r);
    r.handle = {};
    const bool alive = step(local);
    if (alive) {
      running_[i] = std::move(local);
    } else {
      local.handle.destroy();
    }
  }
  // Emptied slots are removed only after the loop, so indices hold while it runs.
  std::erase_if(running_, [](const Running& r) { return !r.handle; });
}

void SequenceScheduler::drop_orphans() {
  std::erase_if(running_, [this](Running& r) {
    if (r.handle && !owner_gone(r)) return false;
    if (r.handle) r.handle.destroy();
    return true;
  });
}

}  // namespace engine
