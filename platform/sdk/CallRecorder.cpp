/*
 * Counts recorded calls by the start of their text; an empty prefix matches every call.
 */
#include "platform/sdk/CallRecorder.h"

namespace platform {

std::size_t CallRecorder::CountCalls(std::string_view prefix) const {
  std::size_t n = 0;
  for (const auto& call : calls_)
    if (std::string_view(call).starts_with(prefix)) ++n;
  return n;
}

}  // namespace platform
