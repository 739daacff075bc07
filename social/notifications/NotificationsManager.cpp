/*
 * Holds the scheduling call, whose body is empty, and the emoji decoding, which is static and so
 * needs no instance of the manager.
 */
#include "social/notifications/NotificationsManager.h"

#include <charconv>
#include <cstdint>

#include "base/text/Regex.h"
#include "base/text/TextEncoding.h"
#include "engine/data/TypeRegistry.h"

namespace Zorvo {

void NotificationsManager::ScheduleNotificationInSeconds(int, int, const std::string&, const std::string&,
                                                         const std::string&, bool, bool) {}

std::string NotificationsManager::ParseEmojis(std::string_view textWithEmojis) {
  // Compiled once per process: the pattern is fixed and the compiled form read-only.
  static const Regex escape(R"(\\U([a-zA-Z0-9]{8}))");
  return escape.Replace(textWithEmojis, [](const Regex::Match& match) {
    const std::string_view digits = match.value.substr(2);
    uint32_t codePoint = 0;
    // The pattern admits letters beyond F, so the parse may stop early and end has to be checked.
    // Eight hexadecimal digits always fit in uint32_t: "\U0001F600" yields 0x1F600, which becomes
    // four bytes of UTF-8.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), codePoint, 16);
    // Surrogates are excluded because they are not characters and have no valid UTF-8 form.
    const bool isScalar = codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
    if (error != std::errc() || end != digits.data() + digits.size() || !isScalar) return std::string(match.value);
    std::string character;
    TextEncoding::AppendUtf8(character, static_cast<char32_t>(codePoint));
    return character;
  });
}

ENGINE_REGISTER_TYPE(NotificationsManager, "Zorvo.NotificationsManager");

}  // namespace Zorvo
