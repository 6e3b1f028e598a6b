// What a step that can fail gives back: its value, or why there is none. The one form of a
// failure in platform/ and the update checker; a result that nobody looks at does not compile
// quietly.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "platform/Exceptions.h"

namespace platform {

// The value of a step that gives nothing but its success.
struct Done {};

// Where writing a file failed, for the callers that report the two apart (EFCreateError,
// EWriteError): before any byte went in, or after the file was made.
enum class FailedStep { Create, Write };

// Why a step failed; converts to a failed Result of any value.
struct Failure {
  explicit Failure(int errorNumber, FailedStep failedStep = FailedStep::Create)
      : error(errorNumber), step(failedStep) {}
  explicit Failure(std::u16string sentence) : reason(std::move(sentence)) {}
  Failure(int errorNumber, std::u16string sentence) : error(errorNumber), reason(std::move(sentence)) {}

  // The system's error number as the back end reports it, or one of ours (kNotARegularFile,
  // kLinkNotFollowed, ECANCELED for a step the caller stopped); 0 where a sentence alone says it.
  int error = 0;
  FailedStep step = FailedStep::Create;
  // A sentence for the user where the step has one; else the system's text for error is used.
  std::u16string reason;
};

template <class T = Done>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

  explicit operator bool() const { return state_.index() == 0; }
  T& operator*() { return std::get<0>(state_); }
  const T& operator*() const { return std::get<0>(state_); }
  T* operator->() { return &std::get<0>(state_); }
  const T* operator->() const { return &std::get<0>(state_); }

  // 0 for a success.
  int Error() const { return *this ? 0 : std::get<1>(state_).error; }
  // Where a write failed; none for a success.
  std::optional<FailedStep> Step() const {
    if (*this) return std::nullopt;
    return std::get<1>(state_).step;
  }
  // The failure's sentence, or the system's text for its error; empty for a success.
  std::u16string Reason() const {
    if (*this) return {};
    const Failure& failure = std::get<1>(state_);
    return failure.reason.empty() ? SystemErrorText(failure.error) : failure.reason;
  }
  // The failure itself, to pass on as the failure of a step that called this one. For a failed
  // result only: a success has none (std::bad_variant_access).
  const Failure& Why() const { return std::get<1>(state_); }

 private:
  std::variant<T, Failure> state_;
};

}  // namespace platform
