// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's edit fields: single-line fields that stay single-line. What the
// user types is unchanged; text pasted (Ctrl+V, Shift+Insert, the context
// menu, the middle mouse button) or dropped into a field keeps only its first
// line, as in a classic single-line edit control.
//
// A field that is not being edited shows its text from the first character.
// Where a figure is wider than the field, it is drawn rounded to the digits
// that fit (rounded_figure.h): "39.41" for 39.4080702900712, "2.26E-16".
// Only the drawing is rounded: the field holds, copies and reports to screen
// readers its whole text, and shows it whole while it is being edited.

#include <QClipboard>
#include <QLineEdit>
#include <QString>

namespace skarnel {

// The first line of text: everything before its first line break. Line breaks
// are CR, LF, vertical tab, form feed, next line (U+0085) and the Unicode line
// and paragraph separators (U+2028, U+2029). Tabs and the other control
// characters are kept, as a classic single-line edit control keeps them.
//   "20\n"      -> "20"        "20\r\n30" -> "20"      "\n20" -> ""
//   "20\t30\n"  -> "20\t30"    "20"       -> "20"
[[nodiscard]] QString firstLine(const QString& text);

class SingleLineEdit final : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

  // Pastes the first line of the clipboard's text over the selection, or at
  // the cursor.
  void pasteFirstLine(QClipboard::Mode mode = QClipboard::Clipboard);

  // The decimal separator of the window's figures, for a whole number too
  // wide for the field, which is drawn in the exponent form ("1,01E4").
  void setDecimalSeparator(char32_t separator);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // The user is at work in the field: it has the focus, or had it when its
  // window went to the background.
  [[nodiscard]] bool beingEdited() const;
  void separateUndoSteps();

  char32_t separator_ = U'.';
};

}  // namespace skarnel
