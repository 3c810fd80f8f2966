// Runs sequences: resumes those whose waits are over, in the order they were started, and drops
// those whose owner is gone.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"

namespace engine {

class Object;
class Component;
class Runtime;

class SequenceScheduler {
 public:
  explicit SequenceScheduler(Runtime& runtime) : runtime_(runtime) {}
  ~SequenceScheduler();
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;

  // Runs the first step at once; keeps the sequence if it is waiting afterwards.
  void start(Object& owner, Component* component, Sequence sequence, std::string name);
  // Frame phase 4.
  void resume_due();
  // Drops sequences whose owner is gone (end of frame, scene loads).
  void drop_orphans();
  std::size_t running() const { return running_.size(); }

 private:
  struct Running {
    Sequence::Handle handle;
    Ref<Object> owner;
    Ref<Component> component;
    bool owned_by_component = false;
    std::string name;
  };

  bool owner_gone(const Running& r) const;
  // Resumes once; false when the sequence has ended (finished or failed).
  bool step(Running& r);

  Runtime& runtime_;
  std::vector<Running> running_;
};

}  // namespace engine
