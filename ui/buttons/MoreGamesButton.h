#pragma once

#include <string>

#include "base/settings/ServiceSettings.h"

namespace Zorvo {

/// The cross-promotion control's link. Only the link is in use in this build: the link
/// to the maker's store page, from the setting "more_games.url" (empty: no link).
class MoreGamesButton {
 public:
  /// The maker's store page.
  static std::string URL() { return ServiceSettings::Get("more_games.url"); }
};

}  // namespace Zorvo
