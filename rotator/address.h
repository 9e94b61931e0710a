// SPDX-License-Identifier: GPL-3.0-or-later
// The rotator's Hamlib model number and address as the user types them: a
// model number, and for a networked rotator (Hamlib's NET rotctl, model 2,
// reaching a rotctld) HOST:PORT, an IPv6 address in brackets
// ("[::1]:4533"). Pure text checks, with a message for each fault.
#pragma once

#include <string>
#include <string_view>

namespace skarvel::rotator {

// Hamlib's NET rotctl (ROT_MODEL_NETROTCTL, hamlib/rotlist.h), which talks to
// a rotctld, and its dummy rotator (ROT_MODEL_DUMMY), which moves only in
// memory.
inline constexpr int kNetRotctlModel = 2;
inline constexpr int kDummyModel = 1;
// rotctld's TCP port unless told otherwise (rotctld(1), --port).
inline constexpr int kDefaultPort = 4533;
inline constexpr std::string_view kDefaultAddress = "127.0.0.1:4533";
// The longest host name DNS allows (RFC 1035, 2.3.4: 255 octets on the wire,
// 253 characters as text).
inline constexpr std::size_t kMaxHostLength = 253;

struct Endpoint {
  std::string host;  // a name, an IPv4 or an IPv6 address (no brackets)
  int port = kDefaultPort;
  friend bool operator==(const Endpoint&, const Endpoint&) = default;
};

// "127.0.0.1:4533", "[::1]:4533", as Hamlib's rot_pathname takes it.
std::string EndpointText(const Endpoint& endpoint);

// HOST:PORT, HOST alone (port 4533), [IPV6]:PORT, [IPV6], or an IPv6 address
// alone ("::1"); blanks around it are dropped. error names what is wrong:
// "the rotator's address \"rotator:x\" has a port that is no number from 1
// to 65535".
struct EndpointRead {
  Endpoint endpoint;
  std::string error;
};
EndpointRead ReadEndpoint(std::string_view text);

// A Hamlib model number: a whole number above 0. Whether Hamlib knows it is
// found when it is opened.
struct ModelRead {
  int model = 0;
  std::string error;
};
ModelRead ReadModel(std::string_view text);

}  // namespace skarvel::rotator
