#include "engine/core/ObjectPool.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_POOL_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_POOL_POISONS 1
#endif
#endif

#ifdef ENGINE_POOL_POISONS
#include <sanitizer/asan_interface.h>
#define ENGINE_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ENGINE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ENGINE_POISON(p, n) ((void)(p), (void)(n))
#define ENGINE_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {
namespace {

constexpr std::size_t kClasses = ObjectPool::kLargestSlot / ObjectPool::kGranule;
// A slab holds about this many bytes, and never fewer than kMinimumSlots slots.
constexpr std::size_t kSlabBytes = 16 * 1024;
constexpr std::size_t kMinimumSlots = 16;
constexpr std::size_t kSlabAlignment = 64;

/// One size class: its slabs, the untouched end of the newest, and the freed slots.
struct SizeClass {
  std::vector<char*> slabs;
  char* next = nullptr;  // the newest slab's first slot never handed out
  char* end = nullptr;
  // Reserved to the slots held, so giving a slot back never allocates.
  std::vector<void*> freed;
  std::size_t held = 0;
  std::size_t inUse = 0;
};

struct Pool {
  std::array<SizeClass, kClasses> classes;
};

Pool& GetPool() {
  // Process-wide and never destroyed: objects freed while statics are torn down still
  // find it. Not per world: objects of every world share the memory, as they share the
  // object table.
  static Pool* pool = new Pool;
  return *pool;
}

std::size_t ClassOf(std::size_t size) { return (std::max<std::size_t>(size, 1) - 1) / ObjectPool::kGranule; }

std::size_t SlotSizeOf(std::size_t index) { return (index + 1) * ObjectPool::kGranule; }

void AddSlab(SizeClass& c, std::size_t slotSize) {
  const std::size_t slots = std::max(kMinimumSlots, kSlabBytes / slotSize);
  const std::size_t bytes = slots * slotSize;
  // On a cache line: a class whose slot is a whole number of lines (a skeleton's bone block)
  // then has every slot, and every line-sized part of one, on lines of its own. Slabs are
  // never given back, so the aligned form needs no matching delete.
  char* slab = static_cast<char*>(::operator new(bytes, std::align_val_t{kSlabAlignment}));
  c.slabs.push_back(slab);
  c.held += slots;
  c.freed.reserve(c.held);
  c.next = slab;
  c.end = slab + bytes;
  ENGINE_POISON(slab, bytes);
}

}  // namespace

void* ObjectPool::Allocate(std::size_t size) {
  if (size > kLargestSlot) return ::operator new(size);
  const std::size_t index = ClassOf(size);
  const std::size_t slotSize = SlotSizeOf(index);
  SizeClass& c = GetPool().classes[index];
  void* slot;
  if (!c.freed.empty()) {
    slot = c.freed.back();
    c.freed.pop_back();
  } else {
    if (c.next == c.end) AddSlab(c, slotSize);
    slot = c.next;
    c.next += slotSize;
  }
  ++c.inUse;
  ENGINE_UNPOISON(slot, slotSize);
  return slot;
}

void ObjectPool::Free(void* memory, std::size_t size) noexcept {
  if (!memory) return;
  if (size > kLargestSlot) {
    ::operator delete(memory);  // unsized: the sized form exists only where sized deallocation is on
    return;
  }
  const std::size_t index = ClassOf(size);
  SizeClass& c = GetPool().classes[index];
  ENGINE_POISON(memory, SlotSizeOf(index));
  c.freed.push_back(memory);  // within the reserved capacity
  --c.inUse;
}

std::size_t ObjectPool::SlotsInUse(std::size_t size) noexcept {
  return size > kLargestSlot ? 0 : GetPool().classes[ClassOf(size)].inUse;
}

std::size_t ObjectPool::SlotsHeld(std::size_t size) noexcept {
  return size > kLargestSlot ? 0 : GetPool().classes[ClassOf(size)].held;
}

}  // namespace engine
