// Camera fitting from a design aspect, the drag threshold, zooming relative to the fitted
// size with and without layers, and the camera moves on hub messages.
#include <gtest/gtest.h>

#include <cmath>

#include "core/messages/GlobalMessagesHub.h"
#include "engine/device/Screen.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "gameplay/camera/CameraMovementController.h"
#include "gameplay/camera/SmoothCameraFollow.h"
#include "services/camera/CameraMessages.h"
#include "services/camera/CameraResize.h"
#include "services/camera/LayeredCameraZoomer.h"
#include "tests/support/TestWorld.h"
#include "ui/layout/CameraResizeByCanvasScale.h"
#include "ui/menus/UIManager.h"

using engine::Camera;
using engine::Screen;
using testing_support::TestWorld;
using namespace Zorvo;

namespace {

/// A camera of orthographic size 6.4 on an inactive object.
Camera& MakeCamera(TestWorld& t) {
  // The object is left inactive so that callers can add components and set their fields before
  // anything starts.
  auto object = t.Make("Main Camera", false);
  auto& camera = object->AddComponent<Camera>();
  camera.orthographicSize = 6.4f;
  return camera;
}

CameraResize& Fit(TestWorld& t, Camera& camera, bool fitHeight, bool allowToZoomIn = false) {
  auto& resize = camera.sceneObject().AddComponent<CameraResize>();
  resize.designAspectWidth = 720;
  resize.designAspectHeight = 1280;
  resize.stretchToFitDesignHeight = fitHeight;
  resize.allowToZoomIn = allowToZoomIn;
  // Activation comes after the fields are set, because the fit is calculated from them at the
  // start. The step makes sure it has run before the caller reads any result.
  camera.sceneObject().SetActive(true);
  t.Step();
  return resize;
}

}  // namespace

TEST(CameraResizeTest, FitsTheDesignAspectOnScreensOfSeveralShapes) {
  struct Case {
    int width, height;
    bool fitHeight, allowToZoomIn;
    // The expected sizes are half heights. A design half height of 6.4 at aspect 720 / 1280 =
    // 0.5625 gives a half width of 3.6. At 1080x2340 keeping that width needs 3.6 / 0.4615 = 7.8;
    // at 2340x1080 it needs just 1.66, which is below 6.4 and so applies only when zooming in is
    // allowed.
    float size;
  } cases[] = {
      {1080, 2340, true, false, 6.4f},                     // taller than the design, height kept
      {1080, 2340, false, false, 3.6f / (1080.f / 2340)},  // the whole design width stays visible
      {720, 1280, false, false, 6.4f},                     // the design's own shape
      {2340, 1080, false, false, 6.4f},                    // wider: never less than the design height
      {2340, 1080, false, true, 3.6f / (2340.f / 1080)},   // unless zooming in is allowed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " fitHeight " << c.fitHeight << " zoomIn "
                                    << c.allowToZoomIn);
    // Each shape gets a new world, and the screen size is set before the camera starts, since that
    // is when it is read.
    TestWorld t;
    Screen::SetSize(c.width, c.height);
    auto& camera = MakeCamera(t);
    auto& resize = Fit(t, camera, c.fitHeight, c.allowToZoomIn);
    EXPECT_NEAR(camera.orthographicSize, c.size, 1e-4f);
    // The fitted size is static, so other code can read it without finding the component. It also
    // means that the latest fit overwrites the value of earlier ones.
    EXPECT_FLOAT_EQ(CameraResize::desiredSize, camera.orthographicSize);
    EXPECT_FLOAT_EQ(resize.designHeight, 6.4f);
    EXPECT_FLOAT_EQ(resize.designWidth, 3.6f);
    EXPECT_FLOAT_EQ(CameraResize::designAspect, 0.5625f);
    EXPECT_FLOAT_EQ(CameraResize::inverseDesignAspect, 1 / 0.5625f);
  }
}

TEST(CameraResizeTest, ScalesTheDragThresholdToTheScreen) {
  TestWorld t;
  Screen::SetSize(1080, 2340);
  auto events = engine::EventSystem::current();
  auto& camera = MakeCamera(t);
  auto& resize = Fit(t, camera, true);
  EXPECT_EQ(events->pixelDragThreshold, 9);  // 1.5 ^ 1.5 × 5 = 9.19
  resize.horizontalDragResolution = false;
  // With the horizontal option off, the argument is measured against the design height: 2340 /
  // 1280 = 1.828, raised to 1.5 is 2.47, times 5 is 12.36, cut to 12.
  EXPECT_EQ(resize.DragThresholdFor(2340), static_cast<int>(std::pow(2340.f / 1280, 1.5f) * 5));
}

