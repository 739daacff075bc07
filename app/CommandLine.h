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

/// A drag with the left button after frame `frame`: pressed at (x1, y1), moved in
/// `frames` equal steps, one a frame, to (x2, y2), released there with the last step.
/// Window pixels from the top-left corner.
struct DragAction {
  int64_t frame = 0;
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  int frames = 1;
};

/// The program's command line.
struct CommandLine {
  bool headless = false;
  std::optional<std::pair<int, int>> window;                  // --window WxH: the window's size at start
  bool softwareRenderer = false;                              // --software-renderer
  std::vector<FrameAction> screenshots;                       // --screenshot N:PATH: a PNG of frame N
  std::vector<FrameAction> clicks;                            // --click N:X,Y: a left click after frame N
  std::vector<DragAction> drags;                              // --drag N:X1,Y1,X2,Y2,FRAMES: a left drag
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
