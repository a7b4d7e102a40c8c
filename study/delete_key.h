// The Delete key on a table removes its selected rows. The key is taken from
// the table itself, so while a cell is being edited it stays the text's.
#pragma once

#include <QObject>
#include <functional>

class QAbstractItemView;

namespace nurariko {

class DeleteKey : public QObject {
 public:
  DeleteKey(QAbstractItemView* view, std::function<void()> remove);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> remove_;
};

}  // namespace nurariko
