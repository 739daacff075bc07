#pragma once

#include <map>
#include <memory>
#include <string>

namespace Zorvo {

/// The string parameters a menu or popup is shown with ("text", "dismissible" = "True").
using MenuParameters = std::map<std::string, std::string>;
/// A parameter map as the UI passes it on: shared, not copied, so the scripts of a menu
/// see (and may add to) one map; null means "no parameters", which is not an empty map.
using MenuParametersRef = std::shared_ptr<MenuParameters>;

/// A new shared map holding `values`.
inline MenuParametersRef MakeMenuParameters(MenuParameters values = {}) {
  return std::make_shared<MenuParameters>(std::move(values));
}

/// The value under `key`, or `defaultValue` when the map is null or has no such key.
inline std::string MenuParameter(const MenuParameters* parameters, const std::string& key,
                                 const std::string& defaultValue = {}) {
  if (!parameters) return defaultValue;
  auto it = parameters->find(key);
  return it == parameters->end() ? defaultValue : it->second;
}

}  // namespace Zorvo
