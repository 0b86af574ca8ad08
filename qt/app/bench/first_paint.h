// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ends the event loop right after a window's first paint has reached the
// screen: the paint event is followed, in the same pass, by the flush of the
// window's backing store, and the queued quit runs after that pass.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

// Lives as a child of the window it watches.
class QuitAfterFirstPaint final : public QObject {
 public:
  explicit QuitAfterFirstPaint(QObject* window) : QObject(window) { window->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted_) {
      painted_ = true;
      watched->removeEventFilter(this);
      QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                Qt::QueuedConnection);
    }
    return false;
  }

 private:
  bool painted_ = false;
};
