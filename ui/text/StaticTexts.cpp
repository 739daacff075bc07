/*
 * Fills text elements with random, fixed, configured or computed strings. The drawable texts look
 * up their output component in OnCreate, and each accepted draw calls RefreshValue, which asks
 * GetText for the string and hands it to WriteText. StaticText puts its prefix and suffix around
 * whatever its subclass returns, so a subclass supplies only the middle part. StaticNumberText
 * instead formats its number each time it is enabled.
 */
#include "ui/text/StaticTexts.h"

#include <cstdlib>

#include "base/random/RandomUtils.h"
#include "base/text/TextEncoding.h"
#include "base/text/ZorvoExtensions.h"
#include "core/lifecycle/ScreenConfig.h"
#include "core/state/GameState.h"
#include "engine/data/TypeRegistry.h"
#include "services/scene/Utilities.h"
#include "social/facebook/FacebookController.h"
#include "ui/text/LineBreaks.h"
#include "ui/text/TextComponent.h"

namespace Zorvo {

namespace detail {

// The facade wins when both are given. With neither, the value is dropped silently, so an object
// without a text component is no error.
void WriteText(const engine::Ref<TextComponent>& textComponent, const engine::Ref<engine::Text>& text,
               const std::string& value) {
  if (textComponent)
    textComponent->SetText(value);
  else if (text)
    text->text = value;  // no right-to-left conversion without the facade
}

}  // namespace detail

// ---- RandomText ----

void RandomText::OnCreate() {
  DrawableBase::OnCreate();
  // Converted in place once, so the draws that follow can use the entries as they are.
  for (std::string& entry : texts) entry = WithLineBreaks(entry);
  textComponent = GetComponent<TextComponent>();
  if (!textComponent) text = GetComponent<engine::Text>();
}

std::string RandomText::GetText() {
  if (texts.empty()) return std::string();  // nothing to choose from: an empty text
  return RandomUtils::ChooseRandom(texts, 0);
}

void RandomText::RefreshValue() { detail::WriteText(textComponent, text, GetText()); }

bool RandomText::OnDraw() {
  if (!DrawableBase::OnDraw()) return false;
  // Each accepted draw chooses again, so the text can change from one draw to the next.
  RefreshValue();
  return true;
}

void RandomText::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("texts", texts);
}

// ---- StaticText ----

void StaticText::OnCreate() {
  DrawableBase::OnCreate();
  prefix = WithLineBreaks(prefix);
  suffix = WithLineBreaks(suffix);
  textComponent = GetComponent<TextComponent>();
  if (!textComponent) text = GetComponent<engine::Text>();
}

void StaticText::RefreshValue() { detail::WriteText(textComponent, text, prefix + GetText() + suffix); }

bool StaticText::OnDraw() {
  if (!DrawableBase::OnDraw()) return false;
  RefreshValue();
  return true;
}

void StaticText::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("prefix", prefix);
  v("suffix", suffix);
}

std::string VersionText::GetText() { return CurrentBundleVersion::version; }

std::string ConfigurableIntStaticText::GetText() {
  const int value = param.Value();
  return isCommaDelimited ? Utilities::ToCommaDelimitedString(value) : std::to_string(value);
}

void ConfigurableIntStaticText::Fields(engine::FieldVisitor& v) {
  StaticText::Fields(v);
  v("param", param);
  v("isCommaDelimited", isCommaDelimited);
}

// ---- TestIdHashText ----

int32_t TestIdHashText::StringHash(const std::string& text) {
  // Even and odd UTF-16 units feed two separate hashes, which are joined at the end; a zero unit
  // ends the input. The arithmetic is unsigned because it is meant to wrap at 32 bits, which
  // signed overflow may not do. For "A" (65), h1 becomes (5381 * 33) ^ 65 = 177636 and h2 stays
  // 5381.
  uint32_t h1 = 5381, h2 = 5381;
  const std::u16string units = TextEncoding::ToUtf16(text);
  for (std::size_t i = 0; i < units.size() && units[i] != 0; ++i) {
    if (i % 2 == 0)
      h1 = (h1 * 33u) ^ units[i];
    else
      h2 = (h2 * 33u) ^ units[i];
  }
  return static_cast<int32_t>(h1 + h2 * 1566083941u);
}

int64_t TestIdHashText::FoldedHash(int32_t hash) {
  // The absolute value in 64 bits: the smallest hash has no 32-bit opposite.
  int64_t folded = std::llabs(static_cast<int64_t>(hash));
  // Adds the last two digits to the rest until fewer than three digits remain. Five rounds are
  // enough for every 32-bit hash; the largest absolute value needs them all: 2147483648, 21474884,
  // 214832, 2180, 101, 2.
  for (int i = 0; i < 5 && folded >= 100; ++i) folded = folded / 100 + folded % 100;
  return folded;
}

