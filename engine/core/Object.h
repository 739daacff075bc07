#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

namespace engine {

class FieldVisitor;

/// Base of every engine object: scene objects, components and configuration assets.
/// The engine owns these objects; everyone else refers to them through Ref<T>.
/// Each object takes a slot of the process-wide object table while it lives; the
/// slot's generation changes when the object dies, so old handles see it as dead.
/// Objects made with `new` take their memory from ObjectPool (slabs per size class), so
/// objects of one type made in a row sit side by side.
class Object {
 public:
  /// Memory from the object pool; the sized delete gives it back to the same size class.
  static void* operator new(std::size_t size);
  static void operator delete(void* memory, std::size_t size) noexcept;
  /// Over-aligned types take the global heap's aligned memory.
  static void* operator new(std::size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }
  static void operator delete(void* memory, std::size_t /*size*/, std::align_val_t alignment) noexcept {
    // The unsized form: the global sized ones exist only where sized deallocation is on.
    ::operator delete(memory, alignment);
  }

  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  /// Lists the serialised fields, in order, with their constructor defaults left in
  /// place; the same list serves loading from data, dumping and copying.
  virtual void Fields(FieldVisitor& visitor);

  uint32_t slotIndex() const { return slot_; }
  uint32_t slotGeneration() const { return generation_; }

 protected:
  friend class World;
  /// Ends the object's life for every handle while its memory is still in place; the
  /// engine calls it before it deletes the object, so hooks run during the deletion see
  /// the object as dead. Called at most once.
  void ReleaseHandles() noexcept;

 private:
  // The slot first, beside the vtable: handles and the frame's passes read them, the name
  // rarely.
  uint32_t slot_;
  uint32_t generation_;
  std::string name_;
};

namespace detail {

/// The process-wide object table behind Ref<T>. Main thread only.
struct ObjectTable {
  /// The live object in the slot with this generation, or nullptr.
  static Object* Find(uint32_t slot, uint32_t generation) noexcept;
  static uint32_t Acquire(Object* object, uint32_t& generation);
  static void Release(uint32_t slot);
  static std::size_t LiveCount() noexcept;
  /// Every live object, in slot order; `visit` must not create or destroy objects.
  template <class F>
  static void ForEachLive(F&& visit) {
    const std::size_t count = SlotCount();
    for (std::size_t i = 1; i < count; ++i)
      if (Object* object = At(static_cast<uint32_t>(i))) visit(*object);
  }

 private:
  static std::size_t SlotCount() noexcept;
  static Object* At(uint32_t slot) noexcept;
};

}  // namespace detail
}  // namespace engine
