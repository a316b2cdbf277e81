#pragma once
// DOS error codes as INT 21h returns them in AX with the carry flag set (and as function 59h
// reports them), and the result type of the machine's DOS services: a value, or the code
// DOS would have set.
//
// Codes 19..31 are the critical errors of a disk (the code DOS hands to INT 24h in DI, plus
// 19). A service that meets one does not return it to the program at once: DOS first asks the
// INT 24h handler what to do.
#include <cstdint>
#include <utility>
#include <variant>

namespace pc {

enum class DosError : uint16_t {
  kNone = 0,
  kInvalidFunction = 1,
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kInvalidHandle = 6,
  kArenaTrashed = 7,
  kNotEnoughMemory = 8,
  kInvalidBlock = 9,
  kBadFormat = 11,
  kInvalidAccess = 12,
  kInvalidDrive = 15,
  kNotSameDevice = 17,
  kNoMoreFiles = 18,
  kWriteProtect = 19,      // critical 00h
  kReadFault = 30,         // critical 0Bh
  kWriteFault = 29,        // critical 0Ah
  kGeneralFailure = 31,    // critical 0Ch
  kFailOnInt24 = 83,
};

constexpr uint16_t Code(DosError e) { return uint16_t(e); }

// The critical errors: DI code 00h..0Ch is DOS error 19..31.
constexpr bool IsCritical(DosError e) { return Code(e) >= 19 && Code(e) <= 31; }
constexpr uint8_t CriticalCode(DosError e) { return uint8_t(Code(e) - 19); }
constexpr DosError FromCriticalCode(uint8_t code) {
  return DosError(uint16_t(19 + (code > 0x0C ? 0x0C : code)));
}

template <typename T>
class DosResult {
 public:
  DosResult(T value) : v_(std::move(value)) {}  // NOLINT: a value converts to its result
  DosResult(DosError error) : v_(error) {}      // NOLINT: so does an error
  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  const T& value() const { return std::get<0>(v_); }
  T& value() { return std::get<0>(v_); }
  const T& operator*() const { return value(); }
  T& operator*() { return value(); }
  const T* operator->() const { return &value(); }
  T* operator->() { return &value(); }
  DosError error() const { return ok() ? DosError::kNone : std::get<1>(v_); }

 private:
  std::variant<T, DosError> v_;
};

using DosStatus = DosResult<std::monostate>;
inline DosStatus DosOk() { return DosStatus(std::monostate{}); }

}  // namespace pc
