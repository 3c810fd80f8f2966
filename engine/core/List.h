// A vector whose subscript is checked: an index past the end is an engine error, never UB.
// Component fields that scenes fill with arrays use it.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/core/Error.h"

namespace engine {

template <typename T>
class List {
 public:
  List() = default;
  List(std::initializer_list<T> items) : items_(items) {}

  T& operator[](std::ptrdiff_t i) { return items_[checked(i)]; }
  const T& operator[](std::ptrdiff_t i) const { return items_[checked(i)]; }

  int size() const { return static_cast<int>(items_.size()); }
  bool empty() const { return items_.empty(); }
  void push_back(T v) { items_.push_back(std::move(v)); }
  void clear() { items_.clear(); }
  void resize(std::size_t n) { items_.resize(n); }

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  std::vector<T>& items() { return items_; }
  const std::vector<T>& items() const { return items_; }

 private:
  std::size_t checked(std::ptrdiff_t i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= items_.size()) {
      fail("index {} is outside the array of {} elements", i, items_.size());
    }
    return static_cast<std::size_t>(i);
  }

  std::vector<T> items_;
};

}  // namespace engine
