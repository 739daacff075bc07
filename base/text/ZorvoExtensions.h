#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Fields.h"
#include "engine/web/Web.h"

namespace engine {
class WebRequest;
}

namespace Zorvo {

/// The framework's text functions (capping analytics texts, cutting texts at markers)
/// and two dictionary helpers. Lengths and positions count UTF-16 code units, as the
/// analytics and report texts are measured; the texts themselves are UTF-8.
class ZorvoExtensions {
 public:
  /// `s` itself when it has at most `length` code units, else its longest prefix of at
  /// most `length` units that does not split a character. ArgumentError for a negative length.
  static std::string Clamp(std::string_view s, int length);
  /// The characters of `s` in reverse order (a character outside the basic plane stays whole).
  static std::string Reverse(std::string_view s);
  /// The text from the first `fromText` + `fromTextOffset` up to, not including, the
  /// first `toText` at or after that start + `toTextOffset`. ArgumentError for a missing
  /// marker, IndexOutOfRangeError when the offsets leave the text.
  static std::string Substring(std::string_view s, std::string_view fromText, std::string_view toText,
                               int fromTextOffset, int toTextOffset);
  /// From the beginning up to, not including, the first `toText` + `toTextOffset`.
  static std::string StartString(std::string_view s, std::string_view toText, int toTextOffset);
  /// From the first `fromText` + `fromTextOffset` to the end.
  static std::string EndString(std::string_view s, std::string_view fromText, int fromTextOffset);

  // ---- web replies ----

  /// Whether a finished reply counts as a success: a status line holding a code from 200
  /// to 299 between blanks; without a status line, a JSON object body whose "status" (or,
  /// without that key, "message") reads "ok" in any letter case. Never throws.
  static bool IsOk(const engine::WebRequest& reply);
  /// The reply's status line: the first value under "NULL", "null", "STATUS", "status".
  static std::optional<std::string> GetResponseHeadersStatus(const engine::WebHeaders& headers);
  /// Whether the status line holds the code between two blanks; with `allowRange`, any
  /// number from code to code + 99 between two blanks.
  static bool CheckStatusResponseCode(std::string_view status, int code, bool allowRange);
  /// CheckStatusResponseCode on the reply's status line; false when it has no headers or
  /// no status line.
  static bool CheckHeadersResponseCode(const engine::WebRequest& reply, int code, bool allowRange);

  /// Copies every listed field of `source` (its Fields list) to the field of
  /// `destination` with the same name and the same type; other fields stay. Engine
  /// object references are copied as handles (a dead one copies as unset).
  template <class Source, class Destination>
  static void DuckCopyTo(Source& source, Destination& destination) {
    CopyFields([](void* s, engine::FieldVisitor& v) { static_cast<Source*>(s)->Fields(v); }, &source,
               [](void* d, engine::FieldVisitor& v) { static_cast<Destination*>(d)->Fields(v); }, &destination);
  }

  /// The collection stored under the key, a new empty one stored first when absent.
  /// The reference lives while the entry does.
  template <class TKey, class TCollection, template <class...> class Map, class... Rest>
  static TCollection& EnsureCollectionForKey(Map<TKey, TCollection, Rest...>& dict, const TKey& key) {
    return dict.try_emplace(key).first->second;
  }
  /// The list stored under the key, a new empty one stored first when absent.
  template <class TKey, class TItem, template <class...> class Map, class... Rest>
  static std::vector<TItem>& EnsureListForKey(Map<TKey, std::vector<TItem>, Rest...>& dict, const TKey& key) {
    return EnsureCollectionForKey(dict, key);
  }

 private:
  using VisitFields = void (*)(void*, engine::FieldVisitor&);
  static void CopyFields(VisitFields visitSource, void* source, VisitFields visitDestination, void* destination);
};

}  // namespace Zorvo
