// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of Skarnel's start-up: the same 90 controls made plainly from
// the layout table (one Qt widget each, at its place, in the window's font),
// under a menu bar with the same menus, ending after the first paint.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStringView>
#include <QVBoxLayout>
#include <QWidget>

#include "first_paint.h"
#include "form1_layout.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  auto* bar = new QMenuBar(&window);
  QMenu* view = bar->addMenu(QStringLiteral("&Ansicht"));
  for (const char* item : {"&Deutsch", "&English", "&metrisch (mm, g, dm²)", "&imperial (in, oz, ft²)"}) {
    view->addAction(QString::fromUtf8(item))->setCheckable(true);
  }
  QMenu* help = bar->addMenu(QStringLiteral("&Hilfe"));
  help->addAction(QStringLiteral("&Anleitung\tF1"));
  help->addAction(QStringLiteral("Ü&ber Skarnel"));
  auto* form = new QWidget(&window);
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
  font.setPixelSize(11);
  form->setFont(font);
  for (const skarnel::layout::Control& row : skarnel::layout::kForm1) {
    const QString caption = QStringView(row.caption).toString();
    QWidget* widget = nullptr;
    switch (row.kind) {
      case skarnel::layout::TLabel: widget = new QLabel(caption, form); break;
      case skarnel::layout::TEdit: widget = new QLineEdit(form); break;
      case skarnel::layout::TButton: widget = new QPushButton(caption, form); break;
      case skarnel::layout::TCheckBox: widget = new QCheckBox(caption, form); break;
      case skarnel::layout::TGroupBox: widget = new QGroupBox(caption, form); break;
    }
    widget->setGeometry(row.left, row.top, row.width, row.height);
  }
  auto* column = new QVBoxLayout(&window);
  column->setContentsMargins(0, 0, 0, 0);
  column->setMenuBar(bar);
  column->addWidget(form);
  window.move(15, 20);
  window.resize(929, 377 + bar->sizeHint().height());
  new QuitAfterFirstPaint(&window);
  window.show();
  return QApplication::exec();
}
