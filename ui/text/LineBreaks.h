#pragma once

#include <string>

namespace Zorvo {

/// The text with every two-character backslash-n (as layouts and parameters write a line
/// break) turned into a line break.
inline std::string WithLineBreaks(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      result += '\n';
      ++i;
    } else {
      result += text[i];
    }
  }
  return result;
}

}  // namespace Zorvo
