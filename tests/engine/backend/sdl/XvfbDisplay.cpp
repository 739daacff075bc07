/*
 * Starts a private Xvfb server for as long as the object lives and points the process environment
 * at it, so SDL opens its windows there. The constructor spawns the server, waits on a pipe for
 * its display number and only then sets the variables; on failure it leaves a reason and the
 * environment untouched. The destructor stops the server and puts DISPLAY back.
 */
#include "tests/engine/backend/sdl/XvfbDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace backend_test {

XvfbDisplay::XvfbDisplay(int width, int height) {
  if (const char* display = std::getenv("DISPLAY")) {
    hadDisplay_ = true;
    oldDisplay_ = display;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    reason_ = std::string("pipe: ") + std::strerror(errno);
    return;
  }
  // Xvfb writes the display number it took to this descriptor once it is ready.
  std::string fd = std::to_string(fds[1]);
  std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
  std::vector<char*> argv;
  // The pointers refer into the strings of args, which must stay unchanged until the spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's write end closed, a server that exits early ends the read loop at once
  // through end-of-file.
  close(fds[1]);
  if (spawned != 0) {
    // A positive pid_ is what makes the destructor signal and wait for a child.
    pid_ = -1;
    close(fds[0]);
    reason_ = spawned == ENOENT ? "Xvfb is not installed (the xvfb package): no display to test the window on"
                                : std::string("Xvfb does not start: ") + std::strerror(spawned);
    return;
  }
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  while (number.find('\n') == std::string::npos && poll(&p, 1, 10000) > 0) {
    char buffer[16];
    ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    number.append(buffer, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  if (number.find('\n') == std::string::npos) {
    reason_ = "Xvfb did not report a display within 10 s";
    return;
  }
  // atoi stops at the newline: "99\n" gives 99 and DISPLAY becomes ":99".
  number_ = std::atoi(number.c_str());
  setenv("DISPLAY", (":" + std::to_string(number_)).c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
}

XvfbDisplay::~XvfbDisplay() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    // Reaps the child, so no zombie remains.
    waitpid(pid_, &status, 0);
  }
  if (hadDisplay_)
    setenv("DISPLAY", oldDisplay_.c_str(), 1);
  else
    unsetenv("DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
}

}  // namespace backend_test
