/*
 * Maps the slot's four named values to their data keys; the indices are resolved at load.
 */
#include "engine/skeleton/Slot.h"

namespace engine {

void SlotData::Fields(FieldVisitor& v) {
  v("name", name);
  v("bone", bone);
  v("color", color);
  v("attachment", attachment);
}

}  // namespace engine
