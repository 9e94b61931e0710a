// SPDX-License-Identifier: GPL-3.0-or-later
// The floor that any Qt 6 Widgets program pays, for the side-by-side
// measurement: one window with sixty text boxes and a one-second timer that
// rewrites every one of them.
#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>

int main(int argc, char** argv) {
  QApplication app(argc, argv);

  constexpr int kColumns = 4;
  constexpr int kRows = 15;
  QWidget window;
  window.setWindowTitle(QStringLiteral("MINIMAL"));
  window.setFixedSize(kColumns * 160 + 20, kRows * 28 + 20);

  std::array<QLineEdit*, kColumns * kRows> boxes{};
  for (int i = 0; i < kColumns * kRows; ++i) {
    boxes[static_cast<std::size_t>(i)] = new QLineEdit(&window);
    boxes[static_cast<std::size_t>(i)]->setGeometry(10 + (i % kColumns) * 160,
                                                    10 + (i / kColumns) * 28, 150, 24);
  }

  // Every tick gives every box a new text, so every box repaints.
  QTimer timer;
  int tick = 0;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    ++tick;
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss"));
    for (int i = 0; i < kColumns * kRows; ++i)
      boxes[static_cast<std::size_t>(i)]->setText(now + QLatin1Char(' ') +
                                                  QString::number(tick * 100 + i));
  });
  timer.start(1000);

  window.show();
  return app.exec();
}
