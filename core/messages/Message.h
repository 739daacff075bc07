#pragma once

#include <memory>
#include <typeindex>
#include <typeinfo>

namespace Zorvo {

/// Base of every message: a plain object whose exact class is its meaning and whose
/// fields are its parameters. Handlers tell messages apart by exact class (Is<T>).
class Message {
 public:
  virtual ~Message() = default;

  /// The message's exact runtime class.
  std::type_index Type() const { return std::type_index(typeid(*this)); }
  /// True when the message is exactly a T (not a class derived from T).
  template <class T>
  bool Is() const {
    return typeid(*this) == typeid(T);
  }
  /// The message as a T when it is exactly a T, else nullptr.
  template <class T>
  const T* As() const {
    return Is<T>() ? static_cast<const T*>(this) : nullptr;
  }
};

using MessagePtr = std::shared_ptr<Message>;

/// The message class T's identity as the hub looks it up.
template <class T>
std::type_index MessageType() {
  return std::type_index(typeid(T));
}

}  // namespace Zorvo
