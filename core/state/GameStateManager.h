#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace Zorvo {

class GameState;

/// The static owner of the save file. Load picks the best of up to six candidate files
/// (or makes a new state), Save writes the current state with a backup copy at most once
/// per second of real time, and Delete removes every candidate and starts a new state.
/// Once a state is loaded, pause and quit write it once more when its content changed
/// since it was last written or read (coins of a run without a new best, the visit just
/// counted, a downloaded document), so nothing the session changed is lost at a clean quit.
///
/// Files: "dat.a" and "dat.a.bak" in the engine's data folder (the internal files folder;
/// the only place written). The persistent data folder of the candidate list is the same
/// folder unless the setting "state.persistent_data_folder" names another, and the
/// stored setting "state_path" names the file last in use. Every write goes through a
/// temporary file beside its target, so a crash leaves each file whole, old or new.
///
/// Save encodes the state on the main thread and hands the bytes to a writer thread
/// (engine::BackgroundFileWriter), which makes the backup and writes the file; saves asked
/// for while one is being written collapse into the newest. Pause, quit, FlushPendingSave,
/// Load and Delete wait for the writer. A write the writer could not do is reported like a
/// failed save (a logged error naming the file, "State" analytics, the popup) at the next
/// frame or wait; the file and its backup keep what they held, and the next pause or quit
/// writes the state again.
///
/// A candidate that cannot be read, or whose state fails to initialise, is moved aside
/// (its name followed by ".bad") before anything is written, and the next-best candidate
/// is tried before a new state is made. A file without a save time (cut short) is used
/// only when no whole candidate is left, and then reads as saved now.
///
/// Failures are reported to analytics under "State" and shown in an information popup
/// when a UI manager exists; they never reach the caller of Save. Main thread only (the
/// writer thread sees only the encoded bytes).
class GameStateManager {
 public:
  static constexpr const char* STATE_FILENAME = "/dat.a";
  static constexpr const char* STATE_BACKUP_EXTENSION = ".bak";
  /// Name suffix of a candidate moved aside because it could not be used.
  static constexpr const char* DAMAGED_EXTENSION = ".bad";
  static constexpr const char* STATE_PATH_KEY = "state_path";
  /// Real seconds between two writes of the file.
  static constexpr double LOCAL_SAVE_DELAY = 1.0;
  /// Real seconds after the end of the window at which a delayed save fires.
  static constexpr double DELAYED_SAVE_MARGIN = 0.05;
  static constexpr float SAVE_DELAY_INCREMENT = 0.23f;
  static constexpr float MIN_SAVE_DELAY = 1.0f;
  static constexpr float MAX_SAVE_DELAY = 2.0f;
  /// Real seconds since start-up before which RequestSaveToServer does nothing.
  static constexpr double SERVER_SAVE_START_DELAY = 20.0;
  /// Seconds by which a higher save counter may be older than the best candidate and still win.
  static constexpr double STATE_TIME_MARGIN = 86400.0;

  /// Loads or creates the current state, then applies the cached remote configuration.
  static void Load();
  /// Writes the current state (see the class comment); at most once per real second,
  /// later calls in the window collapse into one delayed write.
  static void Save();
  /// Marks a server save as wanted, once 20 real seconds have passed since start-up.
  static void RequestSaveToServer();
  /// Deletes every candidate file and starts a new, unsaved state; shows a popup when
  /// asked and a UI manager exists; quits when asked. A failure to delete reaches the caller.
  static void Delete(bool quit, bool showInfo);
  /// The candidate paths in order, each once.
  static std::vector<std::string> GetPossibleStatePaths();

  /// Steps of a load: the day and visit counters and the version of a loaded state.
  static void BeforeInit(GameState& state);
  /// Fills a new state; true when ids were made (the state is then saved at once).
  static bool OnNewState(GameState& state);
  /// Gives the state a device id and a user id where it has none; true when one was made.
  static bool SetUserAndDeviceId(GameState& state, bool idsShouldAlreadyBeSet);
  /// Reports "new" (a new state) or "update" (another application version).
  static void SendNewVersionEvent(bool isNew);
  /// Cloud saves: none in this game.
  static void LoadCloudData() {}

  /// The save file's path; its first use stores it under "state_path" and reports "State".
  static const std::string& Path();
  /// Raised after a load that met an error.
  static engine::Event<>& OnStateLoadingError();

  /// True while a delayed save waits for the end of the window.
  static bool IsSavePending();
  /// Writes a pending delayed save now, then waits until every save asked for is on disk
  /// (a requested save is never lost with the process).
  static void FlushPendingSave();
  /// Waits until every save handed to the writer is on disk or has failed, then reports the failures.
  static void WaitForSaves();
  /// Pause and quit call it: writes a pending delayed save now; else, when the state's
  /// content (its bytes leaving the save counter and save time aside) differs from what
  /// was last written or read, writes it once, whatever the one-write-per-second window;
  /// then waits until the writer has put every save on disk.
  static void SaveUnsavedChanges();
  /// The current spacing of server saves, in real seconds (1.0 to about 2.0).
  static float SaveDelayInSeconds();
  /// A new random GUID: 32 lower-case hexadecimal digits in groups of 8-4-4-4-12. Drawn
  /// from the system's random source, never from the game's generator.
  static std::string NewGuid();
};

}  // namespace Zorvo
