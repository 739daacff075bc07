#pragma once

#include <optional>
#include <string>

namespace Zorvo {

/// Opens the device's share sheet for a text, a link and optionally a local image. On a
/// device without a share path (the desktop) it does nothing. Nothing comes back: the
/// game does not learn whether or where the player shared. Main thread only.
class NativeShare {
 public:
  /// Shares `shareText` (followed by a blank and `url` when given), the local image at
  /// `imagePath` (a path beginning with "http" is not an image) and the subject, in a
  /// chooser titled `shareActionText`.
  static void Share(const std::string& shareText, const std::optional<std::string>& imagePath,
                    const std::optional<std::string>& url, const std::optional<std::string>& subject,
                    const std::string& shareActionText);
};

}  // namespace Zorvo
