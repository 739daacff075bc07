/*
 * Reads typed values out of a string map that is shared with whoever passed it in. The getters all
 * go through NonEmpty, so a missing attribute and an empty one both give null. Text that is no
 * number gives null too, while an integer out of range throws.
 */
#include "core/config/CSVConfig.h"

#include <limits>

#include "base/collections/CollectionErrors.h"
#include "base/text/InvariantNumbers.h"

namespace Zorvo {

CSVConfig::CSVConfig(std::shared_ptr<Map> map) : config(std::move(map)) {
  if (!config) throw ArgumentNullError("CSVConfig needs a map, not null");
}

void CSVConfig::SetValue(std::string_view attribute, std::string value) {
  (*config)[std::string(attribute)] = std::move(value);
}

// True for an attribute with an empty value too, for which the getters give null.
bool CSVConfig::ContainsKey(std::string_view key) const { return config->count(std::string(key)) > 0; }

// The pointer leads into the map and holds only until that entry is changed or erased.
const std::string* CSVConfig::NonEmpty(std::string_view attribute) const {
  auto it = config->find(std::string(attribute));
  return it == config->end() || it->second.empty() ? nullptr : &it->second;
}

std::optional<std::string> CSVConfig::GetStringOrNull(std::string_view attribute) const {
  const std::string* text = NonEmpty(attribute);
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

std::optional<int32_t> CSVConfig::GetIntOrNull(std::string_view attribute) const {
  const std::string* text = NonEmpty(attribute);
  if (!text) return std::nullopt;
  InvariantNumbers::IntegerText number = InvariantNumbers::ParseInteger(*text, NumberStyles::AllowThousands);
  if (number.status == InvariantNumbers::Status::Invalid) return std::nullopt;
  // The magnitude carries no sign, so 2147483647 is the largest value let through and 2147483648
  // throws.
  if (number.status == InvariantNumbers::Status::Overflow ||
      number.magnitude > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
    throw OverflowError("CSV attribute \"" + std::string(attribute) + "\": " + *text +
                        " is outside the 32-bit integer range");
  return static_cast<int32_t>(number.magnitude);
}

std::optional<float> CSVConfig::GetFloatOrNull(std::string_view attribute) const {
  const std::string* text = NonEmpty(attribute);
  if (!text) return std::nullopt;
  // NonEmpty rules out empty text, so back() is valid. "15%" is parsed as 15 and gives 0.15.
  if (text->back() == '%') {
    auto percent = InvariantNumbers::ParseFloat(std::string_view(*text).substr(0, text->size() - 1),
                                                NumberStyles::FloatWithThousands);
    return percent ? std::optional<float>(*percent / 100) : std::nullopt;
  }
  return InvariantNumbers::ParseFloat(*text, NumberStyles::FloatWithThousands);
}

std::optional<bool> CSVConfig::GetBoolOrNull(std::string_view attribute) const {
  const std::string* text = NonEmpty(attribute);
  return text ? InvariantNumbers::ParseBool(*text) : std::nullopt;
}

}  // namespace Zorvo
