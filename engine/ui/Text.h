#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

/// A text shown on the UI canvas.
class Text : public Component {
 public:
  std::string text;
  void Fields(FieldVisitor& v) override;
};

}  // namespace engine
