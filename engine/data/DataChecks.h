#pragma once

#include <set>
#include <string>
#include <string_view>

#include "engine/data/Fields.h"

namespace engine {

/// Fails at the field `field` of the record the reader stands on (an asset's OnLoaded
/// check walks its own lists with FieldScope, so the message names file and field path).
[[noreturn]] inline void FailAt(DataReader& reader, std::string_view field, const std::string& message) {
  FieldScope scope(reader, field);
  reader.Fail(message);
}

/// Checks that the "name" fields of one list are present and unique; `what` names the
/// kind of item in the messages ("state", "bone").
class UniqueNames {
 public:
  explicit UniqueNames(std::string what) : what_(std::move(what)) {}
  /// Fails at "name" when `name` is empty or was seen before in this list.
  void Check(DataReader& reader, const std::string& name) {
    if (name.empty()) FailAt(reader, "name", "a " + what_ + " needs a name that is not empty");
    if (!seen_.insert(name).second) FailAt(reader, "name", "a second " + what_ + " named \"" + name + "\"");
  }

 private:
  std::string what_;
  std::set<std::string, std::less<>> seen_;
};

}  // namespace engine