TEST(CameraResizeTest, AMissingDesignResolutionIsReportedAndNothingIsFitted) {
  TestWorld t;
  auto& camera = MakeCamera(t);
  auto& resize = camera.sceneObject().AddComponent<CameraResize>();
  // Only the width is given, so no aspect can be formed from the pair and the fit has to be
  // refused.
  resize.designAspectWidth = 720;
  camera.sceneObject().SetActive(true);
  t.Step();
  EXPECT_EQ(t.LogsOfType(engine::LogType::Error).size(), 1u);
  // desiredSize is static, so this check also relies on no value being carried over from a test
  // that ran earlier.
  EXPECT_FLOAT_EQ(CameraResize::desiredSize, 0);
  EXPECT_FLOAT_EQ(camera.orthographicSize, 6.4f);
}

namespace {

// Sets up a zoomer beside a fitted camera. The screen has the design's own shape, so the fit keeps
// 6.4 and a zoom of 1 stands for exactly that size.
class ZoomTest : public ::testing::Test {
 protected:
  ZoomTest() { Screen::SetSize(720, 1280); }

  template <class Z>
  Z& Zoomer() {
    auto& camera = MakeCamera(t);
    // A zoomer works relative to the size found by CameraResize, so the fit is added and
    // configured first, and both components start together on activation.
    camera.sceneObject().AddComponent<CameraResize>();
    auto& resize = *camera.GetComponent<CameraResize>();
    resize.designAspectWidth = 720;
    resize.designAspectHeight = 1280;
    auto& zoomer = camera.sceneObject().AddComponent<Z>();
    camera.sceneObject().SetActive(true);
    t.Step();
    return zoomer;
  }
  /// Frames until the zoomer disables itself (at most `limit`).
  int RunUntilDisabled(CameraZoomer& zoomer, int limit = 600) {
    int frames = 0;
    // The limit keeps a zoomer that never settles from hanging the run. In that case the result
    // equals the limit, which is why callers check for fewer than 600 frames.
    while (zoomer.enabled() && frames < limit) {
      t.Step();
      ++frames;
    }
    return frames;
  }

  TestWorld t;
};

}  // namespace

TEST_F(ZoomTest, AZoomerEasesToItsTargetOnRealTimeAndStops) {
  auto& zoomer = Zoomer<CameraZoomer>();
  EXPECT_FALSE(zoomer.enabled());  // already at its zoom when it started
  EXPECT_FLOAT_EQ(zoomer.CurrentZoom(), 1);
  // A difference of 0.0005 counts as already reached, so the zoomer isn't switched on for it.
  zoomer.SetTargetZoom(1.0005f);
  EXPECT_FALSE(zoomer.enabled());
  zoomer.SetTargetZoom(2);
  EXPECT_TRUE(zoomer.enabled());
  engine::Time::SetTimeScale(0);  // zooming goes on while the game is paused
  t.Step(3);
  const float partway = zoomer.CurrentZoom();
  EXPECT_GT(partway, 1.f);
  EXPECT_LT(partway, 2.f);
  EXPECT_LT(RunUntilDisabled(zoomer), 600);
  EXPECT_NEAR(zoomer.CurrentZoom(), 2, 0.001f);
  // Zoom is a factor on the fitted size: at 2 the camera's size is close to 6.4 × 2 = 12.8.
  EXPECT_FLOAT_EQ(zoomer.cameraComponent->orthographicSize, CameraResize::desiredSize * zoomer.CurrentZoom());

  zoomer.SetZoom(0.5f);
  EXPECT_FLOAT_EQ(zoomer.CurrentZoom(), 0.5f);
  // The target is written directly to the field, so JumpToTargetZoom alone has to apply it,
  // without any frame running.
  zoomer.desiredZoom = 3;
  zoomer.JumpToTargetZoom();
  EXPECT_FLOAT_EQ(zoomer.CurrentZoom(), 3);
  EXPECT_FALSE(zoomer.enabled());
}

TEST_F(ZoomTest, ATimedLayerRulesUntilItExpiresThenAHeldLayerThenTheBase) {
  auto& zoomer = Zoomer<LayeredCameraZoomer>();
  zoomer.layers.resize(2);
  // In the three-argument form the second value is a duration in seconds and the third the layer.
  // A negative duration means no time limit: the layer ends when its zoom is reached.
  zoomer.SetTargetZoom(1.5f, -1, 0);  // held until reached
  zoomer.SetTargetZoom(3, 2.f, 1);    // for 2 s of real time
  t.StepSeconds(1.9);
  EXPECT_EQ(zoomer.activeLayer, 1);
  EXPECT_NEAR(zoomer.CurrentZoom(), 3, 0.01f);
  EXPECT_TRUE(zoomer.enabled());  // a timed layer stays until it expires
  // This brings the total to 2.1 s, just past the 2 s given to layer 1. Layer 0 was waiting
  // underneath and takes over.
  t.StepSeconds(0.2);
  EXPECT_EQ(zoomer.activeLayer, 0);
  int frames = 0;
  while (zoomer.layers[0].activeUntilDesiredValue && frames++ < 600) t.Step();
  EXPECT_NEAR(zoomer.CurrentZoom(), 1.5f, 0.001f);
  // Layer 0 gives up its hold in the frame that reaches its zoom, and the active layer is chosen
  // again in the next one, hence the extra step.
  t.Step();
  EXPECT_EQ(zoomer.activeLayer, -1);  // the base zoom again
  EXPECT_LT(RunUntilDisabled(zoomer), 600);
  EXPECT_NEAR(zoomer.CurrentZoom(), 1, 0.001f);
}

