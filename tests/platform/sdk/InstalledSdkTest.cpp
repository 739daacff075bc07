// The access point of every SDK and device: the simulation until another is installed, a
// null one refused by name, and a fresh simulation for every world.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/ads/AdMediationSdk.h"
#include "platform/ads/AdvertisingId.h"
#include "platform/ads/SimulatedAdMediationSdk.h"
#include "platform/ads/SimulatedAdvertisingIdClient.h"
#include "platform/analytics/AnalyticsSdkA.h"
#include "platform/analytics/AnalyticsSdkB.h"
#include "platform/analytics/AnalyticsSdkC.h"
#include "platform/analytics/AttributionSdk.h"
#include "platform/analytics/CrashReporter.h"
#include "platform/analytics/SimulatedAnalyticsSdkA.h"
#include "platform/analytics/SimulatedAnalyticsSdkB.h"
#include "platform/analytics/SimulatedAnalyticsSdkC.h"
#include "platform/analytics/SimulatedAttributionSdk.h"
#include "platform/analytics/SimulatedCrashReporter.h"
#include "platform/device/Battery.h"
#include "platform/device/Haptics.h"
#include "platform/device/SimulatedBattery.h"
#include "platform/device/SimulatedHaptics.h"
#include "platform/gameservices/GameServicesSdk.h"
#include "platform/gameservices/SimulatedGameServicesSdk.h"
#include "platform/store/SimulatedStore.h"
#include "platform/store/Store.h"
#include "tests/support/TestWorld.h"

using testing_support::TestWorld;

