#pragma once

#include <stdexcept>
#include <string>

namespace Zorvo {

// The errors the framework's collections, parsers and helpers report misuse with. Each
// message names what was wrong: the index and the count, the key, or the argument.

/// A key that the collection does not hold.
class KeyNotFoundError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

/// A position outside the collection.
class IndexOutOfRangeError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

/// An operation that the collection's current state does not allow.
class InvalidOperationError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

/// An operation that the collection never supports.
class NotSupportedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

/// An operation that the collection does not implement.
class NotImplementedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

/// A value of another type than the one asked for.
class InvalidCastError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// An argument that the operation cannot accept.
class ArgumentError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

/// A null argument where a value is required.
class ArgumentNullError : public ArgumentError {
 public:
  using ArgumentError::ArgumentError;
};

/// A number that parses but lies outside the range of its type.
class OverflowError : public std::overflow_error {
 public:
  using std::overflow_error::overflow_error;
};

}  // namespace Zorvo
