// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The guide window: the guide's HTML page in a text browser that shows a
// section as F1 means it (the row with its section's heading or its table's
// header, help_sections.h) and scales a picture wider than the window down
// to the window's width, as the guide's stylesheet asks a browser to
// (max-width: 100%), which the text browser does not read.

#include <QTextBrowser>
#include <QUrl>
#include <optional>
#include <string>
#include <string_view>

namespace skarnel {

class GuideBrowser final : public QTextBrowser {
  Q_OBJECT

 public:
  explicit GuideBrowser(QWidget* parent = nullptr);

  // Opens page (a local file) at anchor (help::kTopAnchor: its top). Call
  // reveal() once the window is shown and has its size.
  void open(const QUrl& page, std::string_view anchor);
  // Scrolls to the anchor given last, with its heading or header in view.
  void reveal();
 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fitPictures();
  void followPageColours();

  std::string anchor_;
  // Where reveal() scrolled to, until the reader scrolls elsewhere: a
  // picture scaled afterwards (the window got its final size) moves the
  // page, and the section is then revealed again.
  std::optional<int> revealed_;
};

}  // namespace skarnel
