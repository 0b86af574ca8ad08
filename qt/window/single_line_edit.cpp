// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "single_line_edit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

#include "text.h"

namespace skarnel {

QString firstLine(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text::isLineBreak(text[i].unicode())) return text.left(i);
  }
  return text;
}

void SingleLineEdit::pasteFirstLine(QClipboard::Mode mode) {
  if (isReadOnly()) return;
  const QString pasted = QGuiApplication::clipboard()->text(mode);
  // Like Qt's own paste: an empty clipboard leaves a selection alone.
  if (pasted.isEmpty() && !hasSelectedText()) return;
  separateUndoSteps();
  insert(firstLine(pasted));
  separateUndoSteps();
}

// Like Qt's own paste, a paste is an undo step of its own, not merged with
// the typing before or after it. A move of the cursor ends an undo step, so
// the cursor steps aside and back.
void SingleLineEdit::separateUndoSteps() {
  if (hasSelectedText() || text().isEmpty()) return;  // nothing to merge with
  const int at = cursorPosition();
  setCursorPosition(at == 0 ? 1 : at - 1);
  setCursorPosition(at);
}

void SingleLineEdit::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Paste)) {
    pasteFirstLine();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

// Qt's own menu, translated as Qt's texts are, with its paste entry leading
// to the first-line paste. The entry is found by the connection Qt made for
// it, whatever language its caption is in; Qt has made it by the slot's name
// (Qt 6.4) or by its address.
void SingleLineEdit::contextMenuEvent(QContextMenuEvent* event) {
  QPointer<QMenu> menu = createStandardContextMenu();
  if (menu == nullptr) return;
  const QMetaMethod triggered = QMetaMethod::fromSignal(&QAction::triggered);
  const QMetaMethod paste =
      QLineEdit::staticMetaObject.method(QLineEdit::staticMetaObject.indexOfSlot("paste()"));
  for (QAction* action : menu->actions()) {
    const bool byName = disconnect(action, triggered, this, paste);
    const bool byAddress = disconnect(action, &QAction::triggered, this, &QLineEdit::paste);
    if (byName || byAddress) {
      connect(action, &QAction::triggered, this, [this] { pasteFirstLine(); });
    }
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

// The X11 selection, pasted with the middle button where the platform has one.
void SingleLineEdit::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton && !isReadOnly() &&
      QGuiApplication::clipboard()->supportsSelection()) {
    deselect();
    pasteFirstLine(QClipboard::Selection);
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

// Qt's own drop, handed a copy of the dragged data that holds the first line
// of its text only.
void SingleLineEdit::dropEvent(QDropEvent* event) {
  const QMimeData* dragged = event->mimeData();
  if (dragged == nullptr || !dragged->hasText()) {
    QLineEdit::dropEvent(event);
    return;
  }
  QMimeData oneLine;
  oneLine.setText(firstLine(dragged->text()));
  QDropEvent shortened(event->position(), event->possibleActions(), &oneLine, event->buttons(),
                       event->modifiers(), event->type());
  shortened.setDropAction(event->dropAction());
  shortened.setAccepted(false);
  QLineEdit::dropEvent(&shortened);
  event->setDropAction(shortened.dropAction());
  event->setAccepted(shortened.isAccepted());
}

}  // namespace skarnel
