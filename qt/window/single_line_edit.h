// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's edit fields: single-line fields that stay single-line. What the
// user types is unchanged; text pasted (Ctrl+V, Shift+Insert, the context
// menu, the middle mouse button) or dropped into a field keeps only its first
// line, as in a classic single-line edit control.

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

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void separateUndoSteps();
};

}  // namespace skarnel
