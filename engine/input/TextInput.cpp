/*
 * Holds typed text and submits in one queue per world, so their order is kept until TakePending
 * empties it.
 */
#include "engine/input/TextInput.h"

#include "engine/core/PerWorld.h"

namespace engine {
namespace {

std::vector<TextInput::Entry>& Pending() {
  static PerWorld<std::vector<TextInput::Entry>> pending;
  return *pending;
}

}  // namespace

void TextInput::Type(std::string utf8) { Pending().push_back({false, std::move(utf8)}); }
void TextInput::Submit() { Pending().push_back({true, {}}); }

bool TextInput::HasPending() { return !Pending().empty(); }

void TextInput::TakePending(std::vector<Entry>& out) {
  // Clearing first makes the swap leave an empty queue, whatever the caller's vector held.
  out.clear();
  out.swap(Pending());
}

void TextInput::Reset() { Pending().clear(); }

}  // namespace engine
