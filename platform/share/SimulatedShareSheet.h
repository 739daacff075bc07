#pragma once

#include <string>
#include <vector>

#include "platform/sdk/CallRecorder.h"
#include "platform/share/IShareSheet.h"

namespace platform {

/// The share sheet of the desktop and of tests. The desktop has no share path; a test
/// that plays a phone sets `hasSharePath` and reads the started choosers. Each chooser
/// is recorded as "StartChooser(title)".
class SimulatedShareSheet final : public IShareSheet, public CallRecorder {
 public:
  struct Chooser {
    ShareIntent intent;
    std::string title;
  };

  bool HasSharePath() override { return hasSharePath; }
  void StartChooser(const ShareIntent& intent, const std::string& chooserTitle) override;

  bool hasSharePath = false;
  /// The choosers started so far, oldest first.
  const std::vector<Chooser>& choosers() const { return choosers_; }

 private:
  std::vector<Chooser> choosers_;
};

}  // namespace platform
