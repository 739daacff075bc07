/*
 * Keeps a chooser both as call text and as a copied intent with title.
 */
#include "platform/share/SimulatedShareSheet.h"

namespace platform {

void SimulatedShareSheet::StartChooser(const ShareIntent& intent, const std::string& chooserTitle) {
  Record("StartChooser(" + chooserTitle + ")");
  choosers_.push_back({intent, chooserTitle});
}

}  // namespace platform
