#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Zorvo {

/// Whole-file text reading and writing. Failures reach the caller as engine::FileError.
class FileUtils {
 public:
  /// The whole file as UTF-8 text: read as UTF-8 unless a byte-order mark says UTF-16 or
  /// UTF-32 (little or big endian); the mark is dropped and invalid sequences become U+FFFD.
  static std::string ReadAllText(const std::filesystem::path& path);
  /// Replaces the file with the text in UTF-8, without a byte-order mark.
  static void WriteAllText(const std::filesystem::path& path, std::string_view text);
  /// Whether a file is at the path.
  static bool IsFileExists(const std::filesystem::path& path);
  /// Bytes as text by their byte-order mark, as ReadAllText decodes a file.
  static std::string DecodeText(std::string_view bytes);
};

}  // namespace Zorvo
