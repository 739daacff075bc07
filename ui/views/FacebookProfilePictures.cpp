/*
 * Keeps a profile picture in step with the log-in state and the chosen user. Drawing, a new user
 * id and the log-in events lead to SetImage, which either settles the picture at once through
 * SetTexture or subscribes to the picture answers and sends a request. OnPictureResponse then
 * filters the answers and finishes the work. The two derived classes differ only in the component
 * they draw with and in how they apply desiredSize; each takes its placeholder from that component
 * in OnCreate, which must come before the first SetTexture.
 */
#include "ui/views/FacebookProfilePictures.h"

#include <exception>

#include "core/analytics/BI.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "services/scene/Utilities.h"
#include "social/facebook/FacebookController.h"
#include "social/facebook/FacebookUserDetails.h"

namespace Zorvo {

void FacebookProfilePictureBase::OnEnable() {
  engine::Ref<FacebookProfilePictureBase> self(this);
  // Wraps a member function for an event without parameters. The reference is tested when the
  // event fires, as the component may be gone by then.
  auto call = [self](void (FacebookProfilePictureBase::*handler)()) {
    return [self, handler] {
      if (self) ((*self).*handler)();
    };
  };
  // The handler is picked at enabling, so a later change of showOnlyWhenLoggedIn affects log-outs
  // only after the next enabling.
  loggedOut_ = FacebookController::OnLoggedOut().Subscribe(
      showOnlyWhenLoggedIn ? call(&DrawableBase::Hide) : call(&FacebookProfilePictureBase::SetImage));
  loggedIn_ = FacebookController::OnLoggedIn().Subscribe(call(&FacebookProfilePictureBase::SetImage));
}

// The picture subscription is left alone here, so a request under way can still be answered while
// the component is disabled.
void FacebookProfilePictureBase::OnDisable() {
  loggedIn_.Unsubscribe();
  loggedOut_.Unsubscribe();
}

void FacebookProfilePictureBase::OnDestroy() { picture_.Unsubscribe(); }

bool FacebookProfilePictureBase::ShouldDraw() {
  return DrawableBase::ShouldDraw() && (!showOnlyWhenLoggedIn || FacebookController::IsLoggedIn());
}

bool FacebookProfilePictureBase::OnDraw() {
  if (!DrawableBase::OnDraw()) return false;
  SetImage();
  return true;
}

void FacebookProfilePictureBase::SetUserId(const std::string& newUserId) {
  userId = newUserId;
  SetImage();
}

void FacebookProfilePictureBase::SetImage() {
  if (!Utilities::IsAlive(*this)) return;
  const std::string id = GetUserId();
  if (!FacebookController::IsLoggedIn()) {
    auto cached = FacebookUserDetails::Get(id);
    SetTexture(cached && cached->picture ? cached->picture : nullptr);
    return;
  }
  // Without a user there is nobody to ask for: the placeholder is shown and no request goes out.
  if (id.empty()) {
    SetTexture(nullptr);
    return;
  }
  // Hiding and subscribing both precede FetchPicture. An answer delivered during that call is then
  // not missed, and the parent it activates is not hidden again afterwards.
  if (parentObject) parentObject->SetActive(false);
  engine::Ref<FacebookProfilePictureBase> self(this);
  picture_ =
      FacebookUserDetails::OnPictureResponse().Subscribe([self](const std::string& answered, const Texture& picture) {
        if (self) self->OnPictureResponse(answered, picture);
      });
  FacebookUserDetails::FetchPicture(id, requestSize, requestSize);
}

void FacebookProfilePictureBase::OnPictureResponse(const std::string& id, const Texture& picture) {
  // Records which step was running, so that the catch block can pick the report's tag: an
  // exception from GetUserId, for example, is reported as "FBPictureIDCheck".
  enum class Stage { Liveness, Id, Texture } stage = Stage::Liveness;
  try {
    if (!Utilities::IsAlive(*this)) return;
    stage = Stage::Id;
    // After a change from user A to user B, A's late answer fails this test and leaves the
    // subscription in place, so B's can still arrive.
    if (id != GetUserId() || !picture) return;
    stage = Stage::Texture;
    // The wanted picture has come; further answers are ignored until SetImage subscribes again.
    picture_.Unsubscribe();
    SetTexture(picture);
    if (parentObject) parentObject->SetActive(true);
  } catch (const std::exception& e) {
    try {
      if (stage == Stage::Liveness)
        BI::Error(std::string("FBPictureNull") + (Utilities::IsAlive(*this) ? "False" : "True"), e);
      else
        BI::Error(stage == Stage::Id ? "FBPictureIDCheck" : "FBPictureSetTexture", e);
    } catch (const std::exception& reportFailure) {
      BI::Error("FBPictureNull2", reportFailure);
    }
  }
}

void FacebookProfilePictureBase::Fields(engine::FieldVisitor& v) {
  v("showOnlyWhenLoggedIn", showOnlyWhenLoggedIn);
  v("userId", userId);
  v("requestSize", requestSize);
  v("desiredSize", desiredSize);
  v("parentObject", parentObject);
}

// The engine's sprite renderer draws named sprites only, so the world-space picture is
// held by the component (shownPicture) and its renderer shows no sprite meanwhile; the
// canvas picture is drawn by its raw image.

void FacebookProfilePicture::OnCreate() {
  FacebookProfilePictureBase::OnCreate();
  imageComponent = GetComponent<engine::SpriteRenderer>();
  // Read now, because SetTexture overwrites the sprite name as soon as a picture is shown.
  if (imageComponent) imagePlacholder = imageComponent->sprite;
}

void FacebookProfilePicture::SetTexture(const Texture& texture) {
  // The same picture again keeps the renderer's copy, which the window keeps as a texture.
  const bool changed = texture != shown_ || (texture && imageComponent && !imageComponent->picture);
  // Stored only after the comparison above, which needs the previous picture; it is stored even
  // without a renderer, so shownPicture() stays right.
  shown_ = texture;
  if (imageComponent) {
    imageComponent->sprite = texture ? std::string() : imagePlacholder;
    if (changed) imageComponent->picture = texture ? texture->ToPicture() : nullptr;
  }
  if (texture && texture->width() > 0) {
    // A texture 256 wide with a desiredSize of 128 gets scale 0.5. Both axes use the width's
    // factor, which keeps the proportions, and the test above rules out a division by zero.
    const float scale = static_cast<float>(desiredSize) / static_cast<float>(texture->width());
    transform().SetLocalScale({scale, scale, 0});
  }
}

void UIFacebookProfilePicture::OnCreate() {
  FacebookProfilePictureBase::OnCreate();
  imageComponent = GetComponent<engine::RawImage>();
  if (imageComponent) imagePlacholder = imageComponent->texture;
}

void UIFacebookProfilePicture::SetTexture(const Texture& texture) {
  // The same picture again keeps the raw image's copy, which the window keeps as a texture.
  const bool changed = texture != shown_ || (texture && imageComponent && !imageComponent->picture);
  shown_ = texture;
  if (imageComponent) {
    imageComponent->texture = texture ? std::string() : imagePlacholder;
    if (changed) imageComponent->picture = texture ? texture->ToPicture() : nullptr;
  }
  // The size is a fixed square for picture and placeholder alike, so unlike the sprite version it
  // does not depend on the texture's width.
  if (auto rect = rectTransform())
    rect->SetSizeDelta({static_cast<float>(desiredSize), static_cast<float>(desiredSize)});
}

ENGINE_REGISTER_TYPE(FacebookProfilePicture, "Zorvo.FacebookProfilePicture");
ENGINE_REGISTER_TYPE(UIFacebookProfilePicture, "Zorvo.UIFacebookProfilePicture");

}  // namespace Zorvo
