// SPDX-License-Identifier: GPL-3.0-or-later
// The rotator's address and model as typed: each form read, each fault named.
#include "rotator/address.h"

#include <gtest/gtest.h>

#include <string>

namespace skarvel::rotator {
namespace {

TEST(RotatorAddress, ReadsEachForm) {
  struct Case {
    const char* text;
    const char* host;
    int port;
    const char* written;  // as Hamlib's rot_pathname gets it
  };
  // clang-format off
  const Case cases[] = {
      {"127.0.0.1:4533",     "127.0.0.1",  4533,  "127.0.0.1:4533"},
      {"  localhost:4534 ",  "localhost",  4534,  "localhost:4534"},
      {"rotator.lan",        "rotator.lan", 4533, "rotator.lan:4533"},
      {"[::1]:4533",         "::1",        4533,  "[::1]:4533"},
      {"[::1]",              "::1",        4533,  "[::1]:4533"},
      {"::1",                "::1",        4533,  "[::1]:4533"},
      {"[fe80::1%eth0]:12",  "fe80::1%eth0", 12,  "[fe80::1%eth0]:12"},
      {"10.0.0.5:65535",     "10.0.0.5",   65535, "10.0.0.5:65535"},
      {"h:1",                "h",          1,     "h:1"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const EndpointRead r = ReadEndpoint(c.text);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.endpoint.host, c.host);
    EXPECT_EQ(r.endpoint.port, c.port);
    EXPECT_EQ(EndpointText(r.endpoint), c.written);
  }
}

TEST(RotatorAddress, NamesEachFault) {
  struct Case {
    const char* text;
    const char* error;
  };
  // clang-format off
  const Case cases[] = {
      {"",              "the rotator's address \"\" is empty: give HOST:PORT, as 127.0.0.1:4533"},
      {"   ",           "the rotator's address \"\" is empty: give HOST:PORT, as 127.0.0.1:4533"},
      {"host:",         "the rotator's address \"host:\" has no port after the colon"},
      {":4533",         "the rotator's address \":4533\" has no host"},
      {"host:0",        "the rotator's address \"host:0\" has a port that is no number from 1 to 65535"},
      {"host:65536",    "the rotator's address \"host:65536\" has a port that is no number from 1 to 65535"},
      {"host:45x",      "the rotator's address \"host:45x\" has a port that is no number from 1 to 65535"},
      {"host:-1",       "the rotator's address \"host:-1\" has a port that is no number from 1 to 65535"},
      {"[::1",          "the rotator's address \"[::1\" opens a bracket that it does not close"},
      {"[::1]4533",     "the rotator's address \"[::1]4533\" has more after the bracket than :PORT"},
      {"[::1]:",        "the rotator's address \"[::1]:\" has no port after the colon"},
      {"[]:4533",       "the rotator's address \"[]:4533\" has no host"},
      {"[host]:4533",   "the rotator's address \"[host]:4533\" has a bracketed host that is no IPv6 address"},
      {"a b:4533",      "the rotator's address \"a b:4533\" has a host with characters no host name holds"},
      {"x;rm -rf:1",    "the rotator's address \"x;rm -rf:1\" has a host with characters no host name holds"},
      {"/dev/ttyUSB0",  "the rotator's address \"/dev/ttyUSB0\" has a host with characters no host name holds"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadEndpoint(c.text).error, c.error);
  }
  const std::string longHost(254, 'a');
  EXPECT_EQ(ReadEndpoint(longHost).error, "the rotator's address \"" + longHost +
                                              "\" has a host name longer than 253 characters");
  EXPECT_EQ(ReadEndpoint(std::string(253, 'a')).error, "");
}

TEST(RotatorAddress, ModelNumbers) {
  EXPECT_EQ(ReadModel("2").model, 2);
  EXPECT_EQ(ReadModel(" 601 ").model, 601);
  for (const char* bad : {"", "0", "-2", "2.5", "two", "2x", "99999999999"}) {
    SCOPED_TRACE(bad);
    const ModelRead r = ReadModel(bad);
    EXPECT_EQ(r.error, "the rotator model \"" + std::string(bad) +
                           "\" is no Hamlib model number (a whole number above 0: 2 for rotctld, "
                           "1 for Hamlib's dummy)");
  }
}

}  // namespace
}  // namespace skarvel::rotator
