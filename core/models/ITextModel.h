#pragma once

#include <string>

#include "core/models/IModel.h"

namespace Zorvo {

/// A model that offers texts by index (models with one text ignore the index).
class ITextModel : public virtual IModel {
 public:
  /// The text at `index`.
  virtual std::string GetText(int index) = 0;
};

}  // namespace Zorvo