TEST_F(ZoomTest, SettingALayersZoomEndsTheLayersAboveIt) {
  auto& zoomer = Zoomer<LayeredCameraZoomer>();
  zoomer.layers.resize(3);
  // With four arguments the second value is the layer's own looseness and the duration moves to
  // third place. The call below gives no looseness, so layer 1 takes the base value.
  zoomer.SetTargetZoom(2, 0.3f, 10.f, 2);
  zoomer.SetTargetZoom(4, 10.f, 1);
  EXPECT_FLOAT_EQ(zoomer.layers[2].snapLooseness, 0.3f);
  EXPECT_FLOAT_EQ(zoomer.layers[1].snapLooseness, zoomer.baseSnapLooseness);
  // A higher layer wins over a lower one, so layers 1 and 2 must be ended here; otherwise layer
  // 2's 10 s would keep hiding the zoom just set on layer 0.
  zoomer.SetZoom(0.8f, 5, 0);
  EXPECT_FLOAT_EQ(zoomer.CurrentZoom(), 0.8f);
  EXPECT_FALSE(zoomer.layers[1].activeUntilDesiredValue);
  EXPECT_FLOAT_EQ(zoomer.layers[1].expirationTime, 0);
  EXPECT_FLOAT_EQ(zoomer.layers[2].expirationTime, 0);
  t.Step();
  EXPECT_EQ(zoomer.activeLayer, 0);

  // With two arguments the second value is a looseness, not a duration, and the call addresses the
  // base zoom.
  zoomer.SetTargetZoom(2, 0.05f);  // the base with a looseness of its own
  EXPECT_FLOAT_EQ(zoomer.baseSnapLooseness, 0.05f);
  zoomer.SetZoom(1);
  // Setting the base zoom directly also takes back the looseness given above, so a special value
  // doesn't affect later moves.
  EXPECT_FLOAT_EQ(zoomer.baseSnapLooseness, zoomer.originalSnapLooseness);
  EXPECT_FALSE(zoomer.enabled());
  // The base lies below the layers, so setting it ends layer 0 as well, although its 5 s had not
  // run out.
  EXPECT_FLOAT_EQ(zoomer.layers[0].expirationTime, 0);

  t.ClearLogs();
  // The valid indices are 0 to 2. A rejected call logs one error and leaves the zoom at 1.
  zoomer.SetTargetZoom(2, 1.f, 3);  // no layer 3
  zoomer.SetZoom(2, 1, -1);
  EXPECT_EQ(t.LogsOfType(engine::LogType::Error).size(), 2u);
  EXPECT_FLOAT_EQ(zoomer.CurrentZoom(), 1);
}

TEST(ZoomWithoutFit, ReadsOneIgnoresWritesAndSaysWhyOnce) {
  TestWorld t;
  auto& camera = MakeCamera(t);
  auto& zoomer = camera.sceneObject().AddComponent<CameraZoomer>();
  camera.sceneObject().SetActive(true);
  t.Step();
  zoomer.SetZoom(2);
  EXPECT_FLOAT_EQ(zoomer.CurrentZoom(), 1);
  EXPECT_FLOAT_EQ(camera.orthographicSize, 6.4f);
  // Starting, writing and reading all meet the lack of a fitted size, yet the reason is logged a
  // single time.
  EXPECT_EQ(t.LogsOfType(engine::LogType::Error).size(), 1u);
}

namespace {

// Puts a camera, its follow and the message-driven controller on one object at (2, 1, -10). At
// size 3 and aspect 4/3 the view is 8 units wide and 6 high, which the expected targets are based
// on. The raw pointers belong to that object and must not be used once it is destroyed.
class CameraMoveTest : public ::testing::Test {
 protected:
  CameraMoveTest() {
    Screen::SetSize(800, 600);  // aspect 4/3
    auto object = t.Make("Main Camera", false);
    object->transform().SetPosition({2, 1, -10});
    camera = &object->AddComponent<Camera>();
    camera->orthographicSize = 3;
    follow = &object->AddComponent<SmoothCameraFollow>();
    controller = &object->AddComponent<CameraMovementController>();
    object->SetActive(true);
  }
  TestWorld t;
  Camera* camera = nullptr;
  SmoothCameraFollow* follow = nullptr;
  CameraMovementController* controller = nullptr;
};

}  // namespace

