#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/collections/CollectionsExtensions.h"
#include "core/lifecycle/ScreenConfig.h"
#include "core/state/GameState.h"
#include "engine/io/Files.h"
#include "engine/json/Json.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/MakersServer.h"

namespace reliability {

namespace fs = std::filesystem;
using Ext = Zorvo::CollectionsExtensions;

inline constexpr const char* kKey = "reliability-key-of-30-chars-ok";

/// The maker's servers on 127.0.0.1: the configuration document (with a one-time message,
/// which the scripted player closes) and the analytics endpoint, which takes every record.
class Servers : public testing_support::MakersServer {
 public:
  explicit Servers(std::string document = R"({"message_id":1,"message":"Welcome back","params":{}})")
      : testing_support::MakersServer(std::move(document)) {}
};

/// A record's identity: its session and its counter in that session.
inline std::string IdentityOf(const engine::JsonObject& record) {
  const engine::Json* session = record.Find("sessionID");
  const engine::Json* counter = record.Find("t");
  const engine::Json* event = record.Find("event");
  return (session ? session->Dump() : "null") + "/" + (counter ? counter->Dump() : "-") + "/" +
         (event ? event->Dump() : "-");
}

/// The game started as its own process on a data folder; killed or waited for.
class Game {
 public:
  Game(const fs::path& data, std::vector<std::string> arguments) {
    std::vector<std::string> argv = {BRIMLOW_EXECUTABLE, "--headless", "--data-dir", data.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    pid_ = fork();
    if (pid_ == 0) {
      std::vector<char*> raw;
      for (std::string& a : argv) raw.push_back(a.data());
      raw.push_back(nullptr);
      const int null = ::open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      execv(raw[0], raw.data());
      _exit(127);
    }
  }
  ~Game() {
    if (pid_ > 0 && !waited_) Kill();
  }
  /// SIGKILL, then waits for the process.
  void Kill() {
    ::kill(pid_, SIGKILL);
    Wait();
  }
  /// Waits for the process; its exit status, or -1 when a signal ended it.
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    waited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  bool waited_ = false;
};

/// The settings that point the game at the servers.
inline std::vector<std::string> ServerSettings(const std::string& base) {
  return {"--set", "remote_config.base_url=" + base,    "--set", "analytics.url=" + base + "/events",
          "--set", "analytics.key=" + std::string(kKey)};
}

/// The records of the cache file, read as the game writes it; empty when absent.
inline std::vector<engine::JsonObject> CacheRecords(const fs::path& data) {
  std::vector<engine::JsonObject> records;
  auto text = engine::Files::TryReadAll(data / "event.s");
  if (!text) return records;
  Ext::List list = Ext::ArrayListFromJson(*text, Ext::READS_OWN_OUTPUT);
  if (!list) return records;
  for (const engine::Json& element : *list)
    if (element.is_object()) records.push_back(element.AsObject());
  return records;
}

/// The records journalled as queued ("+" lines whose checksum holds), without reading the
/// game's code: a line is "<8 hex digits> <body>".
inline std::vector<engine::JsonObject> JournalRecords(const fs::path& data) {
  std::vector<engine::JsonObject> records;
  auto text = engine::Files::TryReadAll(data / "event.j");
  if (!text) return records;
  std::size_t start = 0;
  while (start < text->size()) {
    std::size_t end = text->find('\n', start);
    if (end == std::string::npos) break;  // a torn last line was never complete
    const std::string line = text->substr(start, end - start);
    start = end + 1;
    if (line.size() < 11 || line[9] != '+') continue;
    const std::size_t space = line.find(' ', 10);
    if (space == std::string::npos) continue;
    try {
      engine::Json value = engine::Json::Parse(line.substr(space + 1), Ext::READS_OWN_OUTPUT);
      if (value.is_object()) records.push_back(value.AsObject());
    } catch (const std::exception&) {
      // A damaged line: the game drops it too.
    }
  }
  return records;
}

/// The save file, decoded; nothing when it is absent.
inline std::unique_ptr<Zorvo::GameState> SavedState(const fs::path& file) {
  if (!engine::Files::Exists(file)) return nullptr;
  return Zorvo::GameState::Deserialize(engine::Files::ReadAll(file));
}

}  // namespace reliability
