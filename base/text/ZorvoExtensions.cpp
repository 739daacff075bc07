/*
 * Cuts texts at markers, copies same-named fields between objects, and judges web replies. The
 * marker functions share one path: convert to UTF-16, find the marker, apply the offset, cut, and
 * convert back. Field copying first lists the source's fields, then visits the destination and
 * fills each field that has a partner. A reply is judged by its status line when it has one, and
 * by its JSON body otherwise.
 */
#include "base/text/ZorvoExtensions.h"

#include "base/collections/CollectionErrors.h"
#include "base/collections/CollectionsExtensions.h"
#include "base/text/InvariantNumbers.h"
#include "base/text/TextEncoding.h"
#include "engine/core/Object.h"
#include "engine/web/Web.h"

namespace Zorvo {
namespace {

/// The position of `marker` at or after `start` (UTF-16 units, compared unit by unit);
/// ArgumentError naming the marker when it is absent.
std::size_t Find(const std::u16string& s, const std::u16string& marker, std::size_t start, std::string_view name) {
  // Tested apart from the search, which would report a start past the end as a missing marker. A
  // start equal to the length is allowed.
  if (start > s.size())
    throw IndexOutOfRangeError("The search start " + std::to_string(start) + " lies past the text's length " +
                               std::to_string(s.size()));
  std::size_t at = s.find(marker, start);
  if (at == std::u16string::npos) throw ArgumentError("The marker \"" + std::string(name) + "\" is not in the text");
  return at;
}

/// Applies an offset to a position; IndexOutOfRangeError when the result leaves [0, length].
std::size_t Offset(std::size_t position, int offset, std::size_t length) {
  // Signed 64-bit arithmetic keeps a negative offset from wrapping: position 2 with offset -3
  // gives -1 and throws. A result equal to the length is valid and marks the end of the text.
  long long at = static_cast<long long>(position) + offset;
  if (at < 0 || at > static_cast<long long>(length))
    throw IndexOutOfRangeError("The position " + std::to_string(at) + " lies outside the text of length " +
                               std::to_string(length));
  return static_cast<std::size_t>(at);
}

std::string Cut(const std::u16string& s, std::size_t start, std::size_t end) {
  // A negative end offset can put the end before the start. Unchecked, the unsigned difference
  // would wrap and the cut would run to the end of the text.
  if (end < start)
    throw IndexOutOfRangeError("The end " + std::to_string(end) + " lies before the start " + std::to_string(start));
  return TextEncoding::ToUtf8(std::u16string_view(s).substr(start, end - start));
}

// Copies one object's listed fields to another's through the fields' own codecs, with
// engine references carried as live handles.
struct FieldSlot {
  std::string name;
  // Borrowed from the visited object, which must outlive the slot.
  void* field;
  const engine::FieldType* type;
};

class SlotCollector final : public engine::FieldVisitor {
 public:
  std::vector<FieldSlot> slots;
  void Visit(std::string_view name, void* field, const engine::FieldType& type) override {
    slots.push_back({std::string(name), field, &type});
  }
};

class HandleWriter final : public engine::DataWriter {
 public:
  engine::Json WriteReference(uint32_t slot, uint32_t generation) override {
    // An object that is no longer found is written as JSON null instead of a handle.
    if (!engine::detail::ObjectTable::Find(slot, generation)) return engine::Json();
    engine::JsonObject handle;
    handle.Set("slot", static_cast<int64_t>(slot));
    handle.Set("generation", static_cast<int64_t>(generation));
    return engine::Json(std::move(handle));
  }
};

class HandleReader final : public engine::DataReader {
 public:
  HandleReader() : engine::DataReader("DuckCopyTo") {}
  void ReadReference(const engine::Json& spec, const engine::ReferenceTarget& target) override {
    const engine::JsonObject& handle = spec.AsObject();
    engine::Object* object = engine::detail::ObjectTable::Find(
        static_cast<uint32_t>(handle.At("slot").AsInt64()), static_cast<uint32_t>(handle.At("generation").AsInt64()));
    // The lookup can fail, and the target itself may refuse an object of the wrong kind; both end
    // in Fail.
    if (!object || !target.assign(target.field, object)) Fail("the referenced object does not fit the field");
  }
};

class SlotCopier final : public engine::FieldVisitor {
 public:
  explicit SlotCopier(const std::vector<FieldSlot>& source) : source_(source) {}
  void Visit(std::string_view name, void* field, const engine::FieldType& type) override {
    for (const FieldSlot& slot : source_) {
      // Types are compared by address, so a field with the same name but another descriptor is
      // passed over. The first slot that fits wins, and without one the destination field keeps
      // its value.
      if (slot.name != name || slot.type != &type) continue;
      engine::Json value = type.write(slot.field, writer_);
      engine::FieldScope scope(reader_, name);
      type.read(value, field, reader_);
      return;
    }
  }

