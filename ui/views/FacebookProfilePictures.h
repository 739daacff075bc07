#pragma once

#include <string>

#include "core/web/WWWUtils.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RawImage.h"
#include "ui/draw/DrawableBase.h"

namespace Zorvo {

/// Shows a social-network user's profile picture, or a placeholder while there is none:
/// logged out, a cached picture of the user or the placeholder; logged in, the picture
/// asked for at `requestSize`, with `parentObject` hidden until it arrives. Its log-in
/// subscriptions end when it is disabled, its picture subscription when it is destroyed;
/// a late answer for another user, or one without a picture, changes nothing. Its own
/// exceptions are reported under "FBPicture…" tags and never let through.
class FacebookProfilePictureBase : public DrawableBase {
 public:
  using Texture = WWWUtils::Texture;

  /// Drawn only while the player is logged in.
  bool showOnlyWhenLoggedIn = false;
  std::string userId;
  /// The placeholder's texture name, taken from the component's own image at creation.
  std::string imagePlacholder;
  int requestSize = 128;
  int desiredSize = 128;
  /// Hidden while a picture loads; optional.
  engine::Ref<engine::SceneObject> parentObject;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  /// The base condition and, with showOnlyWhenLoggedIn, the log-in.
  bool ShouldDraw() override;
  /// Shows the picture when drawn.
  bool OnDraw() override;
  /// Whose picture is shown.
  virtual std::string GetUserId() { return userId; }
  /// Shows the picture, or the placeholder for null.
  virtual void SetTexture(const Texture& texture) = 0;
  /// Sets the user and shows their picture.
  void SetUserId(const std::string& newUserId);
  /// Shows the picture the log-in state allows, asking for it when logged in.
  void SetImage();
  /// A picture answer: shows it when it is this user's.
  void OnPictureResponse(const std::string& id, const Texture& picture);
  /// The picture shown now; null while the placeholder is shown.
  const Texture& shownPicture() const { return shown_; }

  void Fields(engine::FieldVisitor& v) override;

 protected:
  Texture shown_;

 private:
  engine::Subscription loggedIn_;
  engine::Subscription loggedOut_;
  engine::Subscription picture_;
};

/// A profile picture drawn by the object's sprite renderer, scaled to `desiredSize`.
class FacebookProfilePicture : public FacebookProfilePictureBase {
 public:
  engine::Ref<engine::SpriteRenderer> imageComponent;

  /// Takes the sprite renderer and its sprite as the placeholder.
  void OnCreate() override;
  void SetTexture(const Texture& texture) override;
};

/// A profile picture drawn by the object's raw image (the downloaded picture, or the
/// placeholder's texture while there is none), sized `desiredSize` square.
class UIFacebookProfilePicture : public FacebookProfilePictureBase {
 public:
  engine::Ref<engine::RawImage> imageComponent;

  /// Takes the raw image and its texture as the placeholder.
  void OnCreate() override;
  void SetTexture(const Texture& texture) override;
};

}  // namespace Zorvo
