#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/lifecycle/ScreenConfig.h"
#include "tests/support/LocalHttpServer.h"

namespace testing_support {

/// The maker's servers in one, on 127.0.0.1: the remote configuration document of this
/// build's version at `configPath`, counted as it is asked for, and the analytics endpoint
/// "/events", which keeps every body posted to it.
class MakersServer {
 public:
  explicit MakersServer(std::string document) : document_(std::move(document)) {
    configPath = "/com.zorvo.brimlow." + Zorvo::CurrentBundleVersion::version + ".json";
    http.server.Get(configPath, [this](const httplib::Request&, httplib::Response& r) {
      ++configRequests;
      r.set_content(document_, "application/json");
    });
    http.server.Post("/events", [this](const httplib::Request& request, httplib::Response& r) {
      std::lock_guard lock(mutex_);
      bodies_.push_back(request.body);
      r.set_content("{}", "application/json");
    });
    base = http.Start();
  }
  /// The analytics bodies posted so far, oldest first.
  std::vector<std::string> bodies() {
    std::lock_guard lock(mutex_);
    return bodies_;
  }

  LocalHttpServer http;
  std::string base;
  std::string configPath;
  std::atomic<int> configRequests{0};

 private:
  std::string document_;
  std::mutex mutex_;
  std::vector<std::string> bodies_;
};

}  // namespace testing_support
