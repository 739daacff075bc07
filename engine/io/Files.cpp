/*
 * Wraps POSIX and standard library file calls, turning most failures into FileError texts that
 * name the path and the system's reason. WriteFd is the shared write loop behind WriteAll, Append
 * and WriteAtomic. WriteAtomic and KeepCopyAtomic prepare a temporary name beside the target and
 * rename it into place, so a reader finds either the old content or the new. Cleanup calls can
 * change errno, so it is saved before them.
 */
#include "engine/io/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/World.h"

namespace engine {
namespace {

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error) {
  throw FileError(what + " " + path.string() + ": " + std::strerror(error));
}

// Closes `fd` itself before throwing, so callers close it only after a normal return.
void WriteFd(int fd, std::string_view data, const std::filesystem::path& path) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    // One call may write less than asked: if 4096 of 10000 bytes are taken, `p` moves on by 4096
    // and the loop goes round with 5904 left.
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      // A signal interrupted the call before it wrote anything, so the same range is tried again.
      if (errno == EINTR) continue;
      int error = errno;
      ::close(fd);
      Fail("cannot write", path, error);
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

}  // namespace

bool Files::Exists(const std::filesystem::path& path) {
  std::error_code ec;
  // The error code overload reports false for a missing or unreachable path instead of throwing; a
  // folder is false as well.
  return std::filesystem::is_regular_file(path, ec);
}

std::string Files::ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail("cannot read", path, errno ? errno : ENOENT);
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) Fail("cannot read", path, errno ? errno : EIO);
  return std::move(content).str();
}

std::optional<std::string> Files::TryReadAll(const std::filesystem::path& path) {
  if (!Exists(path)) return std::nullopt;
  // The file can vanish or be unreadable even after Exists said yes, so a failed read also gives
  // nullopt.
  try {
    return ReadAll(path);
  } catch (const FileError&) {
    return std::nullopt;
  }
}

void Files::WriteAll(const std::filesystem::path& path, std::string_view data) {
  // O_TRUNC empties the file before the new bytes arrive, so a failure midway loses the old
  // content; WriteAtomic avoids that.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Fail("cannot create", path, errno);
  WriteFd(fd, data, path);
  if (::close(fd) != 0) Fail("cannot close", path, errno);
}

namespace {

void FlushFolderOf(const std::filesystem::path& path) {
  // A new file's entry reaches the disk only with its folder.
  std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace

void Files::Append(const std::filesystem::path& path, std::string_view data) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) Fail("cannot open", path, errno);
  WriteFd(fd, data, path);
  if (::close(fd) != 0) Fail("cannot close", path, errno);
}

void Files::Flush(const std::filesystem::path& path) {
  // Without O_CREAT a missing file is an error here. fsync works on the file, not the descriptor,
  // so it covers bytes written earlier by Append.
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) Fail("cannot open", path, errno);
  if (::fsync(fd) != 0) {
    int error = errno;
    ::close(fd);
    Fail("cannot flush", path, error);
  }
  if (::close(fd) != 0) Fail("cannot close", path, errno);
  FlushFolderOf(path);
}

void Files::WriteAtomic(const std::filesystem::path& path, std::string_view data) {
  std::filesystem::path temp = path;
  // "save.dat" is written as "save.dat.tmp" in the same folder, which keeps the rename within one
  // file system, where it can replace the target in one step.
  temp += ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Fail("cannot create", temp, errno);
  try {
    WriteFd(fd, data, temp);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  // The bytes must be on disk before the rename; otherwise a power cut could leave the new name on
  // a file whose content never arrived.
  if (::fsync(fd) != 0) {
    int error = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    Fail("cannot flush", temp, error);
  }
  if (::close(fd) != 0) {
    int error = errno;
    ::unlink(temp.c_str());
    Fail("cannot close", temp, error);
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    int error = errno;
    ::unlink(temp.c_str());
    Fail("cannot replace", path, error);
  }
  // The rename itself reaches the disk only with the folder's entry.
  std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

// Gives the present content a second name through a hard link, without copying bytes. Both names
// then share one file until `from` is replaced by a rename, as WriteAtomic does; writing into
// `from` in place with WriteAll or Append would change the copy too.
void Files::KeepCopyAtomic(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::filesystem::path temp = to;
  temp += ".tmp";
  // A temporary name left by an earlier run would make link fail with EEXIST. Finding none is the
  // normal case.
  if (::unlink(temp.c_str()) != 0 && errno != ENOENT) Fail("cannot remove", temp, errno);
  if (::link(from.c_str(), temp.c_str()) != 0) {
    const int error = errno;
    // File systems without hard links get a flushed copy instead.
    if (error == EXDEV || error == EPERM || error == EMLINK || error == ENOTSUP || error == ENOSYS) {
      WriteAtomic(to, ReadAll(from));
      return;
    }
    Fail("cannot link", from, error);
  }
  if (std::rename(temp.c_str(), to.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    Fail("cannot replace", to, error);
  }
}

void Files::Copy(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  // Writes straight into `to`, so unlike KeepCopyAtomic a failure midway can leave a partial file
  // there.
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) throw FileError("cannot copy " + from.string() + " to " + to.string() + ": " + ec.message());
}

void Files::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0)
    throw FileError("cannot rename " + from.string() + " to " + to.string() + ": " + std::strerror(errno));
}

void Files::Delete(const std::filesystem::path& path) {
  // A path that is already gone counts as deleted.
  if (std::remove(path.c_str()) != 0 && errno != ENOENT) Fail("cannot delete", path, errno);
}

std::filesystem::path Paths::DefaultDataFolder(std::string_view shortName) {
  // Refusing '/' also keeps out absolute paths, which the path operator `/` below would take in
  // place of the base folder.
  if (shortName.empty() || shortName == "." || shortName == ".." || shortName.find('/') != std::string_view::npos)
    throw std::invalid_argument("a data folder's name must be one folder name, not \"" + std::string(shortName) + "\"");
  // For "game" the choices in order are $XDG_DATA_HOME/game, $HOME/.local/share/game and a hidden
  // ".game" in the working folder. A variable that is set but empty is passed over like an unset
  // one.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / shortName;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / shortName;
  return std::filesystem::current_path() / ("." + std::string(shortName));
}

std::filesystem::path Paths::persistentDataPath() { return World::Current().dataFolder(); }

}  // namespace engine
