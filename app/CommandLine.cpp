/*
 * Turns the argument list into a CommandLine, or throws UsageError at the first argument it cannot
 * accept. Parse walks the list once from left to right, while small helpers split forms such as
 * "N:X,Y" and check the numbers in them. Flags match by their exact text and a value is the
 * argument after its flag, so "--frames=5" is an unknown option. A repeated single-valued flag
 * keeps its last value; screenshots, clicks, drags and settings pile up in the order given. How
 * options act together, such as --autoplay and --fixed-fps, is left to the caller.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <tuple>

namespace brimlow {
namespace {

// Reads a number that must fill the whole text. std::from_chars skips no spaces and takes no
// leading '+', so " 5", "+5", "5x" and "" are refused, as is a number too large for T:
// "3000000000" fails for int but fits int64_t. `form` ends the error message and has to state the
// same limit as `min`.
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
  // std::from_chars also reads "inf" and "nan", so the finite check is needed besides the sign
  // check; "0" is refused, "0.5" and "1e3" pass.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value <= 0)
    throw UsageError(flag + ": \"" + text + "\" is not a positive number of seconds");
  return value;
}

/// "N:" followed by the rest, N a frame number of 1 or more.
int64_t FramePrefix(const std::string& flag, const std::string& text, const char* form, std::string& rest) {
  // Splits at the first colon, so a path may hold more of them: "12:a:b.png" gives frame 12 and
  // "a:b.png".
  std::size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size())
    throw UsageError(flag + ": \"" + text + "\" is not of the form " + form);
  rest = text.substr(colon + 1);
  return ParseInteger<int64_t>(flag, text.substr(0, colon), 1, "a whole number of frames of 1 or more");
}

/// "A" and "B" of "A<separator>B", each a whole number of at least `min`.
std::pair<int, int> IntegerPair(const std::string& flag, const std::string& text, char separator, int min,
                                const char* form) {
  // Splits at the first separator and leaves a second one to ParseInteger: "540x960x2" fails
  // because "960x2" is not a whole number.
  std::size_t at = text.find(separator);
  if (at == std::string::npos) throw UsageError(flag + ": \"" + text + "\" is not of the form " + form);
  return {ParseInteger<int>(flag, text.substr(0, at), min, form),
          ParseInteger<int>(flag, text.substr(at + 1), min, form)};
}

}  // namespace

// main prints this text after a UsageError as well as for --help. The defaults it quotes are set
// elsewhere (540x960 in WindowRequest, 60 frames per second and one run in main), so a change
// there needs one here.
const char* CommandLine::Usage() {
  return "usage: brimlow [options]\n"
         "  --headless          no window; frames paced by the real clock at the target frame rate\n"
         "  --window WxH        the window's size at start (default 540x960)\n"
         "  --software-renderer draw without the graphics driver (exact pixels, slower)\n"
         "  --screenshot N:PATH save frame N as a PNG file (repeatable)\n"
         "  --click N:X,Y       a left click at window pixel X,Y from the top-left after frame N (repeatable)\n"
         "  --drag N:X1,Y1,X2,Y2,FRAMES\n"
         "                      a left drag after frame N: pressed at window pixel X1,Y1, moved to\n"
         "                      X2,Y2 in FRAMES equal steps (one a frame), released there (repeatable)\n"
         "  --fixed-fps N       every frame advances game and real time by 1/N s, as fast as possible\n"
         "  --frames N          stop after N frames\n"
         "  --seconds S         stop after S seconds of the clock in use (unscaled)\n"
         "  --data-dir DIR      the data folder (default $XDG_DATA_HOME/brimlow)\n"
         "  --seed N            seed the random generator\n"
         "  --set name=value    override one application setting (repeatable)\n"
         "  --log               print the log stream to stderr\n"
         "  --autoplay          a scripted player plays runs (manual clock, --fixed-fps 60 unless given)\n"
         "                      and prints one line of JSON per run; exits when they are played\n"
         "  --runs K            runs the scripted player plays (default 1)\n"
         "  --player STYLE      careful (taps monsters only, the default) or careless (taps any target)\n"
         "  --help              this text\n";
}

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
  CommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Takes the next argument as the flag's value and moves `i` onto it, so the loop's own step
    // then passes over it. `flag` was bound before the move and still names the option in later
    // messages. A leading dash is not checked: "--data-dir --log" takes "--log" as the folder.
    auto value = [&](const char* form) -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(flag + " needs a value: " + flag + " " + form);
      return args[++i];
    };
    if (flag == "--headless") {
      line.headless = true;
    } else if (flag == "--window") {
      auto [w, h] = IntegerPair(flag, value("WxH"), 'x', 1, "WxH, two whole numbers of pixels of 1 or more");
      line.window = std::pair<int, int>{w, h};
    } else if (flag == "--software-renderer") {
      line.softwareRenderer = true;
    } else if (flag == "--screenshot") {
      FrameAction shot;
      shot.frame = FramePrefix(flag, value("N:PATH"), "N:PATH", shot.path);
      line.screenshots.push_back(std::move(shot));
    } else if (flag == "--click") {
      FrameAction click;
      std::string at;
      click.frame = FramePrefix(flag, value("N:X,Y"), "N:X,Y", at);
      std::tie(click.x, click.y) = IntegerPair(flag, at, ',', 0, "N:X,Y, X and Y whole numbers of pixels");
      line.clicks.push_back(click);
    } else if (flag == "--drag") {
      DragAction drag;
      std::string rest;
      const char* form = "N:X1,Y1,X2,Y2,FRAMES";
      drag.frame = FramePrefix(flag, value(form), form, rest);
      std::vector<std::string> parts;
      // Empty parts are kept, so the count check catches a trailing comma ("1,2,3,4,5," has six
      // parts) and ParseInteger refuses a gap such as "1,,3,4,5".
      for (std::size_t from = 0;;) {
        const std::size_t comma = rest.find(',', from);
        parts.push_back(rest.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
      }
      if (parts.size() != 5) throw UsageError(flag + ": \"" + rest + "\" is not of the form " + form);
      const char* pixels = "N:X1,Y1,X2,Y2,FRAMES, the positions whole numbers of pixels";
      drag.x1 = ParseInteger<int>(flag, parts[0], 0, pixels);
      drag.y1 = ParseInteger<int>(flag, parts[1], 0, pixels);
      drag.x2 = ParseInteger<int>(flag, parts[2], 0, pixels);
      drag.y2 = ParseInteger<int>(flag, parts[3], 0, pixels);
      // At least 1, because main divides the distance by this number to place the steps.
      drag.frames = ParseInteger<int>(flag, parts[4], 1, "N:X1,Y1,X2,Y2,FRAMES, FRAMES a whole number of 1 or more");
      line.drags.push_back(drag);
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
      // The lowest int32_t as the limit lets negative seeds through.
      line.seed = ParseInteger<int32_t>(flag, value("N"), INT32_MIN, "a 32-bit integer");
    } else if (flag == "--set") {
      const std::string& pair = value("name=value");
      std::size_t eq = pair.find('=');
      // The argument is not shown: without its '=' nothing tells its name from a value,
      // which may be a secret.
      if (eq == std::string::npos)
        throw UsageError(
            "--set: an argument has no '=': it must be of the form name=value (not shown, it may hold a secret)");
      if (eq == 0) throw UsageError("--set: an argument has no name before its '=': it must be of the form name=value");
      // The first '=' ends the name, so "a=b=c" sets a to "b=c" and "a=" gives an empty value.
      line.settings.emplace_back(pair.substr(0, eq), pair.substr(eq + 1));
    } else if (flag == "--log") {
      line.log = true;
    } else if (flag == "--autoplay") {
      line.autoplay = true;
    } else if (flag == "--runs") {
      line.runs = ParseInteger<int>(flag, value("K"), 1, "a whole number of runs of 1 or more");
    } else if (flag == "--player") {
      const std::string& style = value("STYLE");
      if (style != "careful" && style != "careless")
        throw UsageError("--player: \"" + style + "\" is not one of careful, careless");
      line.carelessPlayer = style == "careless";
    } else if (flag == "--help" || flag == "-h") {
      // Parsing goes on after --help, so a bad argument later in the list still ends in
      // UsageError.
      line.help = true;
    } else {
      throw UsageError("unknown option \"" + flag + "\"");
    }
  }
  return line;
}

}  // namespace brimlow
