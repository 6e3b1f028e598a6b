// What a step of the checker gives back: its value, or why there is none, as a sentence for the
// user and the state file. A result that nobody looks at does not compile quietly.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace updprobe {

// The value of a step that gives nothing but its success.
struct Done {};

// Why a step failed; converts to a failed Result of any value.
struct Failure {
  std::u16string reason;
};

template <class T = Done>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  Result(Failure failure) : reason_(std::move(failure.reason)) {}

  explicit operator bool() const { return value_.has_value(); }
  const T& operator*() const { return *value_; }
  const T* operator->() const { return &*value_; }
  // Empty for a success.
  const std::u16string& Reason() const { return reason_; }

 private:
  std::optional<T> value_;
  std::u16string reason_;
};

}  // namespace updprobe
