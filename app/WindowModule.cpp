/*
 * Finds the window module beside the running executable, loads it with dlopen and keeps the
 * entries it returns for later calls; a failed step sets `error` and returns null.
 */
#include "app/WindowModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace brimlow {

const WindowModuleEntries* WindowModule::Load(std::string& error) {
  // Loaded once per process: the module is never unloaded.
  static const WindowModuleEntries* entries = nullptr;
  // Stays null after a failure, so the next call tries the load again.
  if (entries) return entries;
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    error = "cannot find the program's folder: " + ec.message();
    return nullptr;
  }
  const std::filesystem::path file = program.parent_path() / "libbrimlow_window.so";
  // RTLD_NOW resolves the module's functions at once, so an unresolved one fails here with a
  // message and not in a later call.
  void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* reason = ::dlerror();
    error = "cannot load the window module " + file.string() + ": " + (reason ? reason : "unknown reason");
    return nullptr;
  }
  using EntriesFunction = const WindowModuleEntries* (*)();
  auto function = reinterpret_cast<EntriesFunction>(::dlsym(handle, kWindowModuleEntriesSymbol));
  if (!function) {
    error = "the window module " + file.string() + " has no " + kWindowModuleEntriesSymbol;
    return nullptr;
  }
  entries = function();
  return entries;
}

}  // namespace brimlow
