#pragma once

#include <string>
#include <vector>

#include "base/collections/CollectionErrors.h"

namespace Zorvo {

/// A ring buffer of fixed capacity that can be indexed: position 0 is the oldest entry.
/// Enqueuing into a full queue drops the oldest entry, so it keeps the newest
/// `capacity` ones. Slots are not cleared when entries leave. Main thread only.
template <class T>
class RandomAccessQueue {
 public:
  /// A queue of `capacity` slots; ArgumentError for a capacity below 1.
  explicit RandomAccessQueue(int capacity) {
    if (capacity < 1)
      throw ArgumentError("RandomAccessQueue needs a capacity of at least 1, not " + std::to_string(capacity));
    queue.resize(static_cast<std::size_t>(capacity));
  }

  /// The number of slots.
  int Capacity() const { return static_cast<int>(queue.size()); }
  /// The number of entries held.
  int Count() const {
    if (isEmpty) return 0;
    int count = last - first + 1;
    return count <= 0 ? count + Capacity() : count;
  }
  /// The list properties: writable, fixed in size, without locks.
  bool IsReadOnly() const { return false; }
  bool IsFixedSize() const { return true; }
  bool IsSynchronized() const { return false; }

  /// Adds the newest entry, dropping the oldest when full.
  void Enqueue(const T& item) {
    if (isEmpty) {
      isEmpty = false;
    } else {
      last = GetNextIndex(last);
      if (last == first) first = GetNextIndex(first);
    }
    queue[static_cast<std::size_t>(last)] = item;
  }
  /// Takes the oldest entry; InvalidOperationError when empty.
  T Dequeue() {
    if (isEmpty) throw InvalidOperationError("Attempt to Dequeue when Queue is empty");
    T item = queue[static_cast<std::size_t>(first)];
    if (first == last)
      isEmpty = true;
    else
      first = GetNextIndex(first);
    return item;
  }
  /// The entry at a position from 0 (oldest) to Count - 1; IndexOutOfRangeError otherwise.
  T& operator[](int index) { return queue[static_cast<std::size_t>(GetIndexInQueue(index))]; }
  const T& operator[](int index) const { return queue[static_cast<std::size_t>(GetIndexInQueue(index))]; }
  /// The slot of a position, checked as the indexer checks it.
  int GetIndexInQueue(int index) const {
    if (index < 0 || index >= Count())
      throw IndexOutOfRangeError("Attempt to get index " + std::to_string(index) + " when Count is " +
                                 std::to_string(Count()));
    return (index + first) % Capacity();
  }
  /// The slot after `index`, wrapping round.
  int GetNextIndex(int index) const { return (index + 1) % Capacity(); }
  /// Empties the queue; the slots keep their contents.
  void Clear() {
    first = last = 0;
    isEmpty = true;
  }

 private:
  std::vector<T> queue;
  int first = 0;
  int last = 0;
  bool isEmpty = true;
};

}  // namespace Zorvo
