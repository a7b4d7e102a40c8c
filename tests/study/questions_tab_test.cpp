// The editor of 追加問題.txt: the game's rules on every row, saving in the
// game's own shape, importing spreadsheets.
#include "study/questions_tab.h"

#include <sys/stat.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <filesystem>

#include "common/files.h"
#include "common/questions_template.h"
#include "study/column_dialog.h"
#include "study/delimited_text.h"
#include "study/file_follower.h"
#include "tests/common/temp_folder.h"
#include "tests/settings/test_registry.h"
#include "tests/study/fake_dialogs.h"

namespace nurariko::testing {
namespace {

const std::string kFile = "追加問題.txt";

std::string Groups(const std::vector<std::array<std::string, 3>>& groups) {
  std::string text = kQuestionsFileTemplate;
  for (const auto& g : groups) text += g[0] + "\n" + g[1] + "\n" + g[2] + "\n";
  return text;
}

std::vector<std::array<std::string, 3>> Shown(const QuestionsTab& tab) {
  std::vector<std::array<std::string, 3>> rows;
  for (int r = 0; r < tab.table->rowCount(); ++r)
    rows.push_back({tab.table->item(r, QuestionsTab::kIdiom)->text().toStdString(),
                    tab.table->item(r, QuestionsTab::kMeaning)->text().toStdString(),
                    tab.table->item(r, QuestionsTab::kReading)->text().toStdString()});
  return rows;
}

QString Verdict(const QuestionsTab& tab, int row) {
  return tab.table->item(row, QuestionsTab::kProblem)->text();
}

bool SameIdioms(const std::vector<Idiom>& a, const std::vector<Idiom>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].Jukugo != b[i].Jukugo || a[i].Imi != b[i].Imi || a[i].Yomi != b[i].Yomi) return false;
  return true;
}

class QuestionsTabTest : public QObject {
  Q_OBJECT

 private slots:
  void rowsTheGameRejectsAreShownWithTheirReason() {
    TempFolder folder;
    std::string text = Groups({{"温故知新", "昔を学び新しきを知る", "おんこちしん"},
                               {"一期一会 ", "一生に一度の出会い", "いちごいちえ"},
                               {"七転八起", "　", "しちてんはっき"},
                               {"臨機応変", "その場に応じて", " "}});
    text += "残り一行\n";
    folder.Write(kFile, text);
    FakeStudyDialogs dialogs;
    QuestionsTab tab(folder / kFile, dialogs);

    QCOMPARE(tab.table->rowCount(), 5);
    QCOMPARE(Verdict(tab, 0), QStringLiteral("△ 注意：最初から入っている四字熟語"));  // taken, with a warning
    QVERIFY(Verdict(tab, 1).contains(QStringLiteral("4文字")));
    QVERIFY(Verdict(tab, 2).contains(QStringLiteral("意味が空")));
    QVERIFY(Verdict(tab, 3).contains(QStringLiteral("読みが空")));
    QVERIFY(Verdict(tab, 4).contains(QStringLiteral("3行")));
    QVERIFY2(tab.status->text().contains(QStringLiteral("ゲームが読み込めないものが4問")),
             qPrintable(tab.status->text()));

    // Mending a row clears its mark.
    tab.table->item(1, QuestionsTab::kIdiom)->setText(QStringLiteral("一期一会"));
    QCOMPARE(Verdict(tab, 1), QStringLiteral("△ 注意：最初から入っている四字熟語"));  // taken; built in
    // The reason can be read whole, whatever the column's width.
    QCOMPARE(tab.table->item(2, QuestionsTab::kProblem)->toolTip(), Verdict(tab, 2));
    QVERIFY(tab.HasUnsavedChanges());
  }

