// The background writer on real files: the newest bytes win, a failed write keeps what
// was stored, the destructor waits, and a kill in the middle of writes leaves whole files.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/io/BackgroundFileWriter.h"
#include "engine/io/Files.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using engine::BackgroundFileWriter;
using engine::Files;
using testing::HasSubstr;
using testing_support::TempFolder;

// The message of a failure's error.
std::string MessageOf(const BackgroundFileWriter::Failure& failure) {
  try {
    std::rethrow_exception(failure.error);
  } catch (const engine::FileError& e) {
    return e.what();
  } catch (...) {
    return "not a FileError";
  }
}

TEST(BackgroundFileWriter, WritesAskedForDuringAWriteCollapseIntoTheNewest) {
  TempFolder folder;
  const fs::path file = folder.path() / "dat.a";
  Files::WriteAtomic(file, "zero");
  // A pipe in place of the temporary file holds the first write open until it is read.
  ASSERT_EQ(::mkfifo((folder.path() / "dat.a.tmp").c_str(), 0600), 0);
  BackgroundFileWriter writer;
  // More than a pipe holds: the first write stays in flight until the test reads it all.
  const std::string one(1 << 20, '1');
  writer.Write(file, one, folder.path() / "dat.a.bak");
  // Opening the pipe's reading end returns once the writer has opened it.
  const int pipe = ::open((folder.path() / "dat.a.tmp").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(pipe, 0);
  writer.Write(file, "two", folder.path() / "dat.a.bak");
  writer.Write(file, "three", folder.path() / "dat.a.bak");
  writer.Write(file, "four", folder.path() / "dat.a.bak");
  EXPECT_FALSE(writer.Idle());
  std::string first;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipe, buffer, sizeof buffer)) != 0;)
    if (n > 0) first.append(buffer, static_cast<std::size_t>(n));
  ::close(pipe);
  writer.Wait();
  EXPECT_TRUE(writer.Idle());

  EXPECT_EQ(first, one);
  // A pipe cannot be flushed: the first write failed and left the file alone; of the three
  // asked for while it was open only the newest was written.
  EXPECT_EQ(writer.WritesDone(), 2u);
  EXPECT_EQ(Files::ReadAll(file), "four");
  EXPECT_EQ(Files::ReadAll(folder.path() / "dat.a.bak"), "zero");
  EXPECT_FALSE(fs::exists(folder.path() / "dat.a.tmp"));
  auto failures = writer.TakeFailures();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_FALSE(failures[0].backup);
  EXPECT_THAT(MessageOf(failures[0]), HasSubstr("cannot flush " + (folder.path() / "dat.a.tmp").string()));
  EXPECT_TRUE(writer.TakeFailures().empty()) << "each failure is handed over once";
}

TEST(BackgroundFileWriter, AFailedStepKeepsWhatWasStoredAndNamesTheFile) {
  struct Case {
    const char* what;
    const char* inTheWay;  // a folder where the writer needs a file
    bool backup;
    const char* message;
    const char* fileAfter;
    const char* backupAfter;
  };
  const Case cases[] = {
      {"the temporary file cannot be made", "dat.a.tmp", false, "cannot create ", "old", "old"},
      {"the backup cannot be replaced", "dat.a.bak", true, "cannot replace ", "old", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const fs::path file = folder.path() / "dat.a";
    if (!c.backup) Files::WriteAtomic(folder.path() / "dat.a.bak", "older");
    Files::WriteAtomic(file, "old");
    fs::create_directories(folder.path() / c.inTheWay / "in-the-way");
    BackgroundFileWriter writer;
    writer.Write(file, "new", folder.path() / "dat.a.bak");
    writer.Wait();
    auto failures = writer.TakeFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].path, file);
    EXPECT_EQ(failures[0].backup, c.backup);
    EXPECT_THAT(MessageOf(failures[0]), HasSubstr(c.message + (folder.path() / c.inTheWay).string()));
    EXPECT_EQ(Files::ReadAll(file), c.fileAfter);
    if (c.backupAfter) {
      EXPECT_EQ(Files::ReadAll(folder.path() / "dat.a.bak"), c.backupAfter);
    }
  }
}

TEST(BackgroundFileWriter, TheDestructorWritesWhatWasAskedFor) {
  TempFolder folder;
  const std::string big(4 << 20, 'x');
  {
    BackgroundFileWriter writer;
    writer.Write(folder.path() / "a", big);
    writer.Write(folder.path() / "b", "second file", folder.path() / "b.bak");
  }
  EXPECT_EQ(Files::ReadAll(folder.path() / "a"), big);
  EXPECT_EQ(Files::ReadAll(folder.path() / "b"), "second file");
  EXPECT_FALSE(fs::exists(folder.path() / "b.bak")) << "no backup of a file that did not exist";
}

TEST(BackgroundFileWriter, AKillDuringWritesLeavesAWholeFileAndBackup) {
  // Two contents of 2 MB each, told apart by their first byte; a cut copy has neither's size.
  const std::string a(2 << 20, 'a'), b(2 << 20, 'b');
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> lifetimeMs(5, 60);
  for (int kill = 0; kill < 12; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    TempFolder folder;
    const fs::path file = folder.path() / "dat.a";
    const fs::path backup = folder.path() / "dat.a.bak";
    Files::WriteAtomic(file, a);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      BackgroundFileWriter writer;
      for (int i = 0;; ++i) {
        writer.Write(file, i % 2 ? a : b, backup);
        writer.Wait();
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(lifetimeMs(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string now = Files::ReadAll(file);
    EXPECT_TRUE(now == a || now == b) << "the file holds " << now.size() << " bytes";
    if (Files::Exists(backup)) {
      const std::string kept = Files::ReadAll(backup);
      EXPECT_TRUE(kept == a || kept == b) << "the backup holds " << kept.size() << " bytes";
    }
  }
}

}  // namespace
