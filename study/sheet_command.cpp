/*
 * Makes a test sheet as a PDF from the command line, without showing a window. RunSheetCommand
 * returns nothing when --test-sheet is absent, so the caller can tell that no sheet was asked for;
 * otherwise it returns an exit code, 0 for a written sheet and 2 for a failure. Arguments are
 * checked first, then idioms are gathered, chosen, laid out and written, and each failure ends the
 * run with a message on stderr.
 */
#include "study/sheet_command.h"

#include <QGuiApplication>
#include <cstring>
#include <exception>
#include <iostream>
#include <random>

#include "common/encoding.h"
#include "common/files.h"
#include "common/learning_record.h"
#include "common/shipped_files.h"
#include "study/sheet_sources.h"
#include "study/test_sheet.h"

namespace nurariko {
namespace {

struct SheetArgs {
  std::string out;
  int count = 20;
  SheetKind kind = SheetKind::Kakitori;
  SheetSource from = SheetSource::Builtin;
};

int Fail(const std::string& message) {
  std::cerr << "nurariko-study: " << message << "\n";
  return 2;
}

// False (and a message) for a malformed command line.
bool ParseArgs(int argc, char** argv, SheetArgs& args, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    // Unknown arguments are skipped one at a time without an error. A repeated option keeps its
    // last value.
    if (option != "--test-sheet" && option != "--count" && option != "--kind" && option != "--from") continue;
    if (i + 1 >= argc) {
      error = option + " の後に値がありません。";
      return false;
    }
    const std::string value = argv[++i];
    if (option == "--test-sheet") {
      args.out = value;
    } else if (option == "--count") {
      char* end = nullptr;
      const long n = std::strtol(value.c_str(), &end, 10);
      // strtol stops at the first character it cannot use, so "20x" leaves end at the x and is
      // refused. A number too large for long comes back as the type's limit and fails the range
      // check, which also makes the cast to int below lossless.
      if (value.empty() || *end != '\0' || n < kSheetMinQuestions || n > kSheetMaxQuestions) {
        error = "--count は 10 から 50 までの数です：" + value;
        return false;
      }
      args.count = int(n);
    } else if (option == "--kind") {
      const auto kind = SheetKindNamed(value);
      if (!kind) {
        error = "--kind は kakitori か yomi です：" + value;
        return false;
      }
      args.kind = *kind;
    } else {
      const auto from = SheetSourceNamed(value);
      if (!from) {
        error = "--from は due、missed、shokyu、chukyu、jokyu、builtin のどれかです：" + value;
        return false;
      }
      args.from = *from;
    }
  }
  return true;
}

bool SheetAsked(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--test-sheet") == 0) return true;
  return false;
}

}  // namespace

std::optional<int> RunSheetCommand(int argc, char** argv, const std::string& appDir) {
  if (!SheetAsked(argc, argv)) return std::nullopt;
  SheetArgs args;
  std::string error;
  if (!ParseArgs(argc, argv, args, error)) return Fail(error);
  if (args.out.empty()) return Fail("--test-sheet の出力先が空です。");

  // Fonts and the PDF writer need a Qt application, but no screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt picks its platform while this object is constructed, so the variable has to be set before
  // it. A platform already named in the environment is kept.
  QGuiApplication app(argc, argv);
  std::mt19937 rng{std::random_device{}()};
  RecordError recordError = RecordError::None;
  auto source = SourceIdioms(args.from, ShippedDataDir(appDir), UserDataDir(appDir), &recordError);
  // A record that cannot be read is not one without idioms.
  if (recordError != RecordError::None) return Fail(RecordErrorMessage(recordError, kLearningRecordFileName));
  const auto idioms = ChooseSheetIdioms(args.from, std::move(source), std::size_t(args.count), rng);
  if (idioms.empty())
    return Fail(std::string("出題元「") + SheetSourceLabel(args.from) + "」には、まだ四字熟語がありません。");

  const TestSheet sheet = MakeTestSheet(args.kind, idioms);
  const QByteArray pdf = TestSheetPdf(sheet);
  try {
    // Failure to write arrives as an exception; it is turned into exit code 2 here.
    WriteFileAtomically(args.out, std::string_view(pdf.constData(), std::size_t(pdf.size())));
  } catch (const std::exception& e) {
    return Fail(std::string("テスト用紙を書き出せませんでした：") + e.what());
  }
  // Too few idioms is a notice, not a failure: with 12 found for a count of 20, the sheet is
  // already written with 12 questions and the code stays 0.
  if (int(idioms.size()) < args.count)
    std::cerr << "nurariko-study: 出題元「" << SheetSourceLabel(args.from) << "」には四字熟語が"
              << idioms.size() << "語しかないため、" << idioms.size() << "問にしました。\n";
  return 0;
}

}  // namespace nurariko
