#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace brimlow {

/// A flag the program does not accept, or a bad value; the message names the flag and
/// the accepted form.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A frame's action at a window position: pixels from the window's top-left corner.
struct FrameAction {
  int64_t frame = 0;
  int x = 0;
  int y = 0;
  std::string path;  // --screenshot only
};

/// The program's command line.
struct CommandLine {
  bool headless = false;
  std::optional<std::pair<int, int>> window;                  // --window WxH: the window's size at start
  bool softwareRenderer = false;                              // --software-renderer
  std::vector<FrameAction> screenshots;                       // --screenshot N:PATH: a PNG of frame N
  std::vector<FrameAction> clicks;                            // --click N:X,Y: a left click after frame N
  std::optional<int> fixedFps;                                // --fixed-fps N: the manual clock
  std::optional<int64_t> frames;                              // --frames N
  std::optional<double> seconds;                              // --seconds S (clock in use, unscaled)
  std::string dataDir;                                        // --data-dir DIR
  std::optional<int32_t> seed;                                // --seed N
  std::vector<std::pair<std::string, std::string>> settings;  // --set name=value
  bool log = false;                                           // --log
  bool autoplay = false;        // --autoplay: a scripted player plays runs on the manual clock
  std::optional<int> runs;      // --runs K: runs the scripted player plays (1 when not given)
  bool carelessPlayer = false;  // --player careful|careless
  bool help = false;

  /// Parses the arguments after the program name; UsageError on anything unknown or bad.
  static CommandLine Parse(const std::vector<std::string>& args);
  static const char* Usage();
};

}  // namespace brimlow
