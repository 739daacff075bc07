#pragma once

#include <string>
#include <utility>

#include "core/messages/Message.h"

namespace Zorvo {

/// Base of the tutorial messages: each carries the id of its tutorial.
class TutorialMessageBase : public Message {
 public:
  const std::string& TutorialId() const { return tutorialId; }

 protected:
  explicit TutorialMessageBase(std::string id) : tutorialId(std::move(id)) {}
  std::string tutorialId;
};

}  // namespace Zorvo
