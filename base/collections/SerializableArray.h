#pragma once

#include <string>
#include <vector>

#include "base/collections/CollectionErrors.h"
#include "engine/data/Fields.h"

namespace Zorvo {

/// An array that the engine's data stores as the field "array". Derive from it to
/// give a field of that type its own name.
template <class T>
class SerializableArray {
 public:
  virtual ~SerializableArray() = default;

  /// The element at a position; IndexOutOfRangeError outside the array.
  T& operator[](int index) { return array[Checked(index)]; }
  const T& operator[](int index) const { return array[Checked(index)]; }
  int Length() const { return static_cast<int>(array.size()); }
  /// The stored array itself.
  std::vector<T>& GetArray() { return array; }
  const std::vector<T>& GetArray() const { return array; }

  void Fields(engine::FieldVisitor& v) { v("array", array); }

 protected:
  std::vector<T> array;

 private:
  std::size_t Checked(int index) const {
    if (index < 0 || index >= Length())
      throw IndexOutOfRangeError("Index " + std::to_string(index) + " was outside the bounds of the array of " +
                                 std::to_string(Length()));
    return static_cast<std::size_t>(index);
  }
};

}  // namespace Zorvo
