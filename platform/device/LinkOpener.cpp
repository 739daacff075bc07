/*
 * Gives access to the link opener in use through an SdkSlot and, independently of that slot,
 * checks whether a text is an acceptable web address.
 */
#include "platform/device/LinkOpener.h"

#include "platform/device/SimulatedLinkOpener.h"
#include "platform/sdk/SdkSlot.h"

namespace platform {
namespace {

using Slot = detail::SdkSlot<ILinkOpener, SimulatedLinkOpener>;
}  // namespace

ILinkOpener& LinkOpener::Current() { return Slot::Current(); }

void LinkOpener::Install(std::unique_ptr<ILinkOpener> implementation) {
  Slot::Install(std::move(implementation), "link opener");
}

SimulatedLinkOpener& LinkOpener::Simulated() { return Slot::Simulated("link opener"); }

bool LinkOpener::IsWebAddress(const std::string& url) {
  std::size_t rest = 0;
  if (url.starts_with("https://"))
    rest = 8;
  else if (url.starts_with("http://"))
    rest = 7;
  else
    return false;
  if (url.size() == rest || url[rest] == '/') return false;
  // Read as unsigned, bytes from 0x80 up, as in UTF-8, cannot turn negative and count as blanks.
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

}  // namespace platform
