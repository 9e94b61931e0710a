// SPDX-License-Identifier: GPL-3.0-or-later
// The program's widget style: Fusion, with the one icon that every menu bar
// asks for at once drawn by the program itself.
#pragma once

#include <QProxyStyle>

namespace skarvel::view {

class Style final : public QProxyStyle {
 public:
  Style();
  QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace skarvel::view
