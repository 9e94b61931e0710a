// SPDX-License-Identifier: GPL-3.0-or-later
#include "rotator/hamlib_rotator.h"

#include <fcntl.h>
#include <hamlib/rotator.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>

#include "rotator/address.h"
#include "rotator/numbers.h"

namespace skarvel::rotator {

namespace {

std::mutex& HamlibLock() {
  static std::mutex lock;
  return lock;
}

// Hamlib writes its debugging lines to standard error, where the program's
// own messages go; they are not for the user, whose messages name the
// cause, so Hamlib is kept quiet.
void QuietHamlib() {
  static std::once_flag once;
  std::call_once(once, [] { rig_set_debug(RIG_DEBUG_NONE); });
}

std::string SecondsText(double seconds) { return Trimmed(seconds, 1) + " s"; }

// Tries the address with a connection of its own, within the timeout.
Outcome Probe(const Endpoint& endpoint, double timeoutSeconds) {
  const std::string where = EndpointText(endpoint);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(endpoint.port);
  const int lookup = ::getaddrinfo(endpoint.host.c_str(), port.c_str(), &hints, &found);
  if (lookup != 0)
    return {Fault::kBadAddress, "the rotator's host \"" + endpoint.host + "\" is not known (" +
                                    ::gai_strerror(lookup) + ")"};
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<long>(timeoutSeconds * 1000));
  int lastError = 0;
  bool timedOut = false;
  for (const addrinfo* a = found; a; a = a->ai_next) {
    const int fd =
        ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) {
      lastError = errno;
      continue;
    }
    int error = 0;
    if (::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
      error = errno;
      if (error == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        int ready = 0;
        do {
          const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
              deadline - std::chrono::steady_clock::now());
          ready = ::poll(&p, 1, static_cast<int>(std::max<long>(0, left.count())));
        } while (ready < 0 && errno == EINTR);
        if (ready == 0) {
          error = ETIMEDOUT;
          timedOut = true;
        } else {
          socklen_t length = sizeof error;
          if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
        }
      }
    }
    ::close(fd);
    if (error == 0) {
      ::freeaddrinfo(found);
      return {};
    }
    lastError = error;
  }
  ::freeaddrinfo(found);
  if (timedOut)
    return {Fault::kTimeout, where + " did not answer within " + SecondsText(timeoutSeconds)};
  if (lastError == ECONNREFUSED)
    return {Fault::kRefused,
            "the connection to " + where + " was refused: is rotctld running there?"};
  return {Fault::kUnreachable, where + " cannot be reached (" + std::strerror(lastError) + ")"};
}

}  // namespace

std::string HamlibErrorText(int code) {
  const char* text = rigerror2(code);
  std::string line = text ? text : "";
  line = line.substr(0, line.find('\n'));
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
  return line.empty() ? "unknown error" : line;
}

HamlibRotator::~HamlibRotator() { close(); }

Outcome HamlibRotator::failed(int code, const std::string& what) {
  const int e = std::abs(code);
  const std::string hamlib =
      " (Hamlib error " + std::to_string(code) + ": " + HamlibErrorText(code) + ")";
  if (e == RIG_ETIMEOUT)
    return {Fault::kTimeout,
            "no answer from the rotator to " + what + " within " + SecondsText(timeoutSeconds_)};
  if (RIG_IS_SOFT_ERRCODE(e)) return {Fault::kRejected, "the rotator refused " + what + hamlib};
  if (e == RIG_EIO || e == RIG_EPROTO || e == RIG_BUSERROR)
    return {Fault::kLost, "the connection to the rotator broke at " + what + hamlib};
  return {Fault::kHamlib, "the rotator failed at " + what + hamlib};
}

