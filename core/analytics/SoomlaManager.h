#pragma once

#include <string>
#include <vector>

#include "core/lifecycle/ComponentSingleton.h"

namespace Zorvo {

/// The player-tagging facade. No tagging service is attached in this build, so every
/// operation does nothing.
class SoomlaManager : public ComponentSingleton<SoomlaManager> {
 public:
  /// Tags the player; nothing without a tagging service.
  void AddTag(const std::string&) {}
  /// Tags the player with each tag; nothing without a tagging service.
  void AddTags(const std::vector<std::string>&) {}
  /// Removes a tag; nothing without a tagging service.
  void RemoveTag(const std::string&) {}
};

}  // namespace Zorvo
