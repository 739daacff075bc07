#pragma once

#include <string>
#include <vector>

#include "core/config/ConfigurableParam.h"
#include "engine/ui/Text.h"
#include "ui/draw/DrawableBase.h"

namespace Zorvo {

class TextComponent;

namespace detail {
/// Writes through the TextComponent when there is one, else straight to the plain text.
void WriteText(const engine::Ref<TextComponent>& textComponent, const engine::Ref<engine::Text>& text,
               const std::string& value);
}  // namespace detail

/// Shows a random entry of `texts` each time it is drawn (nothing shown for an empty list).
class RandomText : public DrawableBase {
 public:
  std::vector<std::string> texts;

  /// The text to show: a uniformly chosen entry, or empty text for an empty list.
  virtual std::string GetText();
  /// Computes and writes the text now.
  void RefreshValue();

  void OnCreate() override;
  bool OnDraw() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  engine::Ref<TextComponent> textComponent;
  engine::Ref<engine::Text> text;
};

/// A text computed at each draw: `prefix` + GetText() + `suffix`.
class StaticText : public DrawableBase {
 public:
  std::string prefix;
  std::string suffix;

  /// The computed part of the text.
  virtual std::string GetText() = 0;
  /// Computes and writes the text now.
  void RefreshValue();

  void OnCreate() override;
  bool OnDraw() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  engine::Ref<engine::Text> text;
  engine::Ref<TextComponent> textComponent;
};

/// The application's version.
class VersionText : public StaticText {
 public:
  std::string GetText() override;
};

/// A configured whole number, with thousands separators when `isCommaDelimited`.
class ConfigurableIntStaticText : public StaticText {
 public:
  ConfigurableInt param;
  bool isCommaDelimited = false;

  std::string GetText() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// The player's short support code (GetUserCode).
class TestIdHashText : public StaticText {
 public:
  bool addUserId = true;
  bool addFbId = true;
  bool useLineBreaks = true;

  std::string GetText() override;
  /// The code: the A/B test's first and last characters and a folded hash of its id ("/"
  /// without a test), then the device and user ids and the social-network id as asked.
  static std::string GetUserCode(bool addUserId, bool addFbId, bool useLineBreaks);
  /// The platform-independent 32-bit hash of a text's UTF-16 units (up to a NUL).
  static int32_t StringHash(const std::string& text);
  /// The hash's absolute value (in 64 bits, so the smallest hash has one) folded by
  /// hundreds, at most five times: a / 100 + a % 100 while a is at least 100.
  static int64_t FoldedHash(int32_t hash);
  void Fields(engine::FieldVisitor& v) override;
};

/// A number written with `format` each time the component is enabled; subclasses supply it.
class StaticNumberText : public ZorvoBehaviour {
 public:
  /// A numeric pattern ("#,0", "0000"...); plain decimal when empty.
  std::string format;

  /// The number to show.
  virtual int GetValue() = 0;
  /// Computes and writes the text now.
  void RefreshValue();
  /// The number written by a numeric pattern: '0' digits are padded, '#' optional, a ','
  /// between digit places groups by thousands, other characters are kept.
  static std::string FormatNumber(int value, const std::string& format);

  void OnCreate() override;
  void OnEnable() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  engine::Ref<engine::Text> text;
  engine::Ref<TextComponent> textComponent;
};

}  // namespace Zorvo
