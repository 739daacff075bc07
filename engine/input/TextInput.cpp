#include "engine/input/TextInput.h"

#include "engine/core/StaticReset.h"

namespace engine {
namespace {

std::vector<TextInput::Entry>& Pending() {
  static std::vector<TextInput::Entry> pending;
  return pending;
}

ENGINE_STATIC_RESET([] { TextInput::Reset(); });

}  // namespace

void TextInput::Type(std::string utf8) { Pending().push_back({false, std::move(utf8)}); }
void TextInput::Submit() { Pending().push_back({true, {}}); }

bool TextInput::HasPending() { return !Pending().empty(); }

void TextInput::TakePending(std::vector<Entry>& out) {
  out.clear();
  out.swap(Pending());
}

void TextInput::Reset() { Pending().clear(); }

}  // namespace engine
