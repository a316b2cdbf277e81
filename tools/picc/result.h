// A value or the reason there is none: what the picture tools hand back instead of throwing.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace picc {

template <class T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  static Result Fail(std::string message) {
    Result r;
    r.error_ = std::move(message);
    return r;
  }

  bool ok() const { return value_.has_value(); }
  const T& value() const { return *value_; }
  T& value() { return *value_; }
  const std::string& error() const { return error_; }

 private:
  Result() = default;
  std::optional<T> value_;
  std::string error_;
};

}  // namespace picc
