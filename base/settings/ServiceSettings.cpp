#include "base/settings/ServiceSettings.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/core/PerWorld.h"
#include "engine/io/AppSettings.h"

namespace Zorvo {
namespace {

std::set<std::string, std::less<>>& Noted() {
  static engine::PerWorld<std::set<std::string, std::less<>>> noted;
  return *noted;
}

}  // namespace

std::string ServiceSettings::Get(std::string_view name) {
  // Resource folders of tests and tools may not list the service settings at all.
  return engine::AppSettings::IsKnown(name) ? engine::AppSettings::Get(name) : std::string();
}

void ServiceSettings::NoteOffline(std::string_view name, std::string_view why) {
  if (!Noted().emplace(name).second) return;
  engine::Log::Info("setting \"" + std::string(name) + "\" " + std::string(why));
}

}  // namespace Zorvo
