#pragma once

namespace Zorvo {

/// The game's hook for the platform's in-app review request; no platform review service
/// stands behind it, so the request does nothing.
class NativeReviewRequest {
 public:
  /// Asks the platform for its review dialog.
  static void RequestReview() {}
};

}  // namespace Zorvo
