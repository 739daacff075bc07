#pragma once

namespace Zorvo {

/// A shared, writable flag that the listeners of one event set to mark it handled.
/// Passed by reference, so every listener sees and may set the same flag.
class MutableBool {
 public:
  bool value = false;
  MutableBool() = default;
  explicit MutableBool(bool v) : value(v) {}
  operator bool() const { return value; }  // NOLINT: reads as its value
};

}  // namespace Zorvo
