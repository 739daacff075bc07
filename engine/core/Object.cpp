#include "engine/core/Object.h"

#include <vector>

#include "engine/core/ObjectPool.h"

namespace engine {
namespace detail {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct Table {
  // Slot 0 is never used, so a handle with slot 0 is unset.
  std::vector<Slot> slots{Slot{}};
  std::vector<uint32_t> free;
  std::size_t live = 0;
};

Table& GetTable() {
  // Not reset per world: handles of every world share it, and a slot's generation never repeats.
  static Table table;
  return table;
}

}  // namespace

Object* ObjectTable::Find(uint32_t slot, uint32_t generation) noexcept {
  Table& t = GetTable();
  if (slot == 0 || slot >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[slot];
  return s.generation == generation ? s.object : nullptr;
}

uint32_t ObjectTable::Acquire(Object* object, uint32_t& generation) {
  Table& t = GetTable();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back(Slot{});
  }
  t.slots[index].object = object;
  generation = t.slots[index].generation;
  ++t.live;
  return index;
}

void ObjectTable::Release(uint32_t slot) {
  Table& t = GetTable();
  Slot& s = t.slots[slot];
  s.object = nullptr;
  // A new generation makes every handle to the old object dead; 0 is skipped so a
  // zeroed handle can never match.
  if (++s.generation == 0) s.generation = 1;
  t.free.push_back(slot);
  --t.live;
}

std::size_t ObjectTable::LiveCount() noexcept { return GetTable().live; }

std::size_t ObjectTable::SlotCount() noexcept { return GetTable().slots.size(); }

Object* ObjectTable::At(uint32_t slot) noexcept {
  Table& t = GetTable();
  return slot < t.slots.size() ? t.slots[slot].object : nullptr;
}

}  // namespace detail

void* Object::operator new(std::size_t size) { return ObjectPool::Allocate(size); }

void Object::operator delete(void* memory, std::size_t size) noexcept { ObjectPool::Free(memory, size); }

Object::Object() { slot_ = detail::ObjectTable::Acquire(this, generation_); }

Object::~Object() { ReleaseHandles(); }

void Object::ReleaseHandles() noexcept {
  if (slot_ == 0) return;
  detail::ObjectTable::Release(slot_);
  slot_ = 0;
}

void Object::Fields(FieldVisitor&) {}

}  // namespace engine