  // Unfinished rows stay in the file where the game skips them, so they
  // survive a save and a restart; the game reads the finished ones as before.
  void saveIsReadBackByTheGameAsTheSameGroupsAndKeepsUnfinishedRows() {
    TempFolder folder;
    folder.Write(kFile, Groups({{"温故知新", "昔を学び新しきを知る", "おんこちしん"},
                                {"悪い行", "意味", "よみ"},
                                {"一期一会", "一生に一度の出会い", "いちごいちえ"}}));
    FakeStudyDialogs dialogs;
    QuestionsTab tab(folder / kFile, dialogs);
    // Add, edit, move and delete as the player would.
    tab.AddRow();
    tab.table->item(3, QuestionsTab::kIdiom)->setText(QStringLiteral("七転八起"));
    tab.table->item(3, QuestionsTab::kMeaning)->setText(QStringLiteral("何度失敗しても、くじけず立ち上がる"));
    tab.table->item(3, QuestionsTab::kReading)->setText(QStringLiteral("しちてんはっき"));
    tab.table->setCurrentCell(3, 0);
    tab.MoveSelected(-1);
    tab.table->item(0, QuestionsTab::kMeaning)->setText(QStringLiteral("古きをたずねて新しきを知る"));
    // Rows begun but not finished: an idiom with nothing else, a meaning still missing.
    tab.AddRow();
    tab.table->item(4, QuestionsTab::kIdiom)->setText(QStringLiteral("未完"));
    tab.AddRow();
    tab.table->item(5, QuestionsTab::kIdiom)->setText(QStringLiteral("自作熟語"));
    tab.table->item(5, QuestionsTab::kReading)->setText(QStringLiteral("じさくじゅくご"));
    tab.AddRow();  // left blank: not an error, and nothing to keep
    QCOMPARE(Verdict(tab, 6), QStringLiteral("未入力"));
    QVERIFY2(tab.status->text().startsWith(QStringLiteral("6問のうち、ゲームが読み込めないものが3問")),
             qPrintable(tab.status->text()));
    const auto before = Shown(tab);

    QVERIFY(tab.Save());
    QVERIFY(dialogs.asked.isEmpty());
    QVERIFY(!tab.HasUnsavedChanges());
    const std::string saved = *ReadFileBounded(folder / kFile, kTextFileCap);
    QVERIFY(saved.starts_with(kQuestionsFileTemplate));
    QCOMPARE(std::count(saved.begin(), saved.end(), '\n'), 15 + 3 * 6);
    std::vector<Idiom> expected;
    for (const auto& row : tab.Rows())
      if (row.problem == QuestionProblem::None) expected.push_back(row.idiom);
    QCOMPARE(expected.size(), std::size_t(3));
    QVERIFY(SameIdioms(ParseAdditionalQuestions(saved), expected));
    QCOMPARE(ParseAdditionalQuestions(saved)[1].Jukugo, std::u16string(u"七転八起"));

    // The table shows what the file now holds, and so does the next start.
    const auto kept = std::vector(before.begin(), before.end() - 1);
    QCOMPARE(Shown(tab), kept);
    FakeStudyDialogs restartDialogs;
    QuestionsTab restarted(folder / kFile, restartDialogs);
    QCOMPARE(Shown(restarted), kept);
    QVERIFY(Verdict(restarted, 1).contains(QStringLiteral("4文字")));
    QVERIFY(Verdict(restarted, 4).contains(QStringLiteral("4文字")));
    QVERIFY(Verdict(restarted, 5).contains(QStringLiteral("意味が空")));
  }

