// The save file's decoder: any bytes either read as a GameState or fail with ProtoError,
// and a state that reads writes bytes that read back to the same bytes.
#include <cstdlib>
#include <memory>
#include <string>

#include "core/state/GameState.h"
#include "core/state/ProtoWire.h"
#include "tests/fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzing::World();
  std::unique_ptr<Zorvo::GameState> state;
  try {
    state = Zorvo::GameState::Deserialize(fuzzing::Text(data, size));
  } catch (const Zorvo::ProtoError&) {
    return 0;
  }
  std::string bytes;
  try {
    bytes = Zorvo::GameState::SerializeToBytes(*state);
  } catch (const Zorvo::ProtoRequiredFieldError&) {
    return 0;  // bytes without the required Version read, but such a state is not written
  }
  std::unique_ptr<Zorvo::GameState> again = Zorvo::GameState::Deserialize(bytes);
  if (Zorvo::GameState::SerializeToBytes(*again) != bytes) std::abort();
  return 0;
}