 private:
  // A reference to the collector's list, so the collector has to outlive this copier.
  const std::vector<FieldSlot>& source_;
  HandleWriter writer_;
  HandleReader reader_;
};

}  // namespace

// Counts units and remembers the byte position before each character. For "a😀b" and length 2, "a"
// brings the count to 1 and the emoji would make it 3, so the result is "a".
std::string ZorvoExtensions::Clamp(std::string_view s, int length) {
  if (length < 0) throw ArgumentError("Clamp needs a length of 0 or more, not " + std::to_string(length));
  std::size_t units = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t next = i;
    std::size_t width = TextEncoding::DecodeUtf8(s, next) >= 0x10000 ? 2 : 1;
    if (units + width > static_cast<std::size_t>(length)) return std::string(s.substr(0, i));
    units += width;
    i = next;
  }
  return std::string(s);
}

// Decodes to whole code points before reversing, since reversing bytes would break multi-byte
// characters. Invalid bytes come out as U+FFFD.
std::string ZorvoExtensions::Reverse(std::string_view s) {
  std::vector<char32_t> characters;
  for (std::size_t i = 0; i < s.size();) characters.push_back(TextEncoding::DecodeUtf8(s, i));
  std::string out;
  out.reserve(s.size());
  for (auto it = characters.rbegin(); it != characters.rend(); ++it) TextEncoding::AppendUtf8(out, *it);
  return out;
}

std::string ZorvoExtensions::Substring(std::string_view s, std::string_view fromText, std::string_view toText,
                                       int fromTextOffset, int toTextOffset) {
  std::u16string text = TextEncoding::ToUtf16(s);
  std::size_t start = Offset(Find(text, TextEncoding::ToUtf16(fromText), 0, fromText), fromTextOffset, text.size());
  // The search begins at the shifted start, so an end marker before it is ignored. For "id=42;x"
  // with "id=", ";" and offsets 3 and 0, the start is 3, the end is 5 and the result is "42".
  std::size_t end = Offset(Find(text, TextEncoding::ToUtf16(toText), start, toText), toTextOffset, text.size());
  return Cut(text, start, end);
}

std::string ZorvoExtensions::StartString(std::string_view s, std::string_view toText, int toTextOffset) {
  std::u16string text = TextEncoding::ToUtf16(s);
  // An offset of 0 leaves the marker out; for "a/b" and "/", an offset of 1 gives "a/".
  std::size_t end = Offset(Find(text, TextEncoding::ToUtf16(toText), 0, toText), toTextOffset, text.size());
  return Cut(text, 0, end);
}

std::string ZorvoExtensions::EndString(std::string_view s, std::string_view fromText, int fromTextOffset) {
  std::u16string text = TextEncoding::ToUtf16(s);
  // An offset of 0 keeps the marker; for "a/b" and "/", an offset of 1 gives "b".
  std::size_t start = Offset(Find(text, TextEncoding::ToUtf16(fromText), 0, fromText), fromTextOffset, text.size());
  return Cut(text, start, text.size());
}

