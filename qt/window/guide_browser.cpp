// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "guide_browser.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPalette>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "contrast.h"
#include "help_sections.h"

namespace skarnel {
namespace {

// Where the anchor of that name lies, as the browser's own scrolling finds it;
// null when the page has none.
QTextCursor anchorCursor(QTextDocument* document, const QString& name) {
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.isValid() && fragment.charFormat().anchorNames().contains(name)) {
        QTextCursor cursor(document);
        cursor.setPosition(fragment.position());
        return cursor;
      }
    }
  }
  return {};
}

}  // namespace

GuideBrowser::GuideBrowser(QWidget* parent) : QTextBrowser(parent) {}

void GuideBrowser::open(const QUrl& page, std::string_view anchor) {
  anchor_ = std::string(anchor);
  revealed_.reset();
  QUrl url = page;
  if (anchor != help::kTopAnchor) url.setFragment(QString::fromUtf8(anchor.data(), static_cast<qsizetype>(anchor.size())));
  // The same page again with another anchor only scrolls; a page already
  // shown at an anchor goes back to its top through a fresh load.
  if (anchor == help::kTopAnchor) setSource(QUrl());
  setSource(url);
  followPageColours();
  fitPictures();
}

void GuideBrowser::followPageColours() {
  // The text browser draws the page in its light colours (its dark scheme is
  // a media query that Qt's rich text does not read), while list bullets and
  // the margin around the page take the palette's: on a dark desktop, white
  // bullets on the light page. The palette follows the page instead.
  const QBrush page = document()->rootFrame()->frameFormat().background();
  if (page.style() == Qt::NoBrush) {
    setPalette(QPalette());
    return;
  }
  const QColor background = page.color();
  const contrast::Rgb text = contrast::readableText(
      {static_cast<std::uint8_t>(background.red()), static_cast<std::uint8_t>(background.green()),
       static_cast<std::uint8_t>(background.blue())});
  QPalette colours = palette();
  colours.setColor(QPalette::Base, background);
  colours.setColor(QPalette::Text, QColor(text.r, text.g, text.b));
  setPalette(colours);
}

void GuideBrowser::reveal() {
  // A long page is laid out bit by bit while it is shown; the places below
  // must be the final ones (pageCount() finishes the layout).
  (void)document()->pageCount();
  QScrollBar* bar = verticalScrollBar();
  const QTextCursor at = anchor_ == help::kTopAnchor
                             ? QTextCursor()
                             : anchorCursor(document(), QString::fromUtf8(anchor_.data(), static_cast<qsizetype>(anchor_.size())));
  if (at.isNull()) {
    bar->setValue(0);
    revealed_ = 0;
    return;
  }
  // Page coordinates: what the view shows plus how far it is scrolled.
  const int scrolled = bar->value();
  const auto top = [&](const QTextCursor& c) { return cursorRect(c).top() + scrolled; };
  const auto bottom = [&](const QTextCursor& c) { return cursorRect(c).bottom() + scrolled; };
  help::RowPlace place;
  place.viewHeight = viewport()->height();
  QTextCursor blockStart(at.block());
  QTextCursor blockEnd(at.block());
  blockEnd.movePosition(QTextCursor::EndOfBlock);
  place.rowTop = top(blockStart);
  place.rowBottom = bottom(blockEnd);
  if (QTextTable* table = at.currentTable()) {
    const int row = table->cellAt(at).row();
    place.header = top(table->cellAt(0, 0).firstCursorPosition());
    place.rowTop = top(table->cellAt(row, 0).firstCursorPosition());
    for (int column = 0; column < table->columns(); ++column) {
      place.rowBottom = std::max(place.rowBottom, bottom(table->cellAt(row, column).lastCursorPosition()));
    }
  }
  for (QTextBlock block = at.block(); block.isValid(); block = block.previous()) {
    if (block.blockFormat().headingLevel() > 0) {
      // The heading's whole block, the space above it included.
      place.heading = static_cast<int>(document()->documentLayout()->blockBoundingRect(block).top());
      break;
    }
  }
  bar->setValue(help::scrollTopFor(place));
  revealed_ = bar->value();
}

void GuideBrowser::resizeEvent(QResizeEvent* event) {
  QTextBrowser::resizeEvent(event);
  fitPictures();
}

// Each picture as wide as it is, or as the window where that is less, its
// height in proportion: no sideways scrolling for a picture, and a picture
// that has room stays pixel for pixel.
void GuideBrowser::fitPictures() {
  QTextDocument* page = document();
  const int room = viewport()->width() - 2 * static_cast<int>(page->documentMargin());
  if (room <= 0) return;
  struct Picture {
    int position, length;
    QTextImageFormat format;
  };
  std::vector<Picture> pictures;
  for (QTextBlock block = page->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.isValid() && fragment.charFormat().isImageFormat()) {
        pictures.push_back({fragment.position(), fragment.length(), fragment.charFormat().toImageFormat()});
      }
    }
  }
  bool moved = false;
  for (Picture& p : pictures) {
    const QVariant data = page->resource(QTextDocument::ImageResource, QUrl(p.format.name()));
    auto image = data.value<QImage>();
    if (image.isNull()) image = QImage::fromData(data.toByteArray());
    if (image.isNull()) continue;
    const int width = std::min(image.width(), room);
    const int height = qRound(static_cast<double>(image.height()) * width / image.width());
    if (static_cast<int>(p.format.width()) == width && static_cast<int>(p.format.height()) == height) continue;
    // The text browser lays a page out in timed steps after it is loaded or
    // resized. A picture resized while those steps run leaves the blocks
    // past the change that they had not reached without lines: neither drawn
    // nor taking room, so F1 scrolled short of its section. On a finished
    // layout the change is laid out in full at once.
    if (!moved) (void)page->pageCount();
    p.format.setWidth(width);
    p.format.setHeight(height);
    QTextCursor cursor(page);
    cursor.setPosition(p.position);
    cursor.setPosition(p.position + p.length, QTextCursor::KeepAnchor);
    cursor.setCharFormat(p.format);
    moved = true;
  }
  if (moved && revealed_ && *revealed_ == verticalScrollBar()->value()) reveal();
}

}  // namespace skarnel
