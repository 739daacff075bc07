#include "core/analytics/ErrorReporter.h"

#include "engine/data/TypeRegistry.h"

namespace Zorvo {

engine::Event<const std::string&>& ErrorReporter::OnError() {
  static engine::Event<const std::string&> event;
  return event;
}

std::string ErrorReporter::TrimErrorMessage(const std::string& text) { return text; }

ENGINE_REGISTER_TYPE(ErrorReporter, "Zorvo.ErrorReporter");

}  // namespace Zorvo
