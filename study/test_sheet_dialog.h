// 「テスト用紙を作る」: which idioms, how many, which kind of question; then
// a PDF that opens in the desktop's viewer, or the print dialog.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "idioms/idiom.h"
#include "study/sheet_sources.h"
#include "study/test_sheet.h"

class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace nurariko {

class StudyDialogs;

class TestSheetDialog : public QDialog {
  Q_OBJECT

 public:
  // `shown`: the study book's list as it is filtered now.
  TestSheetDialog(std::string dataDir, std::string userDataDir, std::function<std::vector<Idiom>()> shown,
                  StudyDialogs& dialogs, QWidget* parent = nullptr);

  // The sheet the choices make now (no questions when the source has none).
  TestSheet Sheet();
  void SavePdf();
  void Print();

  QComboBox* source = nullptr;
  QSpinBox* count = nullptr;
  QRadioButton* kakitori = nullptr;
  QRadioButton* yomi = nullptr;
  QLabel* note = nullptr;

 private:
  std::vector<Idiom> Chosen();
  std::string dataDir_, userDataDir_;
  std::function<std::vector<Idiom>()> shown_;
  StudyDialogs& dialogs_;
};

}  // namespace nurariko
