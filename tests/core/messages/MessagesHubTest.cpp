/*
 * Checks how a MessagesHubImpl delivers messages, above all when handlers subscribe, leave, die,
 * throw or dispatch again in the middle of a delivery. A dispatch goes to the subscribers of the
 * message's exact class in order of subscription, then to the global subscribers. Hub and handlers
 * keep track of each other, so either may be destroyed first. Probes write to the fixture's log
 * through one shared pointer, and the log is compared after a dispatch. Other tests cover one-time
 * handlers, message generators and the hub's cache.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/messages/CompoundMessage.h"
#include "core/messages/FrameworkMessages.h"
#include "core/messages/MessagesHubImpl.h"
#include "core/messages/OneTimeHandlers.h"
#include "engine/data/Resources.h"
#include "tests/support/TestWorld.h"

using namespace Zorvo;

namespace {

// Derived extends Base to show that delivery goes by exact class: a Derived does not reach the
// subscribers of Base.
class Base : public Message {};
class Derived : public Base {};
class Other : public Message {};

// Points at the running fixture's log and is set in its SetUp, so a Probe belongs in HubTest
// tests: elsewhere it would write through a null or dead pointer.
std::vector<std::string>* g_log = nullptr;

/// Records every message it gets as "<tag>:<class>".
class Probe : public IMessageHandler {
 public:
  explicit Probe(std::string tag) : tag_(std::move(tag)) {}
  // Runs after the entry is logged, so a handler that throws or unsubscribes here has already left
  // its trace.
  std::function<void(const Message&)> onMessage;
  void OnMessage(const Message& m) override {
    // Testing Base first does not mislabel a Derived, because Is compares the exact class and does
    // not follow inheritance.
    std::string name = m.Is<Base>() ? "Base" : m.Is<Derived>() ? "Derived" : m.Is<Other>() ? "Other" : "?";
    g_log->push_back(tag_ + ":" + name);
    if (onMessage) onMessage(m);
  }

 private:
  std::string tag_;
};

class HubTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log = &log; }
  std::vector<std::string> log;
  // Probes are locals of the test bodies, so they are destroyed before this hub, and their
  // destructors still find it alive.
  MessagesHubImpl hub;
};

}  // namespace

// A second typed subscription has no effect, whereas a second global one adds an entry and so a
// second delivery. An unsubscribe removes one global entry and leaves the other.
TEST_F(HubTest, TypeSubscribersAreUniqueGlobalOnesAreNot) {
  Probe typed("t"), global("g");
  hub.Subscribe<Base>(&typed);
  hub.Subscribe<Base>(&typed);
  hub.SubscribeGlobalSubscriber(&global);
  hub.SubscribeGlobalSubscriber(&global);
  hub.Dispatch(Base());
  EXPECT_EQ(log, (std::vector<std::string>{"t:Base", "g:Base", "g:Base"}));
  hub.UnsubscribeGlobalSubscriber(&global);
  log.clear();
  hub.Dispatch(Base());
  EXPECT_EQ(log, (std::vector<std::string>{"t:Base", "g:Base"}));
}

TEST_F(HubTest, DeliveryGoesByExactClassOnly) {
  Probe base("base"), derived("derived");
  hub.Subscribe<Base>(&base);
  hub.Subscribe<Derived>(&derived);
  hub.Dispatch(Derived());
  EXPECT_EQ(log, (std::vector<std::string>{"derived:Derived"}));
}

TEST_F(HubTest, ACompoundIsDeliveredAsItsPartsNeverItself) {
  Probe base("b"), other("o"), global("g");
  hub.Subscribe<Base>(&base);
  hub.Subscribe<Other>(&other);
  hub.SubscribeGlobalSubscriber(&global);
  auto inner = std::make_shared<CompoundMessage>(std::vector<MessagePtr>{std::make_shared<Other>()});
  // The nested compound is opened in place: Base, Other, Base. The global subscriber gets a part
  // right after that part's own subscribers, not at the end.
  CompoundMessage compound({std::make_shared<Base>(), inner, std::make_shared<Base>()});
  hub.Dispatch(compound);
  EXPECT_EQ(log, (std::vector<std::string>{"b:Base", "g:Base", "o:Other", "g:Other", "b:Base", "g:Base"}));
  EXPECT_THROW(hub.Dispatch(std::shared_ptr<Message>()), std::invalid_argument);
}

TEST_F(HubTest, AThrowingHandlerStopsThatDeliveryOnly) {
  Probe first("1"), second("2"), global("g");
  bool fail = true;
  first.onMessage = [&](const Message&) {
    if (fail) throw std::runtime_error("handler failed");
  };
  hub.Subscribe<Base>(&first);
  hub.Subscribe<Base>(&second);
  hub.SubscribeGlobalSubscriber(&global);
  // The exception leaves Dispatch at once, so neither the second handler nor the global list is
  // reached. The complete delivery further down shows that the hub is not left in a half-delivered
  // state.
  EXPECT_THROW(hub.Dispatch(Base()), std::runtime_error);
  EXPECT_EQ(log, (std::vector<std::string>{"1:Base"}));
  fail = false;
  log.clear();
  hub.Dispatch(Base());
  EXPECT_EQ(log, (std::vector<std::string>{"1:Base", "2:Base", "g:Base"}));
}

// A delivery works on the type's list as it stood when it began, so changes made by a handler show
// from the next dispatch on.
TEST_F(HubTest, ChangesDuringADeliveryAffectLaterDispatches) {
  Probe self("self"), later("later"), added("added");
  self.onMessage = [&](const Message&) {
    hub.Unsubscribe<Base>(&self);
    hub.Unsubscribe<Base>(&later);  // still gets the current message
    hub.Subscribe<Base>(&added);    // does not
  };
  hub.Subscribe<Base>(&self);
  hub.Subscribe<Base>(&later);
  hub.Dispatch(Base());
  EXPECT_EQ(log, (std::vector<std::string>{"self:Base", "later:Base"}));
  log.clear();
  hub.Dispatch(Base());
  EXPECT_EQ(log, (std::vector<std::string>{"added:Base"}));
}

TEST_F(HubTest, AHandlerLeavingAndComingBackDuringADeliveryIsCalledOnceEachTime) {
  // A lone handler (delivered without a delivery record) and one of two both leave, come
  // back, and leave the list as it was.
  for (bool lone : {true, false}) {
    SCOPED_TRACE(lone ? "lone" : "one of two");
    MessagesHubImpl local;
    Probe self("self"), other("other");
    self.onMessage = [&](const Message&) {
      local.Unsubscribe<Base>(&self);
      local.Subscribe<Base>(&self);
    };
    local.Subscribe<Base>(&self);
    if (!lone) local.Subscribe<Base>(&other);
    log.clear();
    local.Dispatch(Base());
    local.Dispatch(Base());
    const std::vector<std::string> lonely{"self:Base", "self:Base"};
    // Coming back puts self at the end. The first dispatch follows the old order, self then other;
    // the second follows the new one, other then self. The new entry is not called in the delivery
    // that is under way.
    const std::vector<std::string> pair{"self:Base", "other:Base", "other:Base", "self:Base"};
    EXPECT_EQ(log, lone ? lonely : pair);
    EXPECT_EQ(local.SubscribersOf(MessageType<Base>()).size(), lone ? 1u : 2u);
  }
}

TEST_F(HubTest, AHandlerDestroyedMeanwhileIsNeverCalled) {
  auto doomed = std::make_unique<Probe>("doomed");
  Probe killer("killer");
  // Destroys the handler without unsubscribing it, so its destructor has to empty the entries. On
  // the second message the pointer is already null and reset does nothing.
  killer.onMessage = [&](const Message&) { doomed.reset(); };
  hub.Subscribe<Base>(&killer);
  hub.Subscribe<Base>(doomed.get());
  hub.SubscribeGlobalSubscriber(doomed.get());
  hub.Dispatch(Base());  // the doomed handler was in this delivery's copy
  EXPECT_EQ(log, (std::vector<std::string>{"killer:Base"}));
  EXPECT_EQ(hub.SubscribersOf(MessageType<Base>()).size(), 2u);  // the empty entry stays until the next delivery
  hub.Dispatch(Base());
  EXPECT_EQ(hub.SubscribersOf(MessageType<Base>()).size(), 1u);
  EXPECT_TRUE(hub.globalSubscribers().empty());
}

namespace {

/// A handler that leaves its hub in its own destructor, as components do when they go.
class SelfLeaving : public Probe {
 public:
  SelfLeaving(std::string tag, MessagesHubImpl& hub, bool global) : Probe(std::move(tag)), hub_(hub), global_(global) {}
  // Unsubscribes before the base destructors run, while the object is still a handler. The hub is
  // reached through a reference, so it must outlive this object.
  ~SelfLeaving() override {
    if (global_)
      hub_.UnsubscribeGlobalSubscriber(this);
    else
      hub_.Unsubscribe<Base>(this);
  }

 private:
  MessagesHubImpl& hub_;
  bool global_;
};

}  // namespace

TEST_F(HubTest, AHandlerUnsubscribedAndDestroyedDuringADeliveryIsNeverCalled) {
  // The handler dies in the killer's call in each case; what differs is when its entry goes: just
  // before, during its destructor, or already in the first handler's call. In the last case the
  // entry has left the list when the handler dies, yet the running delivery still owes it a call.
  enum class Leaves { ByTheKillerFirst, InItsDestructor, EarlierInTheDelivery };
  struct Case {
    const char* name;
    bool global;
    Leaves leaves;
  };
  for (const Case& c : std::vector<Case>{{"typed, by the killer", false, Leaves::ByTheKillerFirst},
                                         {"typed, in its destructor", false, Leaves::InItsDestructor},
                                         {"typed, by an earlier handler", false, Leaves::EarlierInTheDelivery},
                                         {"global, by the killer", true, Leaves::ByTheKillerFirst},
                                         {"global, in its destructor", true, Leaves::InItsDestructor},
                                         {"global, by an earlier handler", true, Leaves::EarlierInTheDelivery}}) {
    log.clear();
    MessagesHubImpl local;
    Probe first("first"), killer("killer"), after("after");
    std::unique_ptr<Probe> doomed = c.leaves == Leaves::InItsDestructor
                                        ? std::make_unique<SelfLeaving>("doomed", local, c.global)
                                        : std::make_unique<Probe>("doomed");
    auto subscribe = [&](IMessageHandler* h) {
      if (c.global)
        local.SubscribeGlobalSubscriber(h);
      else
        local.Subscribe<Base>(h);
    };
    auto unsubscribe = [&](IMessageHandler* h) {
      if (c.global)
        local.UnsubscribeGlobalSubscriber(h);
      else
        local.Unsubscribe<Base>(h);
    };
    // doomed stands right behind killer, so its turn is still to come when it dies; after shows
    // that the delivery goes on past the gap.
    for (IMessageHandler* h : std::vector<IMessageHandler*>{&first, &killer, doomed.get(), &after}) subscribe(h);
    first.onMessage = [&](const Message&) {
      if (doomed && c.leaves == Leaves::EarlierInTheDelivery) unsubscribe(doomed.get());
    };
    killer.onMessage = [&](const Message&) {
      if (!doomed) return;
      if (c.leaves == Leaves::ByTheKillerFirst) unsubscribe(doomed.get());
      doomed.reset();
    };
    local.Dispatch(Base());
    EXPECT_EQ(log, (std::vector<std::string>{"first:Base", "killer:Base", "after:Base"})) << c.name;
    log.clear();
    local.Dispatch(Base());
    EXPECT_EQ(log, (std::vector<std::string>{"first:Base", "killer:Base", "after:Base"})) << c.name;
  }
}

// The outer delivery of Base owes doomed a call while the inner delivery of Other destroys it.
// With the flag set both deliveries still owe it one, so both have to skip it.
TEST_F(HubTest, AHandlerUnsubscribedAndDestroyedInANestedDeliveryIsCalledByNeither) {
  for (bool alsoInTheInnerDelivery : {false, true}) {
    log.clear();
    MessagesHubImpl local;
    Probe outer("outer"), innerKiller("inner killer"), after("after");
    auto doomed = std::make_unique<Probe>("doomed");
    outer.onMessage = [&](const Message& m) {
      if (m.Is<Base>()) local.Dispatch(Other());
    };
    innerKiller.onMessage = [&](const Message&) {
      local.Unsubscribe<Base>(doomed.get());
      // When doomed was subscribed to Base alone, this finds no entry and changes nothing.
      local.Unsubscribe<Other>(doomed.get());
      doomed.reset();
    };
    local.Subscribe<Base>(&outer);
    local.Subscribe<Base>(doomed.get());
    local.Subscribe<Base>(&after);
    local.Subscribe<Other>(&innerKiller);
    if (alsoInTheInnerDelivery) local.Subscribe<Other>(doomed.get());
    local.Dispatch(Base());
    EXPECT_EQ(log, (std::vector<std::string>{"outer:Base", "inner killer:Other", "after:Base"}))
        << (alsoInTheInnerDelivery ? "in both deliveries" : "in the outer delivery only");
  }
}

TEST_F(HubTest, ANestedDeliveryOfTheSameListSeesItsOwnChangesAndTheOuterOneKeepsItsList) {
  // The outer delivery owes first, leaver, b, c; inside it, a second dispatch of the same
  // type runs while the leaver takes b out and puts a newcomer in.
  Probe first("first"), leaver("leaver"), b("b"), c("c"), newcomer("new");
  int depth = 0;
  leaver.onMessage = [&](const Message&) {
    // The inner dispatch calls leaver again; without this guard it would go on dispatching without
    // end.
    if (depth++ > 0) return;
    hub.Unsubscribe<Base>(&b);
    hub.Subscribe<Base>(&newcomer);
    // Works on the list as it is now: first, leaver, c, newcomer. The outer delivery keeps first,
    // leaver, b, c, so b is still called there although it has left.
    hub.Dispatch(Base());
    hub.Unsubscribe<Base>(&c);  // a second change while the outer delivery still runs
  };
  for (Probe* p : {&first, &leaver, &b, &c}) hub.Subscribe<Base>(p);
  hub.Dispatch(Base());
  EXPECT_EQ(log, (std::vector<std::string>{"first:Base", "leaver:Base",                        // outer
                                           "first:Base", "leaver:Base", "c:Base", "new:Base",  // inner
                                           "b:Base", "c:Base"}));                              // outer again
  log.clear();
  hub.Dispatch(Base());
  EXPECT_EQ(log, (std::vector<std::string>{"first:Base", "leaver:Base", "new:Base"}));
}

// A handler that leaves while a running delivery still owes it a call stays known to the hub until
// that delivery ends. The link has to be cut then, also when an exception ends it, or the
// handler's destructor would touch a dead hub.
TEST_F(HubTest, AHandlerUnsubscribedDuringADeliveryForgetsTheHubOnceItIsOver) {
  for (bool throws : {false, true}) {
    auto handler = std::make_unique<Probe>("h");
    {
      MessagesHubImpl local;
      Probe leaver("leaver");
      leaver.onMessage = [&](const Message&) {
        local.Unsubscribe<Base>(handler.get());
        if (throws) throw std::runtime_error("handler failed");
      };
      local.Subscribe<Base>(&leaver);
      local.Subscribe<Base>(handler.get());
      if (throws)
        EXPECT_THROW(local.Dispatch(Base()), std::runtime_error);
      else
        local.Dispatch(Base());
      local.Unsubscribe<Base>(&leaver);
    }
    handler.reset();  // must not reach the hub that is gone
  }
}

TEST_F(HubTest, AHubThatDiesFirstIsForgottenByItsHandlers) {
  Probe handler("h");
  {
    MessagesHubImpl local;
    local.Subscribe<Base>(&handler);
  }
  hub.Subscribe<Base>(&handler);
  hub.Dispatch(Base());
  EXPECT_EQ(log, (std::vector<std::string>{"h:Base"}));
}  // the handler's destructor touches only the live hub

TEST_F(HubTest, AChildHubSubscribesItsParentHandlerForEveryType) {
  MessagesHubImpl parent;
  Probe controller("controller"), h("h");
  // From here on, the first subscription to a type on the child hub also subscribes controller to
  // that type on the parent; repeats add nothing.
  hub.AutoSubscribeToParentHub(&parent, &controller);
  hub.Subscribe<Base>(&h);
  ASSERT_FALSE(parent.SubscribersOf(MessageType<Base>()).empty());
  EXPECT_EQ(parent.SubscribersOf(MessageType<Base>()), (std::vector<IMessageHandler*>{&controller}));
  hub.Subscribe<Base>(&h);
  EXPECT_EQ(parent.SubscribersOf(MessageType<Base>()).size(), 1u);
  hub.Unsubscribe<Base>(&h);
  EXPECT_EQ(parent.SubscribersOf(MessageType<Base>()).size(), 1u);  // the parent's entry stays
  parent.Dispatch(Base());
  EXPECT_EQ(log, (std::vector<std::string>{"controller:Base"}));
}

TEST_F(HubTest, AHubRelaysWhatItReceivesAsAHandler) {
  MessagesHubImpl local;
  Probe h("local");
  local.Subscribe<Other>(&h);
  hub.Subscribe<Other>(&local);
  hub.Dispatch(Other());
  EXPECT_EQ(log, (std::vector<std::string>{"local:Other"}));
}

TEST(OneTimeHandlers, RunOnceAndKeepOneOfEqualActions) {
  OneTimeHandlersContainer container;
  int runs = 0;
  int key = 0;
  auto action = [&](const Message&) { ++runs; };
  container.Register(MessageType<Base>(), &key, action);
  // Same type and same key, so it counts as the action already registered. The key decides,
  // because two lambdas cannot be compared.
  container.Register(MessageType<Base>(), &key, action);
  container.HandleMessage(MessageType<Other>(), Other());
  container.HandleMessage(MessageType<Base>(), Base());
  container.HandleMessage(MessageType<Base>(), Base());
  EXPECT_EQ(runs, 1);

  int throwing = 0;
  container.Register(MessageType<Base>(), &throwing, [](const Message&) { throw std::runtime_error("x"); });
  // After its run the action is gone, so the same key can be registered again. It stands behind
  // the throwing one and is therefore not reached: runs stays at 1.
  container.Register(MessageType<Base>(), &key, action);
  EXPECT_THROW(container.HandleMessage(MessageType<Base>(), Base()), std::runtime_error);
  EXPECT_EQ(runs, 1);
  EXPECT_THROW(container.HandleMessage(MessageType<Base>(), Base()), std::runtime_error);  // still registered
}

TEST(Generators, BuildFreshMessagesAndCompounds) {
  GameLoadedMessageGenerator generator;
  MessagePtr a = generator.New(), b = generator.New();
  EXPECT_NE(a.get(), b.get());
  EXPECT_NE(a.get(), GameLoadedMessage::instance.get());
  EXPECT_TRUE(a->Is<GameLoadedMessage>());
  EXPECT_EQ(generator.GetMessageType(), MessageType<GameLoadedMessage>());

  RequestSkipTutorialMessageGenerator tutorial;
  auto skip = tutorial.New();
  ASSERT_TRUE(skip->Is<RequestSkipTutorialMessage>());
  EXPECT_EQ(skip->As<RequestSkipTutorialMessage>()->TutorialId(), "");
  tutorial.tutorialId = "shoot";
  // The id is read when New is called, so a change to the generator shows in the next message.
  EXPECT_EQ(tutorial.New()->As<RequestSkipTutorialMessage>()->TutorialId(), "shoot");
}

TEST(Generators, ACompoundGeneratorDeliversNewPartsInOrder) {
  testing_support::TestWorld t;
  auto& resources = t.world().resources();
  auto& paused = resources.CreateAsset<RequestPauseGameMessageGenerator>();
  auto& unpaused = resources.CreateAsset<RequestUnpauseGameMessageGenerator>();
  auto& compound = t.Make("Button")->AddComponent<CompoundMessageGenerator>();
  compound.messages = {engine::Ref<IMessageGenerator>(&paused), engine::Ref<IMessageGenerator>(&unpaused)};
  std::vector<std::string> order;
  struct Listener : IMessageHandler {
    std::vector<std::string>* order;
    void OnMessage(const Message& m) override {
      order->push_back(m.Is<RequestPauseGameMessage>() ? "pause" : m.Is<RequestUnpauseGameMessage>() ? "unpause" : "?");
      // The parts must be newly built: for the pause message this rules out the shared instance.
      EXPECT_NE(&m, RequestPauseGameMessage::instance.get());
    }
  } listener;
  listener.order = &order;
  MessagesHubImpl hub;
  hub.SubscribeGlobalSubscriber(&listener);
  hub.Dispatch(compound.New());
  EXPECT_EQ(order, (std::vector<std::string>{"pause", "unpause"}));
  EXPECT_EQ(compound.GetMessageType(), MessageType<CompoundMessage>());
}

namespace {

/// Records its message, then destroys itself through its owner (nothing of it is used after).
class SelfDestroying : public IMessageHandler {
 public:
  explicit SelfDestroying(std::unique_ptr<SelfDestroying>& owner) : owner_(owner) {}
  void OnMessage(const Message&) override {
    g_log->push_back("doomed:Base");
    owner_.reset();
  }

 private:
  // Refers to the unique_ptr that owns this object, so that pointer must live longer than the
  // object.
  std::unique_ptr<SelfDestroying>& owner_;
};

}  // namespace

TEST_F(HubTest, ALoneHandlerChangingItsListDuringItsOwnDeliveryIsSeenByTheNextDispatch) {
  // A lone handler is called straight from the hub's cache, with no delivery record.
  enum class Change { Leaves, LeavesAndComesBack, BringsASecond, BringsAGlobal, IsDestroyed };
  struct Case {
    const char* name;
    Change change;
    std::vector<std::string> first, second;  // the log of each dispatch
    std::size_t subscribersAfterFirst, subscribersAfterSecond;
  };
  const std::vector<Case> cases{
      {"leaves", Change::Leaves, {"self:Base"}, {}, 0, 0},
      {"leaves and comes back", Change::LeavesAndComesBack, {"self:Base"}, {"self:Base"}, 1, 1},
      {"brings a second", Change::BringsASecond, {"self:Base"}, {"self:Base", "second:Base"}, 2, 2},
      // The global list's delivery begins after the type's: a global subscriber added during
      // the type's delivery gets the message.
      {"brings a global", Change::BringsAGlobal, {"self:Base", "global:Base"}, {"self:Base", "global:Base"}, 1, 1},
      // The emptied entry stays until the next delivery.
      {"is destroyed", Change::IsDestroyed, {"doomed:Base"}, {}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessagesHubImpl local;
    Probe self("self"), second("second"), global("global");
    std::unique_ptr<SelfDestroying> doomed;
    bool changed = false;
    self.onMessage = [&](const Message&) {
      // exchange returns the old value, so the change is made on the first message and later calls
      // return here; the second dispatch then shows its effect alone.
      if (std::exchange(changed, true)) return;
      if (c.change == Change::Leaves || c.change == Change::LeavesAndComesBack) local.Unsubscribe<Base>(&self);
      if (c.change == Change::LeavesAndComesBack) local.Subscribe<Base>(&self);
      if (c.change == Change::BringsASecond) local.Subscribe<Base>(&second);
      if (c.change == Change::BringsAGlobal) local.SubscribeGlobalSubscriber(&global);
    };
    if (c.change == Change::IsDestroyed) {
      // The constructor takes doomed by reference while it is still empty. It stores the reference
      // without reading the pointer, so the later assignment is what the handler sees.
      doomed = std::make_unique<SelfDestroying>(doomed);
      local.Subscribe<Base>(doomed.get());
    } else {
      local.Subscribe<Base>(&self);
    }
    log.clear();
    local.Dispatch(Base());
    EXPECT_EQ(log, c.first);
    EXPECT_EQ(local.SubscribersOf(MessageType<Base>()).size(), c.subscribersAfterFirst);
    log.clear();
    local.Dispatch(Base());
    EXPECT_EQ(log, c.second);
    EXPECT_EQ(local.SubscribersOf(MessageType<Base>()).size(), c.subscribersAfterSecond);
  }
}

TEST_F(HubTest, ASubscriptionOutgrowingAListDuringADeliveryLeavesTheWalkInProgressWhole) {
  // During the outer delivery, the first handler subscribes enough newcomers to move the
  // list to a larger array, dispatches again (the nested delivery owes the newcomers) and
  // then destroys a handler the outer delivery has not reached yet.
  Probe first("first"), last("last");
  auto doomed = std::make_unique<Probe>("doomed");
  // Held by pointer, because the hub keeps the handlers' addresses and the probes must not move
  // when this vector grows.
  std::vector<std::unique_ptr<Probe>> newcomers;
  int depth = 0;
  first.onMessage = [&](const Message&) {
    if (depth++ > 0) return;
    for (int i = 0; i < 40; ++i) {
      newcomers.push_back(std::make_unique<Probe>("new"));
      hub.Subscribe<Base>(newcomers.back().get());
    }
    hub.Dispatch(Base());
    // Comes after the nested dispatch, so doomed gets the nested message and misses the outer one.
    doomed.reset();
  };
  for (IMessageHandler* h : std::vector<IMessageHandler*>{&first, doomed.get(), &last}) hub.Subscribe<Base>(h);
  hub.Dispatch(Base());
  std::vector<std::string> expected{"first:Base", "first:Base", "doomed:Base", "last:Base"};
  expected.insert(expected.end(), 40, "new:Base");
  expected.push_back("last:Base");  // the outer delivery again: the destroyed handler skipped
  EXPECT_EQ(log, expected);
  // 3 + 40 entries; the dispatch below clears the emptied one, leaving 42.
  EXPECT_EQ(hub.SubscribersOf(MessageType<Base>()).size(), 43u);  // the emptied entry included
  log.clear();
  hub.Dispatch(Base());
  expected = {"first:Base", "last:Base"};
  expected.insert(expected.end(), 40, "new:Base");
  EXPECT_EQ(log, expected);
  EXPECT_EQ(hub.SubscribersOf(MessageType<Base>()).size(), 42u);
}

TEST_F(HubTest, ANullHandlerCannotSubscribeAndLeavesTheListsAsTheyWere) {
  Probe typed("t"), global("g");
  hub.Subscribe<Base>(&typed);
  hub.SubscribeGlobalSubscriber(&global);
  // The failure must come before the lists are touched: Other, which had no subscribers, still has
  // none, and the later dispatches reach the handlers subscribed before.
  EXPECT_THROW(hub.Subscribe<Base>(nullptr), std::invalid_argument);
  EXPECT_THROW(hub.Subscribe<Other>(nullptr), std::invalid_argument);
  EXPECT_THROW(hub.SubscribeGlobalSubscriber(nullptr), std::invalid_argument);
  EXPECT_EQ(hub.SubscribersOf(MessageType<Base>()), (std::vector<IMessageHandler*>{&typed}));
  EXPECT_TRUE(hub.SubscribersOf(MessageType<Other>()).empty());
  EXPECT_EQ(hub.globalSubscribers(), (std::vector<IMessageHandler*>{&global}));
  hub.Dispatch(Base());
  hub.Dispatch(Other());
  EXPECT_EQ(log, (std::vector<std::string>{"t:Base", "g:Base", "g:Other"}));
}

namespace {

class NumberedMessage : public Message {
 public:
  virtual int Number() const = 0;
};
// A different N makes a different class, so one template yields as many message types as a test
// needs.
template <int N>
class Numbered final : public NumberedMessage {
 public:
  int Number() const override { return N; }
};

/// Records the number of each numbered message it gets.
class Tally : public IMessageHandler {
 public:
  std::vector<int> got;
  // The cast is valid because a Tally is subscribed to Numbered classes only.
  void OnMessage(const Message& m) override { got.push_back(static_cast<const NumberedMessage&>(m).Number()); }
};

/// Calls `f` with a message of each of the classes Numbered<0> to Numbered<N-1>.
template <class F, int... N>
void ForEachNumbered(std::integer_sequence<int, N...>, F&& f) {
  (f(Numbered<N>()), ...);
}

}  // namespace

TEST_F(HubTest, MoreTypesThanCacheSlotsEachReachTheirOwnSubscribers) {
  // 100 types share the hub's 64 cache slots; each has 0, 1 or 2 subscribers, then the
  // lone ones lose theirs and the empty ones gain one.
  constexpr int kTypes = 100;
  const auto numbers = std::make_integer_sequence<int, kTypes>();
  // Two possible subscribers per type. The vector gets its full size here and is not resized, so
  // the addresses given to the hub stay valid.
  std::vector<std::array<Tally, 2>> tallies(kTypes);
  // Subscribers of type n by round. Type 3 goes from 0 to 1, type 4 from 1 to 0, and type 5 keeps
  // its 2.
  auto countOf = [](int n, int round) { return round == 0 ? n % 3 : (n % 3 == 1 ? 0 : n % 3 == 0 ? 1 : 2); };
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ForEachNumbered(numbers, [&](const NumberedMessage& m) {
      const int n = m.Number();
      const std::type_index type(typeid(m));
      if (round == 1 && n % 3 == 1) hub.Unsubscribe(type, &tallies[n][0]);
      // Adds only what is missing. In round 1 type 3 runs k = 0; type 4 would start at 1 with a
      // limit of 0 and type 5 at 2 with a limit of 2, so neither adds one.
      for (int k = round == 0 ? 0 : countOf(n, 0); k < countOf(n, round); ++k) hub.Subscribe(type, &tallies[n][k]);
    });
    for (auto& pair : tallies)
      for (Tally& t : pair) t.got.clear();
    // Goes through the 100 types in turn, twice. With 64 slots some types must share one, so on
    // the second pass a slot may hold another type's entry, which must not be used for this one.
    for (int repeat = 0; repeat < 2; ++repeat) ForEachNumbered(numbers, [&](const Message& m) { hub.Dispatch(m); });
    // A subscribed tally must hold n twice, once per pass, and an unsubscribed one nothing; a
    // message sent to another type's subscriber would show as a foreign number.
    for (int n = 0; n < kTypes; ++n)
      for (int k = 0; k < 2; ++k)
        EXPECT_EQ(tallies[n][k].got, (k < countOf(n, round) ? std::vector<int>{n, n} : std::vector<int>{}))
            << "type " << n << ", subscriber " << k;
  }
}