  // Saving replaces only the file as it was read: never one that could not
  // be read (it would be lost), never one changed since, never a protected one.
  void savesOverNothingItCouldNotRead() {
    TempFolder folder;
    const std::string big = folder.Write("big.txt", Groups({{"温故知新", "意味", "おんこちしん"}}));
    std::filesystem::resize_file(big, kTextFileCap + 1);
    std::filesystem::create_symlink(folder / "nowhere.txt", folder / "dangling.txt");
    for (const std::string name : {"big.txt", "dangling.txt"}) {
      FakeStudyDialogs dialogs;
      QuestionsTab tab(folder / name, dialogs);
      QVERIFY(!tab.isEnabled());
      QVERIFY2(tab.status->text().contains(QStringLiteral("読み込めないため")),
               qPrintable(tab.status->text()));
      QVERIFY(!tab.Save());
      QCOMPARE(dialogs.messages.size(), 1);
      QVERIFY(dialogs.messages[0].contains(QStringLiteral("保存しませんでした")));
    }
    QCOMPARE(std::filesystem::file_size(big), std::uintmax_t(kTextFileCap + 1));
    QVERIFY(!SomethingExistsAt(folder / "nowhere.txt"));

    const std::string path = folder.Write(kFile, Groups({{"温故知新", "意味", "おんこちしん"}}));
    FakeStudyDialogs dialogs;
    QuestionsTab tab(path, dialogs);
    tab.AddRow();
    const std::string theirs = Groups({{"一期一会", "意味", "いちごいちえ"}});
    WriteFileAtomically(path, theirs);  // before the folder's watch tells the tab
    QVERIFY(!tab.Save());
    QVERIFY(dialogs.messages.last().contains(QStringLiteral("ほかのプログラムで書き換えられたため")));
    QCOMPARE(folder.Read(kFile), theirs);

    dialogs.answer = false;
    tab.Reload();  // the player keeps their edits over the file as it is now
    QTRY_VERIFY(!tab.Rereading());
    dialogs.answer = true;
    ::chmod(path.c_str(), 0444);
    QVERIFY(!tab.Save());
    QCOMPARE(
        dialogs.messages.last(),
        QStringLiteral(
            "追加問題を保存できませんでした。\n保存先: %1\nファイルが書き換えられないよう保護されています。")
            .arg(QString::fromStdString(path)));
    QCOMPARE(folder.Read(kFile), theirs);
  }

  // Rows the game takes but the player may not mean are saved with a warning.
  void warnsAboutBuiltInRepeatedLongAndGiveawayRowsButSavesThem() {
    TempFolder folder;
    std::string meaning40;
    for (int i = 0; i < 40; ++i) meaning40 += "長";
    std::string meaning39;
    for (int i = 0; i < 39; ++i) meaning39 += "長";
    folder.Write(kFile, Groups({{"温故知新", "昔を学び新しきを知る", "おんこちしん"},
                                {"自作熟語", meaning39, "じさくじゅくご"},
                                {"自作熟語", meaning40, "じさくじゅくご"},
                                {"別作熟語", "ふつう", "べっさくじゅくご"},
                                {"四十不惑", "４０歳で迷いがなくなること", "しじゅうふわく"}}));
    FakeStudyDialogs dialogs;
    QuestionsTab tab(folder / kFile, dialogs);
    QCOMPARE(tab.table->horizontalHeaderItem(QuestionsTab::kIdiom)->text(), QStringLiteral("四字熟語"));
    QCOMPARE(tab.table->horizontalHeaderItem(QuestionsTab::kReading)->text(), QStringLiteral("読み"));
    QCOMPARE(tab.table->horizontalHeaderItem(QuestionsTab::kMeaning)->text(), QStringLiteral("意味"));
    QCOMPARE(QuestionsTab::kIdiom, 0);
    QCOMPARE(QuestionsTab::kReading, 1);

    QVERIFY(Verdict(tab, 0).contains(QStringLiteral("最初から入っている")));
    QVERIFY(Verdict(tab, 1).contains(QStringLiteral("ほかの行")));
    QVERIFY(!Verdict(tab, 1).contains(QStringLiteral("長すぎます")));  // 39 characters fit
    QVERIFY(Verdict(tab, 2).contains(QStringLiteral("ほかの行")));
    QVERIFY(Verdict(tab, 2).contains(QStringLiteral("意味が長すぎます（40文字、39文字まで）")));
    QVERIFY(tab.table->item(2, QuestionsTab::kProblem)
                ->toolTip()
                .contains(QStringLiteral("3行に収まりきりません")));
    QCOMPARE(Verdict(tab, 3), QStringLiteral("○"));
    QVERIFY(Verdict(tab, 4).contains(QStringLiteral("熟語の数字")));  // the hint gives the answer away
    QCOMPARE(tab.status->text(), QStringLiteral("5問のうち、注意のあるものが4問あります。"));

    // Mending the repeat clears the warning on both rows.
    tab.table->item(2, QuestionsTab::kIdiom)->setText(QStringLiteral("自作二号"));
    QCOMPARE(Verdict(tab, 1), QStringLiteral("○"));
    QVERIFY(!Verdict(tab, 2).contains(QStringLiteral("ほかの行")));

    // Warned rows are saved; nothing is asked.
    QVERIFY(tab.Save());
    QVERIFY(dialogs.asked.isEmpty());
    QCOMPARE(ParseAdditionalQuestions(*ReadFileBounded(folder / kFile, kTextFileCap)).size(), std::size_t(5));
  }

