// Printed test sheets: A4 pages of numbered questions with answer boxes,
// then the answers on pages of their own, a title, the date and page numbers.
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "idioms/idiom.h"

class QPagedPaintDevice;

namespace nurariko {

// 書き取り: meaning and reading given, the idiom written. 読み: the idiom
// given, its reading written.
enum class SheetKind { Kakitori, Yomi };

struct SheetQuestion {
  QString idiom, reading, meaning;
};

struct TestSheet {
  SheetKind kind = SheetKind::Kakitori;
  std::vector<SheetQuestion> questions;
  QDate date;
};

inline constexpr int kSheetMinQuestions = 10;
inline constexpr int kSheetMaxQuestions = 50;

// Today's sheet of these idioms, in this order.
TestSheet MakeTestSheet(SheetKind kind, const std::vector<Idiom>& idioms);

QString SheetTitle(SheetKind kind);
// "kakitori" or "yomi" as the command line spells them.
std::optional<SheetKind> SheetKindNamed(const std::string& name);

// Paints the sheet on A4 pages of the device (a PDF writer or a printer).
// The device is set to A4 portrait first.
void PaintTestSheet(QPagedPaintDevice& device, const TestSheet& sheet);

// The sheet as a PDF file's bytes.
QByteArray TestSheetPdf(const TestSheet& sheet);

}  // namespace nurariko