std::string TestIdHashText::GetUserCode(bool addUserId, bool addFbId, bool useLineBreaks) {
  const GameState& state = GameState::Instance();
  const std::string testId = state.TestId.value_or(std::string());
  std::string code;
  if (testId.empty()) {
    // Marks a missing test id, so the code is not empty even when no other part is added.
    code = "/";
  } else {
    const int64_t folded = FoldedHash(StringHash(testId));
    const std::u16string units = TextEncoding::ToUtf16(testId);
    // The first and last UTF-16 units frame the id, followed by its folded hash: "abc" with a
    // folded hash of 7 gives "ac7". An id of one unit shows it twice.
    code = TextEncoding::ToUtf8(units.substr(0, 1)) + TextEncoding::ToUtf8(units.substr(units.size() - 1)) +
           std::to_string(folded);
  }
  if (addUserId) {
    // The U marker is written even when both ids are empty.
    code += useLineBreaks ? "\nU" : " U";
    const std::string udid = state.Udid.value_or(std::string());
    if (!udid.empty()) code += ZorvoExtensions::Clamp(udid, 4);
    const std::u16string userId = TextEncoding::ToUtf16(state.UserId.value_or(std::string()));
    // Keeps the last four units of the user id, so "12345678" adds "-5678". The minimum stops the
    // start index from wrapping below 0 for a shorter id, which is then shown whole.
    if (!userId.empty())
      code += "-" + TextEncoding::ToUtf8(userId.substr(userId.size() - std::min<std::size_t>(4, userId.size())));
  }
  if (addFbId && FacebookController::IsLoggedIn())
    code += (useLineBreaks ? "\nF" : " F") + FacebookController::UserId();
  return code;
}

std::string TestIdHashText::GetText() { return GetUserCode(addUserId, addFbId, useLineBreaks); }

void TestIdHashText::Fields(engine::FieldVisitor& v) {
  StaticText::Fields(v);
  v("addUserId", addUserId);
  v("addFbId", addFbId);
  v("useLineBreaks", useLineBreaks);
}

// ---- StaticNumberText ----

std::string StaticNumberText::FormatNumber(int value, const std::string& format) {
  if (format.empty()) return std::to_string(value);
  const std::size_t first = format.find_first_of("0#");
  // A format without a 0 or # has no place for the number and is returned as it stands.
  if (first == std::string::npos) return format;
  const std::size_t last = format.find_last_of("0#");
  const std::string core = format.substr(first, last - first + 1);
  // Each 0 in the number part asks for one digit at least, so "0000" shows 42 as "0042".
  const std::size_t zeros = static_cast<std::size_t>(std::count(core.begin(), core.end(), '0'));
  std::string digits = std::to_string(std::llabs(static_cast<int64_t>(value)));
  // With only # placeholders a value of 0 shows no digit at all.
  if (digits == "0" && zeros == 0) digits.clear();
  if (digits.size() < zeros) digits.insert(0, zeros - digits.size(), '0');
  // Grouping comes after the zero padding, so "0,000" shows 42 as "0,042". Working from the right
  // keeps the positions still to be visited valid after each insertion.
  if (core.find(',') != std::string::npos)
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
      digits.insert(static_cast<std::size_t>(at), ",");
  // The minus goes before the leading literal text: "$#,##0 pts" shows -1234567 as "-$1,234,567
  // pts".
  return (value < 0 ? "-" : "") + format.substr(0, first) + digits + format.substr(last + 1);
}

void StaticNumberText::OnCreate() {
  textComponent = GetComponent<TextComponent>();
  if (!textComponent) text = GetComponent<engine::Text>();
}

void StaticNumberText::RefreshValue() { detail::WriteText(textComponent, text, FormatNumber(GetValue(), format)); }

// OnCreate must have found the text component by now, or the number has nowhere to go. A value
// that changes while enabled shows only after another RefreshValue.
void StaticNumberText::OnEnable() { RefreshValue(); }

void StaticNumberText::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("format", format);
}

ENGINE_REGISTER_TYPE(RandomText, "Zorvo.RandomText");
ENGINE_REGISTER_TYPE(StaticText, "Zorvo.StaticText");
ENGINE_REGISTER_TYPE(VersionText, "Zorvo.VersionText");
ENGINE_REGISTER_TYPE(ConfigurableIntStaticText, "Zorvo.ConfigurableIntStaticText");
ENGINE_REGISTER_TYPE(TestIdHashText, "Zorvo.TestIdHashText");
ENGINE_REGISTER_TYPE(StaticNumberText, "Zorvo.StaticNumberText");

}  // namespace Zorvo
