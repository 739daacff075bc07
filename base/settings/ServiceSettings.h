#pragma once

#include <string>
#include <string_view>

namespace Zorvo {

/// The settings of the services that talk to the maker's servers (hosts, ids, keys).
/// An empty value keeps its service offline; that is said once per run in the log,
/// naming the setting, never its value.
class ServiceSettings {
 public:
  /// The setting's value; empty when it is empty or unknown to the loaded defaults.
  static std::string Get(std::string_view name);
  /// Logs once per run and setting: "setting \"<name>\" " followed by `why` (what is
  /// wrong and what stays offline). Never shows the value.
  static void NoteOffline(std::string_view name, std::string_view why);
};

}  // namespace Zorvo