namespace {

// One case per access point: the access class, its simulation, the name its errors give,
// and one call the simulation records.
struct StoreCase {
  using Access = platform::Store;
  using Simulation = platform::SimulatedStore;
  // Serves twice: as the end of the message "cannot install null store", which is compared in
  // full, and as the source of the test's name. It must therefore match the access class's own
  // wording to the letter.
  static constexpr const char* kName = "store";
  // Touch must add exactly one record, since the tests below compare the number of calls with 1.
  // The same holds for the other cases.
  static void Touch() { Access::Current().Initialize({}, "GooglePlay", {}); }
};
struct AdMediationCase {
  using Access = platform::AdMediationSdk;
  using Simulation = platform::SimulatedAdMediationSdk;
  static constexpr const char* kName = "ad-mediation SDK";
  static void Touch() { Access::Current().SetUserId("u1"); }
};
struct AdvertisingIdCase {
  using Access = platform::AdvertisingId;
  using Simulation = platform::SimulatedAdvertisingIdClient;
  static constexpr const char* kName = "advertising-id client";
  // The answer is dropped; the desktop default returns normally, so the call leaves its record and
  // does not throw.
  static void Touch() { Access::Current().GetAdvertisingIdInfo(); }
};
struct AnalyticsACase {
  using Access = platform::AnalyticsSdkA;
  using Simulation = platform::SimulatedAnalyticsSdkA;
  static constexpr const char* kName = "analytics SDK A";
  static void Touch() { Access::Current().SetUserId("u1"); }
};
struct AnalyticsBCase {
  using Access = platform::AnalyticsSdkB;
  using Simulation = platform::SimulatedAnalyticsSdkB;
  static constexpr const char* kName = "analytics SDK B";
  static void Touch() { Access::Current().SetCustomId("u1"); }
};
struct AnalyticsCCase {
  using Access = platform::AnalyticsSdkC;
  using Simulation = platform::SimulatedAnalyticsSdkC;
  static constexpr const char* kName = "analytics SDK C";
  static void Touch() { Access::Current().SetUserId("u1"); }
};
struct AttributionCase {
  using Access = platform::AttributionSdk;
  using Simulation = platform::SimulatedAttributionSdk;
  static constexpr const char* kName = "attribution SDK";
  static void Touch() { Access::Current().SetCustomerUserId("u1"); }
};
struct CrashReporterCase {
  using Access = platform::CrashReporter;
  using Simulation = platform::SimulatedCrashReporter;
  static constexpr const char* kName = "crash reporter";
  static void Touch() { Access::Current().SetUserId("u1"); }
};
struct BatteryCase {
  using Access = platform::Battery;
  using Simulation = platform::SimulatedBattery;
  static constexpr const char* kName = "battery";
  // Reading the level is a recorded call, so a plain getter is enough here.
  static void Touch() { Access::Current().level(); }
};
struct HapticsCase {
  using Access = platform::Haptics;
  using Simulation = platform::SimulatedHaptics;
  static constexpr const char* kName = "haptics";
  static void Touch() { Access::Current().Cancel(); }
};
struct GameServicesCase {
  using Access = platform::GameServices;
  using Simulation = platform::SimulatedGameServicesSdk;
  static constexpr const char* kName = "game-services SDK";
  // Signing out is recorded even though nobody has signed in.
  static void Touch() { Access::Current().SignOut(); }
};

using Cases =
    testing::Types<StoreCase, AdMediationCase, AdvertisingIdCase, AnalyticsACase, AnalyticsBCase, AnalyticsCCase,
                   AttributionCase, CrashReporterCase, BatteryCase, HapticsCase, GameServicesCase>;

// Gives GoogleTest a readable name for each case in place of its index. Test names may not contain
// spaces or dashes, so "ad-mediation SDK" becomes "ad_mediation_SDK". Two cases must not end up
// with the same name.
struct CaseNames {
  template <class Case>
  static std::string GetName(int) {
    std::string name = Case::kName;
    for (char& c : name)
      if (c == ' ' || c == '-') c = '_';
    return name;
  }
};

// Empty because each test makes its own TestWorld; GoogleTest needs a class template here to hand
// the case over as TypeParam.
template <class Case>
class InstalledSdk : public testing::Test {};
// Runs each typed test below once for each of the eleven cases. A new access point needs a case
// struct and an entry in Cases, or it is not covered.
TYPED_TEST_SUITE(InstalledSdk, Cases, CaseNames);

TYPED_TEST(InstalledSdk, TheSimulationIsInUseAndRecordsWhatItIsCalled) {
  using Case = TypeParam;
  TestWorld t;
  typename Case::Simulation& simulated = Case::Access::Simulated();
  // Comparing addresses shows that both accessors return the same object, not two that look alike.
  EXPECT_EQ(&Case::Access::Current(), &simulated);
  // Fetching the SDK must not count as a call, or the single record expected after Touch would be
  // off by one.
  EXPECT_TRUE(simulated.calls().empty());
  Case::Touch();
  EXPECT_EQ(simulated.calls().size(), 1u);
}

TYPED_TEST(InstalledSdk, ANullImplementationIsRefusedByNameAndTheOldOneStays) {
  using Case = TypeParam;
  TestWorld t;
  // Leaves a mark on the simulation in use. If the refused install had swapped in a new one, the
  // count at the end would be 0 and not 1.
  Case::Touch();
  try {
    Case::Access::Install(nullptr);
    // Reached only if Install returned normally, in which case the catch block would not run.
    ADD_FAILURE() << "a null " << Case::kName << " was installed";
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(std::string(e.what()), std::string("cannot install null ") + Case::kName);
  }
  EXPECT_EQ(Case::Access::Simulated().calls().size(), 1u);
}

// Covers both ends of an installation: the new object takes over at once with none of the old
// records, and the next world does not inherit it.
TYPED_TEST(InstalledSdk, AnInstalledOneIsInUseUntilTheWorldEnds) {
  using Case = TypeParam;
  {
    TestWorld t;
    // Gives the old simulation a record, so that the empty list after the install can come only
    // from the new one.
    Case::Touch();
    auto installed = std::make_unique<typename Case::Simulation>();
    // The address has to be taken before the move, which leaves the unique_ptr null. It is used
    // inside this block alone, while the installed object is alive.
    typename Case::Simulation* expected = installed.get();
    Case::Access::Install(std::move(installed));
    // The replacement is itself of the simulation's type, so Simulated() returns it instead of
    // throwing.
    EXPECT_EQ(&Case::Access::Simulated(), expected);
    EXPECT_TRUE(Case::Access::Simulated().calls().empty());
    Case::Touch();
    EXPECT_EQ(expected->calls().size(), 1u);
  }
  // Made after the inner block has ended the first world; the record left by the second Touch must
  // be gone.
  TestWorld t;
  EXPECT_TRUE(Case::Access::Simulated().calls().empty());
}

}  // namespace
