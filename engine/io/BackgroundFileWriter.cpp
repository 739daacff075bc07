/*
 * Runs file writes on one worker thread, fed by a queue that holds at most one waiting request per
 * path. Write adds or replaces a request and wakes the worker; Run takes the oldest, performs it
 * without the lock and records the outcome. The queue, the flags, the counter and the failures are
 * shared under `mutex_`.
 */
#include "engine/io/BackgroundFileWriter.h"

#include <algorithm>
#include <utility>

#include "engine/io/Files.h"

namespace engine {

// `thread_` is the last member declared, so the mutex, conditions and queue exist before Run
// starts using them.
BackgroundFileWriter::BackgroundFileWriter() : thread_([this] { Run(); }) {}

BackgroundFileWriter::~BackgroundFileWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void BackgroundFileWriter::Write(std::filesystem::path path, std::string bytes, std::filesystem::path backup) {
  {
    std::lock_guard lock(mutex_);
    auto same = std::find_if(waiting_.begin(), waiting_.end(), [&](const Request& r) { return r.path == path; });
    if (same != waiting_.end()) {
      // Not started yet: the newest bytes take its place.
      same->bytes = std::move(bytes);
      // The replaced request keeps its place in the queue but takes the new backup name too, even
      // an empty one.
      same->backup = std::move(backup);
    } else {
      waiting_.push_back({std::move(path), std::move(backup), std::move(bytes)});
    }
  }
  wake_.notify_one();
}

void BackgroundFileWriter::Wait() {
  std::unique_lock lock(mutex_);
  // `busy_` covers the request already taken off the queue. Writes added by other threads during
  // the wait prolong it.
  done_.wait(lock, [this] { return waiting_.empty() && !busy_; });
}

bool BackgroundFileWriter::Idle() const {
  std::lock_guard lock(mutex_);
  return waiting_.empty() && !busy_;
}

std::vector<BackgroundFileWriter::Failure> BackgroundFileWriter::TakeFailures() {
  std::lock_guard lock(mutex_);
  return std::exchange(failures_, {});
}

std::size_t BackgroundFileWriter::WritesDone() const {
  std::lock_guard lock(mutex_);
  return writesDone_;
}

void BackgroundFileWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    // Stopping still writes what was asked for: the destructor waits for it.
    if (waiting_.empty()) return;
    Request request = std::move(waiting_.front());
    waiting_.erase(waiting_.begin());
    // Set before unlocking, otherwise Wait and Idle could see an empty queue while this write is
    // still to be done.
    busy_ = true;
    // The disk work runs unlocked, so Write does not block behind it.
    lock.unlock();
    std::vector<Failure> failures;
    Perform(request, failures);
    lock.lock();
    busy_ = false;
    ++writesDone_;
    for (Failure& failure : failures) failures_.push_back(std::move(failure));
    if (waiting_.empty()) done_.notify_all();
  }
}

void BackgroundFileWriter::Perform(const Request& request, std::vector<Failure>& failures) {
  if (!request.backup.empty()) {
    try {
      if (Files::Exists(request.path)) Files::KeepCopyAtomic(request.path, request.backup);
    } catch (...) {
      // Without its backup the old content would be the only copy: nothing is written.
      failures.push_back({request.path, true, std::current_exception()});
      return;
    }
  }
  try {
    Files::WriteAtomic(request.path, request.bytes);
  } catch (...) {
    failures.push_back({request.path, false, std::current_exception()});
  }
}

}  // namespace engine
