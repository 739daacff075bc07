// Compiles a pattern once with PCRE2 and runs every search through ForEachMatch, which hands each
// match to a callback. Matches collects those matches, while Replace copies the text between them
// and inserts the evaluator's result. The literal Replace is the same path with an evaluator that
// ignores the match.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "base/text/Regex.h"

#include <pcre2.h>

namespace Zorvo {
namespace {

std::string ErrorText(int code) {
  PCRE2_UCHAR buffer[256];
  if (pcre2_get_error_message(code, buffer, sizeof buffer) < 0) return "error " + std::to_string(code);
  return reinterpret_cast<const char*>(buffer);
}

/// The byte offset of the character after the one at `at` (UTF-8).
std::size_t NextCharacter(std::string_view text, std::size_t at) {
  // The lead byte is stepped over first, then the continuation bytes (10xxxxxx): for "é" (C3 A9)
  // at 0 the result is 2. At the end of the text the result is size + 1.
  ++at;
  while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  return at;
}

}  // namespace

struct Regex::Code {
  pcre2_code* code = nullptr;
  // PCRE2 accepts null here, so a constructor that throws after a failed compile still cleans up.
  ~Code() { pcre2_code_free(code); }
};

Regex::Regex(std::string pattern, Options options) : pattern_(std::move(pattern)), code_(std::make_unique<Code>()) {
  // Invalid UTF-8 in a subject is matched byte by byte instead of failing the match.
  // UCP: \s, \d and \w take their Unicode meaning.
  uint32_t flags = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
  if (options & Singleline) flags |= PCRE2_DOTALL;
  int error = 0;
  PCRE2_SIZE offset = 0;
  code_->code =
      pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern_.data()), pattern_.size(), flags, &error, &offset, nullptr);
  if (!code_->code)
    throw RegexError("regular expression \"" + pattern_ + "\" does not compile at offset " + std::to_string(offset) +
                     ": " + ErrorText(error));
}

Regex::~Regex() = default;

void Regex::ForEachMatch(std::string_view subject, const std::function<void(const Match&)>& visit) const {
  // The owning pointer frees the match data even when `visit` throws.
  std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
      pcre2_match_data_create_from_pattern(code_->code, nullptr), &pcre2_match_data_free);
  std::size_t start = 0;
  // A start equal to the size is still searched, because an empty pattern can match at the very
  // end.
  while (start <= subject.size()) {
    int rc = pcre2_match(code_->code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), start, 0,
                         data.get(), nullptr);
    if (rc == PCRE2_ERROR_NOMATCH) return;
    if (rc < 0)
      throw RegexError("regular expression \"" + pattern_ + "\" failed on a text of " + std::to_string(subject.size()) +
                       " bytes: " + ErrorText(rc));
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
    Match match{ovector[0], ovector[1] - ovector[0], subject.substr(ovector[0], ovector[1] - ovector[0])};
    visit(match);
    // Resuming at the same place after an empty match would find it again without end.
    start = match.length == 0 ? NextCharacter(subject, match.index) : match.index + match.length;
  }
}

std::vector<Regex::Match> Regex::Matches(std::string_view subject) const {
  std::vector<Match> matches;
  ForEachMatch(subject, [&](const Match& m) { matches.push_back(m); });
  return matches;
}

std::string Regex::Replace(std::string_view subject, const std::function<std::string(const Match&)>& evaluator) const {
  std::string out;
  out.reserve(subject.size());
  std::size_t copied = 0;
  ForEachMatch(subject, [&](const Match& m) {
    // Only the gap since the previous match is copied, so `copied` must move past each match after
    // its evaluator ran.
    out.append(subject, copied, m.index - copied);
    out += evaluator(m);
    copied = m.index + m.length;
  });
  out.append(subject, copied, std::string_view::npos);
  return out;
}

std::string Regex::Replace(std::string_view subject, std::string_view replacement) const {
  // The text goes in verbatim: "$1" stays "$1".
  return Replace(subject, [&](const Match&) { return std::string(replacement); });
}

}  // namespace Zorvo
