/*
 * Registers the generators of the tutorial messages under the names that data uses for them, and
 * lists the fields of the one generator here that carries more than its base does.
 */
#include "ui/tutorial/TutorialMessages.h"

#include "engine/data/TypeRegistry.h"

namespace Zorvo {

void TutorialUIDrawnMessageGenerator::Fields(engine::FieldVisitor& v) {
  MessageGeneratorBase<TutorialUIDrawnMessage>::Fields(v);
  // Data fills this member, and New() passes it to each message it builds.
  v("tutorialUI", tutorialUI);
}

ENGINE_REGISTER_TYPE(TutorialStartedMessageGenerator, "Zorvo.TutorialStartedMessageGenerator");
ENGINE_REGISTER_TYPE(TutorialOverMessageGenerator, "Zorvo.TutorialOverMessageGenerator");
ENGINE_REGISTER_TYPE(TutorialSkippedMessageGenerator, "Zorvo.TutorialSkippedMessageGenerator");
ENGINE_REGISTER_TYPE(TutorialUIHiddenMessageGenerator, "Zorvo.TutorialUIHiddenMessageGenerator");
ENGINE_REGISTER_TYPE(TutorialUIDrawnMessageGenerator, "Zorvo.TutorialUIDrawnMessageGenerator");
ENGINE_REGISTER_TYPE(TutorialSequenceOverMessageGenerator, "Zorvo.TutorialSequenceOverMessageGenerator");

}  // namespace Zorvo
