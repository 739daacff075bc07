#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Zorvo {

/// A pattern that does not compile, or a match that ran out of its backtracking budget;
/// the message names the pattern and the reason.
class RegexError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A compiled regular expression with the framework's semantics: a backtracking engine
/// (PCRE2) with lazy quantifiers, look-ahead and look-behind, over UTF-8 text. Compiled
/// once and read-only afterwards; matching allocates its own scratch data per call.
class Regex {
 public:
  enum Options : uint32_t {
    None = 0,
    /// `.` also matches line ends.
    Singleline = 1,
  };

  /// One match: its byte offset and length in the subject. `value` views the subject:
  /// transient, valid only while the subject lives.
  struct Match {
    std::size_t index = 0;
    std::size_t length = 0;
    std::string_view value;
  };

  /// Compiles the pattern; RegexError with the position of the fault when it is invalid.
  explicit Regex(std::string pattern, Options options = None);
  ~Regex();
  Regex(const Regex&) = delete;
  Regex& operator=(const Regex&) = delete;

  const std::string& pattern() const { return pattern_; }

  /// Every successive match from the start: a search resumes at the end of the previous
  /// match, or one character further after an empty match. Look-behind sees the text
  /// before the resume point.
  std::vector<Match> Matches(std::string_view subject) const;
  /// Replaces every successive match (found as by Matches) with what `evaluator` returns.
  std::string Replace(std::string_view subject, const std::function<std::string(const Match&)>& evaluator) const;
  /// Replaces every successive match with the literal text `replacement`.
  std::string Replace(std::string_view subject, std::string_view replacement) const;

 private:
  void ForEachMatch(std::string_view subject, const std::function<void(const Match&)>& visit) const;

  std::string pattern_;
  struct Code;
  std::unique_ptr<Code> code_;
};

}  // namespace Zorvo
