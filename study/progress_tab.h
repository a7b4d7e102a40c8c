// The tab 学習の記録: how far the player has come, from the learning record,
// with today's reviews and the practice button beside them. The figures are
// read on the record's worker thread; until they come the tab shows what it
// had (「読み込み中…」 the first time).
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

class QLabel;
class QPushButton;

namespace nurariko {

class ProgressChart;
class RecordWorker;
struct ProgressRead;

class ProgressTab : public QWidget {
  Q_OBJECT

 public:
  // `worker`: the study book's reader of the record; `practise` starts the practice game.
  ProgressTab(std::string dataDir, std::string userDataDir, RecordWorker& worker,
              std::function<void()> practise, QWidget* parent = nullptr);
  // Asks for the figures again (the tab does so whenever it is shown); they
  // show up a moment later.
  void Reload();

  QLabel* dueLabel = nullptr;
  QPushButton* practiceButton = nullptr;
  ProgressChart* chart = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Show(const ProgressRead& read);

  std::string dataDir_, userDataDir_;
  QPointer<RecordWorker> worker_;
  bool asking_ = false;       // a read is on its way: another would only repeat it
  bool chartFilled_ = false;  // figures shown, to be kept while the record cannot be read
};

}  // namespace nurariko
