#pragma once

#include <string>

#include "core/lifecycle/ZorvoBehaviour.h"

namespace Zorvo {

/// The push service's tags: a scene component with nothing to do on this platform.
class PushNotificationsManager : public ZorvoBehaviour {
 public:
  /// A tag to add when the component starts; nothing reads it.
  std::string addTagOnStart;

  /// Tags the player at the push service (nothing on this platform).
  static void AddTag(const std::string& tag) { (void)tag; }
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
