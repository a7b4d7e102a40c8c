// 「テスト用紙を作る」: which idioms, how many, which kind of question; then
// a PDF that opens in the desktop's viewer, or the print dialog. A source's
// idioms are read on the record's worker thread: until they come the note
// says 「読み込み中…」 and nothing can be made.
#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/learning_record.h"
#include "idioms/idiom.h"
#include "study/sheet_sources.h"
#include "study/test_sheet.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace nurariko {

class RecordWorker;
class StudyDialogs;

class TestSheetDialog : public QDialog {
  Q_OBJECT

 public:
  // `shown`: the study book's list as it is filtered now; `worker`: the
  // study book's reader of the record.
  TestSheetDialog(std::string dataDir, std::string userDataDir, std::function<std::vector<Idiom>()> shown,
                  RecordWorker& worker, StudyDialogs& dialogs, QWidget* parent = nullptr);

  // The sheet the choices make now (no questions when the source has none
  // or is not read yet).
  TestSheet Sheet();
  void SavePdf();
  void Print();

  QComboBox* source = nullptr;
  QSpinBox* count = nullptr;
  QRadioButton* kakitori = nullptr;
  QRadioButton* yomi = nullptr;
  QLabel* note = nullptr;
  QPushButton* pdfButton = nullptr;
  QPushButton* printButton = nullptr;

 private:
  struct SourceRead {
    std::vector<Idiom> idioms;
    RecordError error = RecordError::None;
  };
  // Says what the chosen source makes, or asks for it.
  void Describe();
  void Fetch(int choice);
  void Fetched(int choice, SourceRead read);
  // The chosen source's idioms once read (never while another program holds the record).
  const std::vector<Idiom>* Ready();
  std::vector<Idiom> Chosen();

  std::string dataDir_, userDataDir_;
  std::function<std::vector<Idiom>()> shown_;
  QPointer<RecordWorker> worker_;
  StudyDialogs& dialogs_;
  std::map<int, SourceRead> read_;  // by choice
  std::set<int> asking_;
  std::vector<Idiom> shownList_;  // the list as filtered, when that is the choice
};

}  // namespace nurariko
