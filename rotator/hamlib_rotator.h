// SPDX-License-Identifier: GPL-3.0-or-later
// One rotator through Hamlib's rotator API (rot_init, rot_open,
// rot_set_position, rot_get_position, rot_park, rot_stop, rot_close,
// rot_cleanup): any model Hamlib knows, its limits read from Hamlib, and
// every failure turned into a cause the user can act on.
//
// Each call blocks until the rotator answers or the port's timeout passes,
// so it belongs on a worker thread (rotator/link.h), never the window's.
// Hamlib keeps state of its own between rotators (each model's caps, which
// the NET rotctl rewrites with the limits rotctld reports, and its message
// buffers), so every Hamlib call of the process is made under one lock.
#pragma once

#include <cstdint>
#include <string>

#include "rotator/aim.h"

struct s_rot;  // Hamlib's ROT

namespace skarvel::rotator {

enum class Fault : std::uint8_t {
  kNone,
  kUnknownModel,  // Hamlib knows no rotator of that number
  kBadAddress,    // the address cannot be read, or its host is not known
  kRefused,       // nothing listens at the address (connection refused)
  kTimeout,       // no answer within the timeout
  kUnreachable,   // the network cannot reach the host
  kLost,          // the connection broke, or the answer cannot be read
  kRejected,      // the rotator refused the command; the connection stays
  kHamlib,        // another Hamlib error
};

struct Outcome {
  Fault fault = Fault::kNone;
  std::string message;  // empty when it went well
  bool ok() const { return fault == Fault::kNone; }
  // Whether the rotator cannot be reached any longer after it.
  bool lost() const { return fault != Fault::kNone && fault != Fault::kRejected; }
};

struct OpenRequest {
  int model = 2;
  // HOST:PORT for a networked model (rotator/address.h), the device for a
  // serial one (/dev/ttyUSB0); not used by models without a port.
  std::string address;
  double timeoutSeconds = 3;  // for each answer; Hamlib takes 0.1 to 10 s
};

class HamlibRotator {
 public:
  HamlibRotator() = default;
  ~HamlibRotator();
  HamlibRotator(const HamlibRotator&) = delete;
  HamlibRotator& operator=(const HamlibRotator&) = delete;

  // Opens the rotator (closing one already open). When Hamlib cannot
  // connect to a networked rotator it says only "IO error"; the address is
  // then tried with a connection of its own, bounded by the timeout, so that
  // a refusal or a host that does not answer is said as such. (Not before
  // Hamlib's: rotctld 4.5 may reset a connection that comes while it ends a
  // client's, and a probe just before would be that client.) Hamlib's own
  // connect has no timeout of its own: a host that drops the connection's
  // packets holds the worker for the system's connect time (some two
  // minutes), which the link's watchdog says meanwhile.
  Outcome open(const OpenRequest& request);
  bool isOpen() const { return rot_ != nullptr; }
  Outcome setPosition(RotatorAim aim);
  Outcome getPosition(RotatorAim& position);
  Outcome park();
  Outcome stop();
  // Closes and frees the rotator; nothing when none is open.
  void close();

  // Of the rotator open (or last opened).
  const Limits& limits() const { return limits_; }
  // "Hamlib NET rotctl", "Hamlib Dummy".
  const std::string& name() const { return name_; }
  // Where it is reached: "127.0.0.1:4533", "/dev/ttyUSB0", or empty.
  const std::string& where() const { return where_; }

 private:
  Outcome failed(int code, const std::string& what);

  s_rot* rot_ = nullptr;
  Limits limits_;
  std::string name_, where_;
  double timeoutSeconds_ = 3;
};

// Hamlib's text for an error code ("Invalid parameter"): rigerror2, the
// one-line form of rigerror, whose text in Hamlib 4.5 starts with the
// debugging lines it saved.
std::string HamlibErrorText(int code);

}  // namespace skarvel::rotator
