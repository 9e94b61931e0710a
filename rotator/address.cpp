// SPDX-License-Identifier: GPL-3.0-or-later
#include "rotator/address.h"

#include <algorithm>
#include <charconv>

namespace skarvel::rotator {

namespace {

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-' || c == '_';
}

// An IPv6 address's characters, a zone (fe80::1%eth0) included.
bool IsIpv6Char(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' ||
         c == '.' || c == '%' || IsNameChar(c);
}

bool ReadPort(std::string_view text, int& port) {
  if (text.empty() || text.size() > 5 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  if (value < 1 || value > 65535) return false;
  port = value;
  return true;
}

}  // namespace

std::string EndpointText(const Endpoint& e) {
  const bool ipv6 = e.host.find(':') != std::string::npos;
  return (ipv6 ? "[" + e.host + "]" : e.host) + ":" + std::to_string(e.port);
}

EndpointRead ReadEndpoint(std::string_view typed) {
  EndpointRead out;
  const std::string_view text = Trim(typed);
  const std::string quoted = "the rotator's address \"" + std::string(text) + "\"";
  auto fail = [&](const std::string& why) {
    out.error = quoted + " " + why;
    return out;
  };
  if (text.empty()) return fail("is empty: give HOST:PORT, as " + std::string(kDefaultAddress));
  std::string_view host, port;
  bool ipv6 = false;
  if (text.front() == '[') {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) return fail("opens a bracket that it does not close");
    host = text.substr(1, close - 1);
    ipv6 = true;
    const std::string_view rest = text.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return fail("has more after the bracket than :PORT");
      port = rest.substr(1);
      if (port.empty()) return fail("has no port after the colon");
    }
  } else if (std::count(text.begin(), text.end(), ':') >= 2) {
    host = text;  // an IPv6 address alone
    ipv6 = true;
  } else {
    const std::size_t colon = text.find(':');
    host = text.substr(0, colon);
    if (colon != std::string_view::npos) {
      port = text.substr(colon + 1);
      if (port.empty()) return fail("has no port after the colon");
    }
  }
  if (host.empty()) return fail("has no host");
  if (host.size() > kMaxHostLength) return fail("has a host name longer than 253 characters");
  if (ipv6) {
    if (!std::all_of(host.begin(), host.end(), IsIpv6Char) ||
        host.find(':') == std::string_view::npos)
      return fail("has a bracketed host that is no IPv6 address");
  } else if (!std::all_of(host.begin(), host.end(), IsNameChar)) {
    return fail("has a host with characters no host name holds");
  }
  out.endpoint.host = std::string(host);
  if (!port.empty() && !ReadPort(port, out.endpoint.port))
    return fail("has a port that is no number from 1 to 65535");
  return out;
}

ModelRead ReadModel(std::string_view typed) {
  ModelRead out;
  const std::string_view text = Trim(typed);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1) {
    out.error = "the rotator model \"" + std::string(text) +
                "\" is no Hamlib model number (a whole number above 0: 2 for rotctld, 1 for "
                "Hamlib's dummy)";
    return out;
  }
  out.model = value;
  return out;
}

}  // namespace skarvel::rotator
