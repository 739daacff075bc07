#pragma once

#include <string>
#include <vector>

#include "core/messages/IMessageHandler.h"
#include "ui/draw/DrawableBase.h"

namespace Zorvo {

/// Shown (with `showIfTutorialShown`, else hidden) once one of its tutorials was shown:
/// recorded in GameState.ShownTutorials, or announced since its creation by a started,
/// over or skipped message or a request to show its element, which also redraws it. It
/// listens from its creation; its subscriptions end with it.
class ShowIfTutorialShown : public DrawableBase, public IMessageHandler {
 public:
  std::vector<std::string> tutorialIds;
  bool showIfTutorialShown = true;
  /// One of its tutorials was announced since its creation.
  bool tutorialShown = false;

  bool ShouldDraw() override;
  void OnCreate() override;
  void OnMessage(const Message& message) override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
