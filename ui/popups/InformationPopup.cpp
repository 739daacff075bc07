/*
 * Turns clicks on the yes and no buttons into one event that listeners reach without holding a
 * popup. The click listeners live from OnCreate to OnDestroy, so disabling the popup does not drop
 * them.
 */
#include "ui/popups/InformationPopup.h"

#include "engine/core/PerWorld.h"
#include "engine/data/TypeRegistry.h"

namespace Zorvo {

namespace {
// One event per world, shared by the popups in it, so a handler cannot tell from the event which
// popup answered.
engine::PerWorldEvent<InformationPopup::DialogResponse> dialogResponse;
}  // namespace

engine::Event<InformationPopup::DialogResponse>& InformationPopup::OnDialogResponse() { return dialogResponse; }

void InformationPopup::OnCreate() {
  auto respond = [](DialogResponse response) {
    if (dialogResponse.HasHandlers()) dialogResponse.Invoke(response);
  };
  if (yesButton) yesListener_ = yesButton->onClick.AddListener([respond] { respond(DialogResponse::Yes); });
  if (noButton) noListener_ = noButton->onClick.AddListener([respond] { respond(DialogResponse::No); });
}

void InformationPopup::OnDestroy() {
  yesListener_.Unsubscribe();
  noListener_.Unsubscribe();
}

void InformationPopup::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("yesButton", yesButton);
  v("noButton", noButton);
}

ENGINE_REGISTER_TYPE(InformationPopup, "Zorvo.InformationPopup");

}  // namespace Zorvo
