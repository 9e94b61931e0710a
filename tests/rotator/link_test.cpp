// SPDX-License-Identifier: GPL-3.0-or-later
// The rotator's worker against real Hamlib: a rotctld serving Hamlib's
// dummy, Hamlib's dummy in this process, nothing at all (refused), and our
// own rotctld that records what reaches it and can fall silent (timeouts,
// and the link destroyed while a call waits). Every wait is bounded.
#include "rotator/link.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "rotator/hamlib_rotator.h"
#include "rotctld.h"
#include "wait.h"

namespace skarvel::rotator {
namespace {

using test::FakeRotctld;
using test::Rotctld;
using test::WaitFor;

bool Settled(const LinkSnapshot& s) {
  return s.phase != LinkPhase::kConnecting && s.attempt > 0 && s.busyWith.empty();
}

LinkSnapshot Connect(RotatorLink& link, int model, const std::string& address) {
  link.connect({model, address, 0});
  return WaitFor(link, Settled);
}

// The reported position once it is within 0.01 degree of `aim`.
LinkSnapshot Reach(const RotatorLink& link, RotatorAim aim) {
  return WaitFor(link, [&](const LinkSnapshot& s) {
    return s.phase != LinkPhase::kConnected ||
           (s.reported && std::abs(s.reported->azimuthDeg - aim.azimuthDeg) < 0.01 &&
            std::abs(s.reported->elevationDeg - aim.elevationDeg) < 0.01);
  });
}

TEST(RotatorLink, ConnectsToRotctldReadsItsLimitsAndMoves) {
  struct Case {
    const char* conf;
    Limits limits;
  };
  const Case cases[] = {{"", {-180, 450, 0, 90}}, {"min_az=0,max_az=450", {0, 450, 0, 90}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.conf);
    Rotctld daemon(c.conf);
    ASSERT_TRUE(daemon.running()) << daemon.error;
    RotatorLink link({.timeoutSeconds = 5, .pollSeconds = 0.2});
    const LinkSnapshot connected = Connect(link, 2, daemon.address());
    ASSERT_EQ(connected.phase, LinkPhase::kConnected) << connected.faultMessage;
    EXPECT_EQ(connected.limits, c.limits);
    EXPECT_EQ(connected.rotator, "Hamlib NET rotctl at " + daemon.address());
    // The dummy slews about 6 degrees a second: 20 degrees within a few.
    const RotatorAim aim{20.25, 12.5};
    link.aim(aim);
    const LinkSnapshot reached = Reach(link, aim);
    ASSERT_EQ(reached.phase, LinkPhase::kConnected) << reached.faultMessage;
    ASSERT_TRUE(reached.commanded);
    EXPECT_EQ(*reached.commanded, aim);
    ASSERT_TRUE(reached.reported);
    EXPECT_NEAR(reached.reported->azimuthDeg, 20.25, 0.01);
    EXPECT_NEAR(reached.reported->elevationDeg, 12.5, 0.01);
    EXPECT_EQ(reached.fault, Fault::kNone);
  }
}

TEST(RotatorLink, HamlibsDummyInThisProcess) {
  RotatorLink link({.timeoutSeconds = 2, .pollSeconds = 0.2});
  const LinkSnapshot connected = Connect(link, 1, "");
  ASSERT_EQ(connected.phase, LinkPhase::kConnected) << connected.faultMessage;
  EXPECT_EQ(connected.rotator, "Hamlib Dummy");
  EXPECT_EQ(connected.limits, (Limits{-180, 450, 0, 90}));
  // Below 0, as its range allows; it slews 6 degrees a second.
  link.aim({-15, 10});
  const LinkSnapshot reached = Reach(link, {-15, 10});
  ASSERT_TRUE(reached.reported);
  EXPECT_NEAR(reached.reported->azimuthDeg, -15, 0.01);
  link.park();
  const LinkSnapshot parked = WaitFor(link, [](const LinkSnapshot& s) { return s.parking; });
  EXPECT_TRUE(parked.parking);
  EXPECT_FALSE(parked.commanded);
}

TEST(RotatorLink, EachFailureToConnectNamesItsCause) {
  const int nobody = test::FreeLoopbackPort();
  ASSERT_NE(nobody, 0);
  const std::string refused = "127.0.0.1:" + std::to_string(nobody);
  struct Case {
    int model;
    std::string address;
    Fault fault;
    std::string message;
  };
  const Case cases[] = {
      {2, refused, Fault::kRefused,
       "the connection to " + refused + " was refused: is rotctld running there?"},
      {99999, "127.0.0.1:4533", Fault::kUnknownModel, "Hamlib knows no rotator model 99999"},
      {2, "127.0.0.1:", Fault::kBadAddress,
       "the rotator's address \"127.0.0.1:\" has no port after the colon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    RotatorLink link({.timeoutSeconds = 2, .pollSeconds = 0.2});
    const LinkSnapshot failed = Connect(link, c.model, c.address);
    EXPECT_EQ(failed.phase, LinkPhase::kFailed);
    EXPECT_EQ(failed.fault, c.fault);
    EXPECT_EQ(failed.faultMessage.substr(0, c.message.size()), c.message);
  }
}

TEST(RotatorLink, NoAnswerIsATimeoutNotAHang) {
  // Silent from the start: the opening exchange gets no answer.
  {
    FakeRotctld fake;
    ASSERT_TRUE(fake.listening());
    fake.silence();
    RotatorLink link({.timeoutSeconds = 0.5, .pollSeconds = 0.2});
    const double start = SteadySeconds();
    const LinkSnapshot failed = Connect(link, 2, fake.address());
    EXPECT_EQ(failed.phase, LinkPhase::kFailed);
    EXPECT_EQ(failed.fault, Fault::kTimeout);
    EXPECT_EQ(failed.faultMessage,
              "no answer from the rotator to the opening exchange within 0.5 s");
    // Bounded by the timeout set (with room for a loaded machine), not by
    // Hamlib's own for the NET rotctl (2 s) or anything of the system's.
    EXPECT_GE(SteadySeconds() - start, 0.45);
    EXPECT_LT(SteadySeconds() - start, 1.8);
  }
  // Silent once following: the next position request times out, the
  // rotator is closed and nothing more is sent.
  {
    FakeRotctld fake;
    RotatorLink link({.timeoutSeconds = 1, .pollSeconds = 0.2});
    ASSERT_EQ(Connect(link, 2, fake.address()).phase, LinkPhase::kConnected);
    link.aim({100, 20});
    ASSERT_TRUE(Reach(link, {100, 20}).reported);
    fake.silence();
    const LinkSnapshot lost =
        WaitFor(link, [](const LinkSnapshot& s) { return s.phase == LinkPhase::kFailed; });
    EXPECT_EQ(lost.phase, LinkPhase::kFailed);
    EXPECT_EQ(lost.fault, Fault::kTimeout);
    EXPECT_EQ(lost.faultMessage, "no answer from the rotator to the position request within 1 s");
    const std::size_t heard = fake.lines().size();
    link.aim({110, 20});
    link.stop();
    WaitFor(
        link, [](const LinkSnapshot&) { return false; }, 1);
    // Closing sent its "q"; the aim and the stop were not sent.
    const std::vector<std::string> lines = fake.lines();
    ASSERT_GE(lines.size(), heard);
    for (std::size_t i = heard; i < lines.size(); ++i) EXPECT_EQ(lines[i], "q");
  }
}

// Aims given faster than the rotator takes them replace each other: the
// last is sent, not a queue of them.
TEST(RotatorLink, AimsNotYetSentAreReplacedNotQueued) {
  FakeRotctld fake;
  RotatorLink link({.timeoutSeconds = 2, .pollSeconds = 0.2});
  ASSERT_EQ(Connect(link, 2, fake.address()).phase, LinkPhase::kConnected);
  for (int i = 0; i < 1000; ++i) link.aim({10 + i * 0.01, 20});
  const LinkSnapshot reached = Reach(link, {19.99, 20});
  ASSERT_TRUE(reached.commanded);
  EXPECT_NEAR(reached.commanded->azimuthDeg, 19.99, 1e-9);
  int sent = 0;
  for (const std::string& line : fake.lines()) sent += line.starts_with("P ");
  EXPECT_LT(sent, 100);
}

TEST(RotatorLink, DestroyedWhileACallWaitsReturnsWithinItsBound) {
  FakeRotctld fake;
  auto link = std::make_unique<RotatorLink>(LinkOptions{.timeoutSeconds = 2, .pollSeconds = 0.2});
  ASSERT_EQ(Connect(*link, 2, fake.address()).phase, LinkPhase::kConnected);
  fake.silence();
  link->aim({50, 10});
  // The call that waits is the aim, or a reading of the position that the
  // worker had begun as the stand-in fell silent (the aim then follows no
  // more, as after every fault).
  const LinkSnapshot busy = WaitFor(*link, [](const LinkSnapshot& s) {
    return s.busyWith == "aiming" || s.busyWith == "reading the position";
  });
  ASSERT_FALSE(busy.busyWith.empty());
  const double bound = link->shutdownBoundSeconds();
  const double start = SteadySeconds();
  link.reset();
  EXPECT_LE(SteadySeconds() - start, bound + 5);
}

TEST(RotatorLink, DestroyedWhileConnectedStopsAndCloses) {
  FakeRotctld fake;
  {
    RotatorLink link({.timeoutSeconds = 2, .pollSeconds = 0.2});
    ASSERT_EQ(Connect(link, 2, fake.address()).phase, LinkPhase::kConnected);
    link.aim({30, 10});
    ASSERT_TRUE(Reach(link, {30, 10}).reported);
  }
  // The stand-in reads the last line on its own thread: it is given a while.
  std::vector<std::string> lines = fake.lines();
  for (int i = 0; i < 500 && (lines.empty() || lines.back() != "q"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    lines = fake.lines();
  }
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "S");
  EXPECT_EQ(lines.back(), "q");
}

// Hamlib's NET rotctl writes its numbers with printf and reads them with
// atof; under a German locale it would send "P 174,460000 30,120000".
TEST(RotatorLink, NumbersGoOutWithAPointInAGermanLocale) {
  const test::ScopedGlobalLocale german("de_DE.UTF-8");
  ASSERT_TRUE(german.active())
      << "the de_DE.UTF-8 locale is not there: scripts/install-deps.sh generates it";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", 174.46);
  ASSERT_EQ(std::string(text), "174,46");  // the locale is in force on this thread
  FakeRotctld fake;
  RotatorLink link({.timeoutSeconds = 2, .pollSeconds = 0.2});
  ASSERT_EQ(Connect(link, 2, fake.address()).phase, LinkPhase::kConnected);
  link.aim({174.46, 30.12});
  const LinkSnapshot reached = Reach(link, {174.46, 30.12});
  ASSERT_TRUE(reached.reported);
  EXPECT_NEAR(reached.reported->azimuthDeg, 174.46, 1e-4);
  EXPECT_NEAR(reached.reported->elevationDeg, 30.12, 1e-4);
  // Hamlib holds the angles as floats: 174.46 is 174.460007.
  bool sent = false;
  for (const std::string& line : fake.lines()) {
    SCOPED_TRACE(line);
    EXPECT_EQ(line.find(','), std::string::npos);
    sent = sent || line == "P 174.460007 30.120001";
  }
  EXPECT_TRUE(sent);
}

TEST(RotatorLink, ReachesAnIpv6Address) {
  FakeRotctld fake("::1");
  if (!fake.listening()) GTEST_SKIP() << "this machine has no IPv6 loopback (::1)";
  RotatorLink link({.timeoutSeconds = 2, .pollSeconds = 0.2});
  const LinkSnapshot connected = Connect(link, 2, "[::1]:" + std::to_string(fake.port()));
  ASSERT_EQ(connected.phase, LinkPhase::kConnected) << connected.faultMessage;
  EXPECT_EQ(connected.rotator, "Hamlib NET rotctl at [::1]:" + std::to_string(fake.port()));
}

TEST(RotatorLink, HamlibErrorTextIsOneLine) {
  EXPECT_EQ(HamlibErrorText(-1), "Invalid parameter");
  EXPECT_EQ(HamlibErrorText(-5), "Communication timed out");
}

}  // namespace
}  // namespace skarvel::rotator
