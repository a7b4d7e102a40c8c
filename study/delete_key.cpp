/*
 * Takes the Delete press before the view handles it and calls the given function instead; other
 * events pass on, and the view owns the filter.
 */
#include "study/delete_key.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace nurariko {

DeleteKey::DeleteKey(QAbstractItemView* view, std::function<void()> remove)
    : QObject(view), remove_(std::move(remove)) {
  view->installEventFilter(this);
}

bool DeleteKey::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Delete)) {
    remove_();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace nurariko
