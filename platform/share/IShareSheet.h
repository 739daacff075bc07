#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {

/// The operating system's share request as the game fills it: the action, the type of
/// what is shared and its extras (name, value) in the order they were put.
struct ShareIntent {
  /// The send action's name.
  static constexpr const char* ACTION_SEND = "android.intent.action.SEND";
  static constexpr const char* EXTRA_STREAM = "android.intent.extra.STREAM";
  static constexpr const char* EXTRA_TEXT = "android.intent.extra.TEXT";
  static constexpr const char* EXTRA_SUBJECT = "android.intent.extra.SUBJECT";

  std::string action;
  std::string type;
  std::vector<std::pair<std::string, std::string>> extras;

  /// The value of an extra, or empty when it was not put.
  std::string Extra(const std::string& name) const;
  /// Whether the extra was put.
  bool HasExtra(const std::string& name) const;
};

/// The device's share sheet: on a device that has one, a chooser of apps for a share
/// request, started from the app's current screen. Nothing comes back.
class IShareSheet {
 public:
  virtual ~IShareSheet() = default;

  /// Whether this device has a share path at all (the desktop has none).
  virtual bool HasSharePath() = 0;
  /// Opens the chooser for the intent under the title.
  virtual void StartChooser(const ShareIntent& intent, const std::string& chooserTitle) = 0;
};

}  // namespace platform
