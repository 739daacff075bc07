// Reads JSON text into engine::Json through nlohmann-json's SAX interface. The number
// rules are ours: a token with a point is a double; a token without one is a 64-bit
// integer or a failure.
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/json/Json.h"

namespace engine {
namespace {

class Builder final : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit Builder(const Json::ParseOptions& options) : options_(options) {}

  bool null() override { return Add(Json()); }
  bool boolean(bool v) override { return Add(Json(v)); }
  bool number_integer(number_integer_t v) override { return Add(Json(static_cast<int64_t>(v))); }
  bool number_unsigned(number_unsigned_t v) override {
    if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
      throw JsonError(JsonError::Kind::Number,
                      "JSON number " + std::to_string(v) + " is beyond the 64-bit integer range");
    return Add(Json(static_cast<int64_t>(v)));
  }
  bool number_float(number_float_t v, const string_t& token) override {
    if (token.find('.') != string_t::npos) return Add(Json(static_cast<double>(v)));
    bool exponent = token.find_first_of("eE") != string_t::npos;
    if (exponent && options_.exponentWithoutPointIsDouble) return Add(Json(static_cast<double>(v)));
    if (exponent)
      throw JsonError(JsonError::Kind::Number, "JSON number " + token + " has no decimal point and is not an integer");
    throw JsonError(JsonError::Kind::Number, "JSON number " + token + " is beyond the 64-bit integer range");
  }
  bool string(string_t& v) override { return Add(Json(std::move(v))); }
  bool binary(binary_t&) override { return false; }

  bool start_object(std::size_t) override { return Open(Json::Object()); }
  bool key(string_t& k) override {
    key_ = std::move(k);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(Json::Array()); }
  bool end_array() override { return Close(); }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
    std::string message = ex.what();
    // nlohmann's text starts with its own error id ("[json.exception.parse_error.101] ").
    if (auto bracket = message.find("] "); bracket != std::string::npos) message = message.substr(bracket + 2);
    throw JsonError(JsonError::Kind::Syntax, "invalid JSON: " + message, position == 0 ? 0 : position - 1);
  }

  Json TakeRoot() { return std::move(root_); }

 private:
  bool Add(Json value) {
    if (stack_.empty()) {
      root_ = std::move(value);
      return true;
    }
    Json& top = stack_.back();
    if (top.is_array())
      top.AsArray().push_back(std::move(value));
    else
      top.AsObject().Set(std::move(key_), std::move(value));
    return true;
  }
  bool Open(Json container) {
    if (stack_.size() >= options_.maxDepth)
      throw JsonError(JsonError::Kind::Syntax,
                      "invalid JSON: nesting deeper than " + std::to_string(options_.maxDepth) + " levels");
    std::string key = std::move(key_);
    if (stack_.empty()) {
      root_ = container;
    } else if (stack_.back().is_array()) {
      stack_.back().AsArray().push_back(container);
    } else {
      stack_.back().AsObject().Set(std::move(key), container);
    }
    stack_.push_back(std::move(container));
    return true;
  }
  bool Close() {
    stack_.pop_back();
    return true;
  }

  const Json::ParseOptions& options_;
  Json root_;
  std::vector<Json> stack_;  // shares the open containers with the tree
  std::string key_;
};

}  // namespace

Json Json::Parse(std::string_view text, const ParseOptions& options) {
  Builder builder(options);
  nlohmann::json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true, false);
  return builder.TakeRoot();
}

}  // namespace engine
