#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/lifecycle/AssetSingleton.h"
#include "core/messages/IMessageGenerator.h"
#include "engine/core/Event.h"

namespace Zorvo {

/// The adapter for a game backend. No backend is attached in this build: nobody is
/// logged in, every operation does nothing and OnLoggedInEvent is never raised.
class PlayFabController : public AssetSingleton<PlayFabController> {
 public:
  /// Raised with the log-in's success; never raised here, so subscribers only leave it.
  static engine::Event<bool>& OnLoggedInEvent();

  /// The backend's user id as last set; empty until then.
  const std::string& UserId() const { return userId_; }
  void SetUserId(std::string id) { userId_ = std::move(id); }
  /// Always false.
  bool IsLoggedIn() const { return false; }

  // Each of these does nothing: there is no backend to talk to.
  void Login() {}
  void SavePlayerData(const std::map<std::string, std::string>&, const std::vector<std::string>&) {}
  void GetPlayerData() {}
  void SavePlayerPublisherData(const std::map<std::string, std::string>&) {}
  void GetPlayerPublisherData() {}
  void GetTitleData() {}
  void SetDisplayName(const std::string&) {}
  void GetPlayerStatistics() {}
  void SetPlayerStatistics(const std::map<std::string, int>&) {}

 private:
  std::string userId_;
};

/// The player logged in to the game backend; handled by the purchase service, sent by
/// nobody in this build.
class LoggedInToPlayFabMessage final : public SharedInstanceMessage<LoggedInToPlayFabMessage> {};

class LoggedInToPlayFabMessageGenerator final : public MessageGeneratorNoParameters<LoggedInToPlayFabMessage> {};

}  // namespace Zorvo
