#pragma once

#include <string>

namespace Zorvo {

/// A model that gives texts by index (a localised text asset, a play model).
class ITextModel {
 public:
  virtual ~ITextModel() = default;
  /// The text at `index`.
  virtual std::string GetText(int index) = 0;
};

}  // namespace Zorvo
