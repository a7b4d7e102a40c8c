// A plain-text label that reports clicks and pointer moves, for the author's
// link. It shows its address shortened with an ellipsis when the address does
// not fit, and keeps the whole address to open.
#pragma once

#include <QLabel>

namespace nurariko {

class LinkLabel : public QLabel {
  Q_OBJECT

 public:
  explicit LinkLabel(QWidget* parent = nullptr);

  void SetAddress(const QString& address);
  const QString& Address() const { return address_; }

 signals:
  void clicked();
  void mouseMoved();

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void ShowFitted();

  QString address_;
  bool pressed_ = false;
};

}  // namespace nurariko
