#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace brimlow {
namespace {

template <class T>
T ParseInteger(const std::string& flag, const std::string& text, T min, const char* form) {
  T value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < min)
    throw UsageError(flag + ": \"" + text + "\" is not " + form);
  return value;
}

double ParseSeconds(const std::string& flag, const std::string& text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value <= 0)
    throw UsageError(flag + ": \"" + text + "\" is not a positive number of seconds");
  return value;
}

}  // namespace

const char* CommandLine::Usage() {
  return "usage: brimlow [options]\n"
         "  --headless          no window; frames paced by the real clock at the target frame rate\n"
         "  --fixed-fps N       every frame advances game and real time by 1/N s, as fast as possible\n"
         "  --frames N          stop after N frames\n"
         "  --seconds S         stop after S seconds of the clock in use (unscaled)\n"
         "  --data-dir DIR      the data folder (default $XDG_DATA_HOME/brimlow)\n"
         "  --seed N            seed the random generator\n"
         "  --set name=value    override one application setting (repeatable)\n"
         "  --log               print the log stream to stderr\n"
         "  --help              this text\n";
}

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
  CommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    auto value = [&](const char* form) -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(flag + " needs a value: " + flag + " " + form);
      return args[++i];
    };
    if (flag == "--headless") {
      line.headless = true;
    } else if (flag == "--fixed-fps") {
      line.fixedFps = ParseInteger<int>(flag, value("N"), 1, "a whole number of frames per second of 1 or more");
    } else if (flag == "--frames") {
      line.frames = ParseInteger<int64_t>(flag, value("N"), 1, "a whole number of frames of 1 or more");
    } else if (flag == "--seconds") {
      line.seconds = ParseSeconds(flag, value("S"));
    } else if (flag == "--data-dir") {
      line.dataDir = value("DIR");
      if (line.dataDir.empty()) throw UsageError("--data-dir: the folder must not be empty");
    } else if (flag == "--seed") {
      line.seed = ParseInteger<int32_t>(flag, value("N"), INT32_MIN, "a 32-bit integer");
    } else if (flag == "--set") {
      const std::string& pair = value("name=value");
      std::size_t eq = pair.find('=');
      if (eq == std::string::npos || eq == 0)
        throw UsageError("--set: \"" + pair + "\" is not of the form name=value");
      line.settings.emplace_back(pair.substr(0, eq), pair.substr(eq + 1));
    } else if (flag == "--log") {
      line.log = true;
    } else if (flag == "--help" || flag == "-h") {
      line.help = true;
    } else {
      throw UsageError("unknown option \"" + flag + "\"");
    }
  }
  return line;
}

}  // namespace brimlow