Outcome HamlibRotator::open(const OpenRequest& request) {
  close();
  timeoutSeconds_ =
      std::clamp(std::isfinite(request.timeoutSeconds) ? request.timeoutSeconds : 3, 0.1, 10.0);
  std::unique_lock lock(HamlibLock());
  QuietHamlib();
  ROT* rot = rot_init(request.model);
  if (!rot)
    return {Fault::kUnknownModel, "Hamlib knows no rotator model " + std::to_string(request.model)};
  auto give_up = [&](Outcome outcome) {
    rot_cleanup(rot);
    return outcome;
  };
  name_ = std::string(rot->caps->mfg_name ? rot->caps->mfg_name : "") + " " +
          (rot->caps->model_name ? rot->caps->model_name : "");
  where_.clear();
  std::string path;
  std::optional<Endpoint> endpoint;
  if (rot->caps->port_type == RIG_PORT_NETWORK || rot->caps->port_type == RIG_PORT_UDP_NETWORK) {
    const EndpointRead read = ReadEndpoint(request.address);
    if (!read.error.empty()) return give_up({Fault::kBadAddress, read.error});
    where_ = path = EndpointText(read.endpoint);
    if (rot->caps->port_type == RIG_PORT_NETWORK) endpoint = read.endpoint;
  } else if (rot->caps->port_type != RIG_PORT_NONE) {
    if (request.address.empty())
      return give_up({Fault::kBadAddress, "the rotator's device is not given"});
    if (request.address.size() >= HAMLIB_FILPATHLEN ||
        request.address.find('\0') != std::string::npos)
      return give_up({Fault::kBadAddress, "the rotator's device name cannot be used"});
    where_ = path = request.address;
  }
  auto set = [&](const char* name, const std::string& value) {
    const token_t token = rot_token_lookup(rot, name);
    return token == RIG_CONF_END ? -RIG_EINVAL : rot_set_conf(rot, token, value.c_str());
  };
  if (!path.empty()) {
    if (const int code = set("rot_pathname", path); code != RIG_OK)
      return give_up(failed(code, "its address"));
  }
  // One answer within the timeout, and no retries: the link says at once
  // that the rotator does not answer, and the user asks again.
  set("timeout", std::to_string(std::lround(timeoutSeconds_ * 1000)));
  set("retry", "0");
  if (const int code = rot_open(rot); code != RIG_OK) {
    Outcome outcome = failed(code, "the opening exchange");
    if (endpoint && (std::abs(code) == RIG_EIO || std::abs(code) == RIG_ECONF)) {
      // Hamlib says "IO error" for every failure to connect, and "Invalid
      // configuration" for a host it cannot find: a connection of our own
      // finds which.
      lock.unlock();
      Outcome probe = Probe(*endpoint, timeoutSeconds_);
      lock.lock();
      if (!probe.ok()) outcome = probe;
    }
    return give_up(outcome);
  }
  const rot_state& s = rot->state;
  limits_ = {s.min_az, s.max_az, s.min_el, s.max_el};
  rot_ = rot;
  return {};
}

Outcome HamlibRotator::setPosition(RotatorAim aim) {
  if (!rot_) return {Fault::kLost, "the rotator is not connected"};
  const std::lock_guard lock(HamlibLock());
  const int code = rot_set_position(rot_, static_cast<azimuth_t>(aim.azimuthDeg),
                                    static_cast<elevation_t>(aim.elevationDeg));
  if (code != RIG_OK)
    return failed(
        code, "the aim " + Degrees(aim.azimuthDeg) + " az, " + Degrees(aim.elevationDeg) + " el");
  return {};
}

Outcome HamlibRotator::getPosition(RotatorAim& position) {
  if (!rot_) return {Fault::kLost, "the rotator is not connected"};
  const std::lock_guard lock(HamlibLock());
  azimuth_t az = 0;
  elevation_t el = 0;
  const int code = rot_get_position(rot_, &az, &el);
  if (code != RIG_OK) return failed(code, "the position request");
  if (!std::isfinite(az) || !std::isfinite(el))
    return {Fault::kLost, "the rotator's position cannot be read"};
  position = {az, el};
  return {};
}

Outcome HamlibRotator::park() {
  if (!rot_) return {Fault::kLost, "the rotator is not connected"};
  const std::lock_guard lock(HamlibLock());
  const int code = rot_park(rot_);
  return code == RIG_OK ? Outcome{} : failed(code, "the park command");
}

Outcome HamlibRotator::stop() {
  if (!rot_) return {Fault::kLost, "the rotator is not connected"};
  const std::lock_guard lock(HamlibLock());
  const int code = rot_stop(rot_);
  return code == RIG_OK ? Outcome{} : failed(code, "the stop command");
}

void HamlibRotator::close() {
  if (!rot_) return;
  const std::lock_guard lock(HamlibLock());
  rot_close(rot_);
  rot_cleanup(rot_);
  rot_ = nullptr;
}

}  // namespace skarvel::rotator
