// The settings reader: any text as the data folder's settings.json loads or fails with a
// SettingsError, a failure keeps what was loaded, and every value loaded is of its form.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/AppSettings.h"
#include "tests/fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  engine::World& world = fuzzing::World();
  const std::filesystem::path resources = BRIMLOW_SOURCE_RESOURCES;
  engine::AppSettings::Load(resources, world.dataFolder() / "none");
  const std::string before = engine::AppSettings::Get("analytics.url");
  const std::filesystem::path folder = world.dataFolder() / "fuzz";
  std::filesystem::create_directories(folder);
  const std::string text(fuzzing::Text(data, size));
  // Written plainly: the engine's writes wait for the disk, which is not needed here.
  std::ofstream(folder / "settings.json", std::ios::binary | std::ios::trunc) << text;
  try {
    engine::AppSettings::Load(resources, folder);
  } catch (const engine::SettingsError&) {
    if (engine::AppSettings::Get("analytics.url") != before) std::abort();
    return 0;
  }
  for (const char* name : {"remote_config.base_url", "analytics.url", "ads.application_key"}) {
    const std::string value = engine::AppSettings::Get(name);
    // Every value read was checked against its form.
    engine::AppSettings::Check(name, value, "the fuzz input");
  }
  return 0;
}
