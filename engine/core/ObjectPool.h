#pragma once

#include <cstddef>
#include <new>

namespace engine {

/// The memory of engine objects: slabs of equal slots, one slab list per size class (a
/// multiple of 16 bytes, up to kLargestSlot), so objects of one type made one after another
/// (the transforms, bodies and skeletons of consecutive entities) sit side by side instead
/// of between the strings and vectors made with them. A freed slot is taken by the next
/// object of its class, most recently freed first; a handle to the object that had it
/// reads as gone all the same (handles check the object table's generation, never the
/// memory). Larger objects come from the global heap. Slabs are kept for the whole
/// process. Main thread only, like the object table; under AddressSanitizer a free slot
/// is poisoned until it is handed out again, so a read through a stale pointer is caught.
class ObjectPool {
 public:
  static constexpr std::size_t kGranule = 16;
  static constexpr std::size_t kLargestSlot = 4096;

  /// Memory for an object of `size` bytes, aligned to 16.
  static void* Allocate(std::size_t size);
  /// Gives back memory that Allocate returned for the same `size`.
  static void Free(void* memory, std::size_t size) noexcept;
  /// The slots of `size`'s class handed out and not given back (0 past kLargestSlot).
  static std::size_t SlotsInUse(std::size_t size) noexcept;
  /// The slots of `size`'s class in its slabs, in use or free (0 past kLargestSlot).
  static std::size_t SlotsHeld(std::size_t size) noexcept;
};

/// A standard allocator over ObjectPool, for what engine objects keep beside them and walk
/// every frame (a skeleton, its bone block, its animation state), so those of consecutive
/// objects sit side by side too. Main thread only, like the pool.
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() noexcept = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}  // NOLINT: rebinding converts implicitly
  /// Memory for `count` values of T.
  T* allocate(std::size_t count) {
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    static_assert(alignof(T) <= ObjectPool::kGranule, "the pool's slots are aligned to 16");
    return static_cast<T*>(ObjectPool::Allocate(count * sizeof(T)));
  }
  /// Gives back what allocate(count) returned.
  void deallocate(T* memory, std::size_t count) noexcept { ObjectPool::Free(memory, count * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace engine