  void anEmptyFirstRunExplainsItselfAndDeleteAsksFirstNamingTheIdiom() {
    TempFolder folder;
    FakeStudyDialogs dialogs;
    QuestionsTab tab(folder / kFile, dialogs);
    QVERIFY(tab.status->text().contains(QStringLiteral("まだありません")));

    tab.AddRow();
    tab.AddRow();
    tab.table->selectRow(0);
    dialogs.answer = false;
    QTest::keyClick(tab.table, Qt::Key_Delete);
    QCOMPARE(tab.table->rowCount(), 2);
    QCOMPARE(dialogs.asked, QStringList{QStringLiteral("選んだ1問を削除しますか？")});  // nothing to name yet
    tab.table->item(1, QuestionsTab::kIdiom)->setText(QStringLiteral("七転八起"));
    tab.table->selectRow(1);
    QTest::keyClick(tab.table, Qt::Key_Delete);
    tab.table->selectAll();
    QTest::keyClick(tab.table, Qt::Key_Delete);
    QCOMPARE(dialogs.asked.mid(1), (QStringList{QStringLiteral("「七転八起」を削除しますか？"),
                                                QStringLiteral("選んだ2問を削除しますか？")}));
    dialogs.answer = true;
    tab.table->selectRow(0);
    QTest::keyClick(tab.table, Qt::Key_Delete);
    QCOMPARE(tab.table->rowCount(), 1);
  }

