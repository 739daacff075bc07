#pragma once

#include <condition_variable>
#include <exception>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

/// Writes whole files from a thread of its own, so the caller never waits on the disk.
/// Each write goes through Files::WriteAtomic (a flushed temporary file renamed over the
/// target, then the folder flushed), after giving the file's present content its backup
/// name when one is asked for (Files::KeepCopyAtomic), so at every instant a whole copy is
/// under the file's name or its backup's. A write asked for while another of the same file
/// is in flight waits, and replaces any write of that file still waiting: only the newest
/// bytes are written next. The bytes are the caller's already encoded copy; the writer
/// touches no other state. A write that fails is kept as a Failure for the owner to report;
/// the file and its backup then hold what they held. The destructor waits for every write
/// asked for, so the process never ends with one in flight. Any thread may ask; the owner
/// takes the failures.
class BackgroundFileWriter {
 public:
  /// A write that did not happen: the file, whether the backup step failed (then nothing
  /// was written), and the error (an engine::FileError naming the path).
  struct Failure {
    std::filesystem::path path;
    bool backup = false;
    std::exception_ptr error;
  };

  BackgroundFileWriter();
  /// Waits for every write asked for, then ends the thread.
  ~BackgroundFileWriter();
  BackgroundFileWriter(const BackgroundFileWriter&) = delete;
  BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

  /// Asks for `bytes` to become the content of `path`, its old content first named `backup` when given.
  void Write(std::filesystem::path path, std::string bytes, std::filesystem::path backup = {});
  /// Blocks until every write asked for so far is done (on disk, or failed).
  void Wait();
  /// True when no write waits and none is in flight.
  bool Idle() const;
  /// The failures met since the last call, oldest first.
  std::vector<Failure> TakeFailures();
  /// The number of writes done since the writer was made (failed ones included).
  std::size_t WritesDone() const;

 private:
  struct Request {
    std::filesystem::path path;
    std::filesystem::path backup;
    std::string bytes;
  };

  void Run();
  static void Perform(const Request& request, std::vector<Failure>& failures);

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::vector<Request> waiting_;
  std::vector<Failure> failures_;
  bool busy_ = false;
  bool stopping_ = false;
  std::size_t writesDone_ = 0;
  std::thread thread_;
};

}  // namespace engine
