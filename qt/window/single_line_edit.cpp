// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "single_line_edit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <string>
#include <string_view>

#include "rounded_figure.h"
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

void SingleLineEdit::setDecimalSeparator(char32_t separator) {
  if (separator_ == separator) return;
  separator_ = separator;
  update();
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

namespace {

// QLineEdit's own spacing between the contents rectangle and the text.
constexpr int kHorizontalMargin = 2;

// Text laid out on one line as QLineEdit lays out its own, so that a piece
// drawn here has the pixels QLineEdit would draw for it.
class OneLine {
 public:
  OneLine(const QString& text, const QFont& font, Qt::LayoutDirection direction) : layout_(text, font) {
    QTextOption option;
    option.setTextDirection(direction);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout_.setTextOption(option);
    layout_.beginLayout();
    line_ = layout_.createLine();
    layout_.endLayout();
  }
  [[nodiscard]] qreal width() const { return line_.naturalTextWidth(); }
  [[nodiscard]] int ascent() const { return qRound(line_.ascent()); }
  void draw(QPainter& painter, QPointF topLeft) const { layout_.draw(&painter, topLeft); }

 private:
  QTextLayout layout_;
  QTextLine line_;
};

// What QLineEdit draws for a text: control characters other than the tab
// become blanks.
QString drawable(QString text) {
  for (QChar& c : text) {
    if ((c.unicode() < 0x20 && c.unicode() != u'\t') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
      c = u' ';
    }
  }
  return text;
}

}  // namespace

bool SingleLineEdit::beingEdited() const {
  if (hasFocus()) return true;
  const QWidget* top = window();
  return !top->isActiveWindow() && top->focusWidget() == this;
}

// Leaving the field for another control ends the editing: the start of the
// text comes back into view. The field's own context menu, or another window
// taking the focus, leaves it as it was, to come back to.
void SingleLineEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) {
    setCursorPosition(0);
  }
}

// Whether the field counts as being edited may change with its window's
// activation.
void SingleLineEdit::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange) update();
  QLineEdit::changeEvent(event);
}

void SingleLineEdit::paintEvent(QPaintEvent* event) {
  if (beingEdited() || echoMode() != QLineEdit::Normal || text().isEmpty()) {
    QLineEdit::paintEvent(event);
    return;
  }
  // The places QLineEdit gives its text.
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
  const QFontMetrics metrics = fontMetrics();
  const QString shown = drawable(displayText());
  const int lineHeight = std::max(metrics.boundingRect(shown).height(), metrics.height());
  const int top = contents.y() + (contents.height() - lineHeight + 1) / 2;
  const int left = contents.x() + kHorizontalMargin;
  const int room = contents.width() - 2 * kHorizontalMargin;
  const int textRoom = room - 1;  // QLineEdit keeps a pixel for the cursor

  const auto fits = [&](std::u16string_view candidate) {
    const OneLine line(QString::fromStdU16String(std::u16string(candidate)), font(), layoutDirection());
    return qRound(line.width()) <= textRoom;
  };
  const std::u16string whole = shown.toStdU16String();
  const std::u16string fitting = text::fittingText(whole, fits, separator_);
  if (fitting == whole) {
    QLineEdit::paintEvent(event);  // it fits, or is no figure: drawn as QLineEdit draws it
    return;
  }

  // The rounded figure, drawn where and as QLineEdit draws its own text.
  const OneLine line(QString::fromStdU16String(fitting), font(), layoutDirection());
  QPainter painter(this);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
  painter.setClipRect(contents);
  painter.setPen(palette().text().color());
  line.draw(painter, QPointF(left, top - (line.ascent() - metrics.ascent())));
}

}  // namespace skarnel
