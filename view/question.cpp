// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/question.h"

#include <QAbstractButton>
#include <utility>  // std::move

#include "view/visible_text.h"

namespace skarvel::view {

QMessageBox* AskToGoOn(QWidget* owner, std::string_view question, std::function<void()> yes) {
  auto* box = new QMessageBox(QMessageBox::Question, QStringLiteral("SKARVEL"),
                              VisibleText(question), QMessageBox::Yes | QMessageBox::No, owner);
  box->setObjectName(QStringLiteral("question"));
  box->setTextFormat(Qt::PlainText);  // a name in a question is never markup
  box->setDefaultButton(QMessageBox::No);
  box->setEscapeButton(QMessageBox::No);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
  QObject::connect(box, &QMessageBox::buttonClicked, box,
                   [box, yes = std::move(yes)](QAbstractButton* button) {
                     if (button == box->button(QMessageBox::Yes)) yes();
                   });
  box->open();
  return box;
}

}  // namespace skarvel::view
