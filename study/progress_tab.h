// The tab 学習の記録: how far the player has come, from the learning record,
// with today's reviews and the practice button beside them.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

class QLabel;
class QPushButton;

namespace nurariko {

class ProgressChart;

class ProgressTab : public QWidget {
  Q_OBJECT

 public:
  // `practise` starts the practice game.
  ProgressTab(std::string dataDir, std::string userDataDir, std::function<void()> practise,
              QWidget* parent = nullptr);
  // Reads the record again (the tab does so whenever it is shown).
  void Reload();

  QLabel* dueLabel = nullptr;
  QPushButton* practiceButton = nullptr;
  ProgressChart* chart = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::string dataDir_, userDataDir_;
};

}  // namespace nurariko
