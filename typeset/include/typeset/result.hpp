// Result-or-message, the engine's one way of reporting failure.
//
// Every fallible engine operation returns either its value or one message
// text. GCC 12 has no std::expected, so this is a small variant wrapper.
// Failure is its own type so that Result<std::string> stays unambiguous.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace typeset {

struct Failure {
  std::string message;
};

// Every failure is made here: one place to put a breakpoint.
inline Failure fail(std::string message) { return Failure{std::move(message)}; }

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : s_(std::move(value)) {}            // NOLINT(google-explicit-constructor)
  Result(Failure failure) : s_(std::move(failure)) {}  // NOLINT(google-explicit-constructor)

  explicit operator bool() const { return s_.index() == 0; }
  T& value() & { return std::get<0>(s_); }
  const T& value() const& { return std::get<0>(s_); }
  T&& value() && { return std::get<0>(std::move(s_)); }
  const std::string& error() const { return std::get<1>(s_).message; }
  Failure failure() const { return std::get<1>(s_); }

 private:
  std::variant<T, Failure> s_;
};

// For operations that succeed with nothing to return.
struct Done {};

}  // namespace typeset
