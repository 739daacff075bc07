#pragma once

#include <string>

#include "core/lifecycle/ZorvoAsset.h"
#include "engine/core/Event.h"

namespace Zorvo {

/// Turns the first unhandled exception of the process into an analytics error, an
/// on-screen message and an orderly shutdown. Subscribers of OnError show the text.
class ErrorReporter : public ZorvoAsset {
 public:
  /// Raised once, with the text to show, at the first unhandled exception.
  static engine::Event<const std::string&>& OnError();
  /// The exception text shortened for reports.
  static std::string TrimErrorMessage(const std::string& text);
};

}  // namespace Zorvo
