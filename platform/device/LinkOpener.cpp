#include "platform/device/LinkOpener.h"

#include "engine/core/Log.h"
#include "platform/device/SimulatedLinkOpener.h"
#include "platform/sdk/SdkSlot.h"

namespace platform {
namespace {

using Slot = detail::SdkSlot<ILinkOpener, SimulatedLinkOpener>;

bool IsSchemeCharacter(char c, bool first) {
  const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  return letter || (!first && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
}

}  // namespace

ILinkOpener& LinkOpener::Current() { return Slot::Current(); }

void LinkOpener::Install(std::unique_ptr<ILinkOpener> implementation) {
  Slot::Install(std::move(implementation), "link opener");
}

SimulatedLinkOpener& LinkOpener::Simulated() { return Slot::Simulated("link opener"); }

std::optional<std::string> LinkOpener::SchemeOf(std::string_view url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  std::string scheme;
  for (std::size_t i = 0; i < colon; ++i) {
    const char c = url[i];
    if (!IsSchemeCharacter(c, i == 0)) return std::nullopt;
    scheme += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return scheme;
}

bool LinkOpener::Open(const std::string& url) {
  const std::optional<std::string> scheme = SchemeOf(url);
  if (!scheme) {
    engine::Log::Error("refused to open a link without a scheme (only http, https and mailto links are opened)");
    return false;
  }
  if (*scheme != "http" && *scheme != "https" && *scheme != "mailto") {
    engine::Log::Error("refused to open a link of scheme \"" + *scheme +
                       "\" (only http, https and mailto links are opened)");
    return false;
  }
  for (char c : url) {
    if (static_cast<unsigned char>(c) < 32 || c == 127) {
      engine::Log::Error("refused to open a " + *scheme + " link with a control character");
      return false;
    }
  }
  std::string error;
  if (Current().Open(url, error)) return true;
  engine::Log::Error("the system could not open a " + *scheme + " link: " + error);
  return false;
}

}  // namespace platform