  void importTakesQuotedFieldsFromTheChosenColumns() {
    TempFolder folder;
    FakeStudyDialogs dialogs;
    QuestionsTab tab(folder / kFile, dialogs);
    QCOMPARE(tab.table->rowCount(), 0);
    const std::string csv =
        "読み,四字熟語,意味\r\n"
        "おんこちしん,温故知新,\"昔を学び、新しきを知る\"\r\n"
        "いちごいちえ,一期一会,\"「一生に一度」の\"\"出会い\"\"\nを大切に\"\r\n"
        "\"ごしょく\",誤植です,\r\n";
    dialogs.fileName = QString::fromStdString(folder.Write("words.csv", csv));
    dialogs.columns = ColumnChoice{1, 2, 0, true};
    tab.Import();

    QCOMPARE(dialogs.offeredTable.size(), std::size_t(4));
    QCOMPARE(GuessColumns(dialogs.offeredTable).idiom, 1);
    QCOMPARE(GuessColumns(dialogs.offeredTable).reading, 0);
    QVERIFY(GuessColumns(dialogs.offeredTable).skipFirstRow);
    const auto rows = Shown(tab);
    QCOMPARE(rows.size(), std::size_t(3));
    QCOMPARE(rows[0], (std::array<std::string, 3>{"温故知新", "昔を学び、新しきを知る", "おんこちしん"}));
    QCOMPARE(rows[1][1], std::string("「一生に一度」の\"出会い\" を大切に"));
    QCOMPARE(Verdict(tab, 0), QStringLiteral("△ 注意：最初から入っている四字熟語"));  // taken, with a warning
    QVERIFY(Verdict(tab, 2).contains(QStringLiteral("意味が空")));
    QVERIFY(tab.HasUnsavedChanges());
    // Imported rows fit their columns: nothing of the idiom or reading is cut.
    for (int column : {QuestionsTab::kIdiom, QuestionsTab::kReading, QuestionsTab::kProblem})
      for (int row = 0; row < tab.table->rowCount(); ++row)
        QVERIFY(tab.table->columnWidth(column) >
                tab.table->fontMetrics().horizontalAdvance(tab.table->item(row, column)->text()));
    QVERIFY(tab.table->columnWidth(QuestionsTab::kMeaning) > 0);

    // A tab-separated file without a header, in the file's own order.
    dialogs.fileName =
        QString::fromStdString(folder.Write("cards.tsv", "七転八起\tくじけない\tしちてんはっき\n"));
    dialogs.columns = GuessColumns(ParseDelimited("七転八起\tくじけない\tしちてんはっき\n", '\t'));
    tab.Import();
    QCOMPARE(Shown(tab).back(), (std::array<std::string, 3>{"七転八起", "くじけない", "しちてんはっき"}));
  }

  // A record of a million separators keeps the fields a table can use, and the records after it.
  void delimitedRecordsKeepAtMostTheFieldCap() {
    const std::string text =
        "一期一会" + std::string(1'000'000, ',') + "\n七転八起,くじけない,\"しち,てんはっき\"\n";
    const TextTable table = ParseDelimited(text, ',');
    QCOMPARE(table.size(), std::size_t(2));
    QCOMPARE(table[0].size(), kDelimitedFieldCap);
    QCOMPARE(table[0][0], std::string("一期一会"));
    QCOMPARE(table[1], (std::vector<std::string>{"七転八起", "くじけない", "しち,てんはっき"}));
  }

  void followsTheFileButAsksBeforeDroppingEdits() {
    TempFolder folder;
    folder.Write(kFile, Groups({{"温故知新", "意味", "おんこちしん"}}));
    FakeStudyDialogs dialogs;
    QuestionsTab tab(folder / kFile, dialogs);
    QVERIFY(tab.follower->watcher().files().contains(QString::fromStdString(folder / kFile)));

    // Another file of the folder changing (the game's record) reads nothing again.
    QSignalSpy told(tab.follower, &FileFollower::changed);
    WriteFileAtomically(folder / "record1.dat", std::string(564, '\0'));
    QTest::qWait(300);
    QCOMPARE(told.count(), 0);
    QVERIFY(!tab.Rereading());

    WriteFileAtomically(folder / kFile, Groups({{"一期一会", "意味", "いちごいちえ"}}));
    QTRY_COMPARE(told.count(), 1);
    QTRY_COMPARE(Shown(tab)[0][0], std::string("一期一会"));
    QVERIFY(dialogs.asked.isEmpty());

    tab.table->item(0, QuestionsTab::kMeaning)->setText(QStringLiteral("編集中"));
    WriteFileAtomically(folder / kFile, Groups({{"七転八起", "意味", "しちてんはっき"}}));
    dialogs.answer = false;
    QTRY_COMPARE(dialogs.asked.size(), 1);
    QCOMPARE(Shown(tab)[0][1], std::string("編集中"));
    emit tab.follower->changed();
    QTRY_VERIFY(!tab.Rereading());
    QCOMPARE(dialogs.asked.size(), 1);  // the same change is asked about once
  }
};

NURARIKO_SETTINGS_TEST(QuestionsTabTest);

}  // namespace
}  // namespace nurariko::testing

#include "questions_tab_test.moc"
