// SPDX-License-Identifier: GPL-3.0-or-later
// A question before something the user should decide, such as replacing a
// file that is read-only or has a second name: a box with Yes and No over its
// window, modal to that window alone, so that the timers and the other
// windows go on while it is open. No is the default, and ESC or closing the
// box says No.
#pragma once

#include <QMessageBox>
#include <functional>
#include <string_view>

class QWidget;

namespace skarvel::view {

// Opens the box over owner (none: over no window) and returns at once; yes
// runs when the user answers Yes. The box deletes itself once answered.
QMessageBox* AskToGoOn(QWidget* owner, std::string_view question, std::function<void()> yes);

}  // namespace skarvel::view