TEST_F(CameraMoveTest, MessagesPointTheFollowAtScreenFractionsOrTheDefault) {
  EXPECT_EQ(controller->defaultPosition, engine::Vector3(2, 1, -10));
  GlobalMessagesHub::Instance().Dispatch(MoveCameraToScreenPercentMessage({0.5f, 0.5f}));
  EXPECT_TRUE(follow->hasTarget);
  EXPECT_EQ(follow->targetPosition, engine::Vector3(2, 1, 0));
  GlobalMessagesHub::Instance().Dispatch(MoveCameraToScreenPercentMessage({0.25f, 0.5f}));
  // The target moves against the fraction: (0.5 − 0.25) × 8 = 2 to the right of x = 2 gives 4.
  // This makes the camera's starting point appear a quarter of the way across the screen.
  EXPECT_EQ(follow->targetPosition, engine::Vector3(4, 1, 0));  // a quarter of the 8-unit-wide screen
  GlobalMessagesHub::Instance().Dispatch(MoveCameraToScreenPercentMessage({0.5f, 1}));
  // The same rule vertically: (0.5 − 1) × 6 = −3, so y goes from 1 to −2. No frame has run in
  // between, so the camera is still at its starting place.
  EXPECT_EQ(follow->targetPosition, engine::Vector3(2, -2, 0));
  GlobalMessagesHub::Instance().Dispatch(*MoveCameraToDefaultMessage::instance);
  EXPECT_EQ(follow->targetPosition, engine::Vector3(2, 1, -10));
  // A screen move aims at depth 0, and the follow's offset keeps the camera's own depth.
  GlobalMessagesHub::Instance().Dispatch(MoveCameraToScreenPercentMessage({0.25f, 0.5f}));
  t.StepSeconds(2);
  EXPECT_NEAR(camera->transform().position().x, 4, 1e-3f);
  EXPECT_NEAR(camera->transform().position().z, -10, 1e-3f);
}

TEST_F(CameraMoveTest, GeneratorsDescribeTheMoveMessages) {
  MoveCameraToScreenPercentMessageGenerator screen;
  screen.targetScreenPercent = {0.2f, 0.7f};
  EXPECT_EQ(screen.GetMessageType(), MessageType<MoveCameraToScreenPercentMessage>());
  auto message = screen.New();
  // The type is asserted before As is used, because the next line dereferences its result.
  ASSERT_TRUE(message->Is<MoveCameraToScreenPercentMessage>());
  EXPECT_EQ(message->As<MoveCameraToScreenPercentMessage>()->targetScreenPercent, engine::Vector2(0.2f, 0.7f));
  MoveCameraToDefaultMessageGenerator back;
  EXPECT_EQ(back.GetMessageType(), MessageType<MoveCameraToDefaultMessage>());
  EXPECT_NE(back.New(), MoveCameraToDefaultMessage::instance);  // a new message each time

  // A destroyed controller leaves the hub.
  t.world().Destroy(controller->sceneObject());
  t.Step();
  // A controller still subscribed at this point would be called after its destruction, and the
  // exception log would show it.
  GlobalMessagesHub::Instance().Dispatch(*MoveCameraToDefaultMessage::instance);
  EXPECT_TRUE(t.LogsOfType(engine::LogType::Exception).empty());
}

TEST(CameraResizeByCanvasScaleTest, TakesTheUICanvasScaleFactorAsTheCameraSize) {
  TestWorld t;
  auto ui = t.Make("UI");
  auto& manager = ui->AddComponent<UIManager>();
  auto canvasObject = engine::SceneObject::CreateUI("Canvas", {});
  auto& canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas.SetScaleFactor(2.5f);
  // The canvas is assigned before the camera is activated, because the size is taken over at the
  // start.
  manager.canvas = engine::Ref<engine::Canvas>(&canvas);
  auto& camera = MakeCamera(t);
  camera.sceneObject().AddComponent<CameraResizeByCanvasScale>();
  camera.sceneObject().SetActive(true);
  t.Step();
  EXPECT_FLOAT_EQ(camera.orthographicSize, 2.5f);

  manager.canvas.Reset();  // without a canvas the size stays and the reason is logged
  // A second camera is needed since the first has already taken its size. This one starts without
  // a canvas and keeps its 6.4.
  auto& other = MakeCamera(t);
  other.sceneObject().AddComponent<CameraResizeByCanvasScale>();
  other.sceneObject().SetActive(true);
  t.Step();
  EXPECT_FLOAT_EQ(other.orthographicSize, 6.4f);
  EXPECT_EQ(t.LogsOfType(engine::LogType::Error).size(), 1u);
}
