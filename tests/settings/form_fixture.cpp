/*
 * Builds the temporary folder tree a settings window runs against, reads and writes settei.ini
 * inside it, and opens windows wired to the scripted dialogs. A window keeps using the fixture's
 * dialogs after Open(), so the fixture has to outlive it.
 */
#include "tests/settings/form_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "common/files.h"

namespace nurariko::testing {

FormFixture::FormFixture() { QDir(dir_.path()).mkpath(QStringLiteral("app/data")); }

std::string FormFixture::AppDir() const { return dir_.filePath(QStringLiteral("app/")).toStdString(); }

std::string FormFixture::DataDir() const { return AppDir() + "data/"; }

void FormFixture::WriteSettei(const std::string& bytes) const { WriteFileAtomically(SetteiPath(), bytes); }

std::optional<std::string> FormFixture::ReadSettei() const {
  auto bytes = ReadWholeFile(SetteiPath());
  if (!bytes) return std::nullopt;
  std::string text;
  // A '\r' without a following '\n' is dropped too.
  for (char c : *bytes)
    if (c != '\r') text += c;
  return text;
}

void FormFixture::MakeFiles(const QStringList& relativePaths) const {
  for (const QString& relative : relativePaths) {
    const QString path = dir_.filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) QFAIL(qPrintable("cannot make " + path));
  }
}

std::unique_ptr<SetteiForm> FormFixture::Open(std::optional<std::string> dataDir) {
  return std::make_unique<SetteiForm>(SetteiPaths{AppDir(), dataDir.value_or(DataDir())}, dialogs);
}

// Calls the tick handler by hand, so no real time passes: 5 ticks of 100 ms make 500 ms.
void FormFixture::PassInertTime(SetteiForm& form) {
  while (form.Ticks() < 5) form.Timer1Timer();
}

}  // namespace nurariko::testing