void ZorvoExtensions::CopyFields(VisitFields visitSource, void* source, VisitFields visitDestination,
                                 void* destination) {
  // Declared before the copier, which refers to its slots. Values are read from the source only
  // while the destination is visited.
  SlotCollector collector;
  visitSource(source, collector);
  SlotCopier copier(collector.slots);
  visitDestination(destination, copier);
}

// ---- web replies ----

namespace {

// Status lines and reply bodies are ASCII; other characters are left as they are.
std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

}  // namespace

bool ZorvoExtensions::CheckStatusResponseCode(std::string_view status, int code, bool allowRange) {
  const std::string line = LowerAscii(status);
  const std::string codeText = std::to_string(code);
  // Both blanks are required, so 200 is not found inside "12005" or at the very end of a line.
  if (line.find(' ' + codeText + ' ') != std::string::npos) return true;
  if (!allowRange) return false;
  int firstDigit = code;
  while (firstDigit >= 10) firstDigit /= 10;
  // Numbers worth reading start with the code's own first digit: for 200 the search looks for "
  // 2".
  const std::string blankAndDigit = std::string(" ") + static_cast<char>('0' + firstDigit);
  std::size_t from = 0;
  for (;;) {
    const std::size_t blank = line.find(blankAndDigit, from);
    if (blank == std::string::npos) return false;
    const std::size_t next = line.find(' ', blank + 2);
    if (next == std::string::npos) return false;
    // In "http/1.1 204 no content" the blanks at 8 and 12 enclose "204", which lies within 200 to
    // 299.
    const std::string_view number = std::string_view(line).substr(blank + 1, next - blank - 1);
    // A piece that is no number, or too large for 32 bits, becomes 0 and falls below any positive
    // code.
    const int64_t value = InvariantNumbers::ParseInt32(number, NumberStyles::Integer).value_or(0);
    if (value >= code && value < static_cast<int64_t>(code) + 100) return true;
    // Moves past the opening blank only, so the blank that closed this number can open the next.
    from = blank + 1;
  }
}

bool ZorvoExtensions::CheckHeadersResponseCode(const engine::WebRequest& reply, int code, bool allowRange) {
  if (reply.responseHeaders().empty()) return false;
  std::optional<std::string> status = GetResponseHeadersStatus(reply.responseHeaders());
  if (!status || status->empty()) return false;
  return CheckStatusResponseCode(*status, code, allowRange);
}

std::optional<std::string> ZorvoExtensions::GetResponseHeadersStatus(const engine::WebHeaders& headers) {
  // The header map ignores letter case, so "NULL" and "null" (and "STATUS" and "status")
  // are one lookup each.
  for (const char* key : {"NULL", "STATUS"})
    if (auto it = headers.find(key); it != headers.end()) return it->second;
  return std::nullopt;
}

bool ZorvoExtensions::IsOk(const engine::WebRequest& reply) {
  try {
    if (!reply.responseHeaders().empty()) {
      std::optional<std::string> status = GetResponseHeadersStatus(reply.responseHeaders());
      // A status line that is not empty decides alone; the body is not consulted after a failing
      // code.
      if (status && !status->empty()) return CheckStatusResponseCode(*status, 200, true);
    }
    if (reply.text().empty()) return false;
    // Lowering the whole body makes both the keys and the answer match in any letter case.
    CollectionsExtensions::Dictionary body = CollectionsExtensions::DictionaryFromJson(LowerAscii(reply.text()));
    if (!body) return false;
    const engine::Json* value = body->Find("status");
    // Only a missing "status" leads to "message": {"status":null,"message":"ok"} is not a success.
    if (!value) value = body->Find("message");
    // A missing or null answer is no answer.
    if (!value || value->is_null()) return false;
    return TextOf(*value) == "ok";
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace Zorvo
