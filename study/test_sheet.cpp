/*
 * Lays out a test sheet in millimetres, paints it on a paged device and can return it as a PDF
 * held in memory. PaintTestSheet fixes the paper first, because the measuring in Sheet depends on
 * the page size. Layout then measures the questions and settles the page breaks before anything is
 * drawn, since each footer names the total number of pages. Paint follows with the question pages
 * and after them the answer pages, numbered on in one run.
 */
#include "study/test_sheet.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

#include "common/line_breaks.h"
#include "desktop/japanese_face.h"

namespace nurariko {
namespace {

constexpr double kMarginMm = 15;
constexpr double kHeaderMm = 34;       // title, date, name line and the instruction
constexpr double kFooterMm = 8;        // the page number
constexpr double kGapMm = 4;           // between two questions
constexpr double kKakitoriBoxMm = 15;  // one square per character
constexpr double kYomiBoxWidthMm = 70, kYomiBoxHeightMm = 13;
constexpr double kNumberWidthMm = 10;
constexpr double kAnswerRowMm = 9;

// Everything is laid out in millimetres and scaled to the device's dots.
struct Scale {
  double dotsPerMm;
  double operator()(double mm) const { return mm * dotsPerMm; }
};

// Sizes are in points, so text keeps its printed size at any device resolution. Without a Japanese
// family the application's default font is used.
QFont SheetFont(double points, bool bold = false) {
  QFont font;
  const QString face = ProportionalJapaneseFamily();
  if (!face.isEmpty()) font.setFamily(face);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

QString DateText(const QDate& date) {
  return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

// Lines of a text no wider than `width` dots, broken where Japanese allows.
QStringList Wrapped(const QString& text, const QFont& font, QPaintDevice& device, double width) {
  // Measured for the target device; screen metrics would give widths in other dots and break the
  // lines in the wrong places.
  const QFontMetricsF metrics(font, &device);
  // The view shares the string's UTF-16 units without copying, so `text` has to outlive it and the
  // pieces cut from it.
  const std::u16string_view view(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size()));
  const auto measure = [&](std::u16string_view piece) {
    return int(metrics.horizontalAdvance(
        QString(reinterpret_cast<const QChar*>(piece.data()), qsizetype(piece.size()))));
  };
  QStringList lines;
  for (auto line : WrapLines(view, int(width), measure))
    lines << QString(reinterpret_cast<const QChar*>(line.data()), qsizetype(line.size()));
  return lines;
}

// One question's block: its wrapped texts and its height.
struct Block {
  QStringList lead;   // the idiom (読み) or the meaning (書き取り), large
  QStringList below;  // the meaning (読み) or the reading (書き取り), small
  double height = 0;  // dots
};

struct Fonts {
  QFont title = SheetFont(16, true), small = SheetFont(9), body = SheetFont(11), idiom = SheetFont(18, true);
};

class Sheet {
 public:
  // The horizontal resolution scales both directions. At 300 dots per inch one millimetre is 300 /
  // 25.4, about 11.8 dots, and a 15 mm square is about 177.
  Sheet(QPagedPaintDevice& device, const TestSheet& sheet)
      : device_(device), sheet_(sheet), mm_{device.logicalDpiX() / 25.4} {}

  // The painter starts on the first page, so newPage comes only before the later ones. Layout
  // leaves at least one question page and one answer page, even for a sheet without questions.
  void Paint() {
    Layout();
    QPainter p(&device_);
    int page = 0;
    for (std::size_t start = 0; start < pageStarts_.size(); ++start, ++page) {
      if (page > 0) device_.newPage();
      PaintQuestionPage(p, start, page);
    }
    for (std::size_t a = 0; a < answerPages_; ++a, ++page) {
      device_.newPage();
      PaintAnswerPage(p, a, page);
    }
  }

 private:
  double Width() const { return device_.width(); }
  double Height() const { return device_.height(); }
  // What is left between the number and the boxes, with 6 mm of air. A4 less its margins is 180 mm
  // wide: 180 - 10 - 60 - 6 gives 104 mm for 書き取り, and 180 - 10 - 70 - 6 gives 94 mm for 読み.
  double TextWidth() const { return Width() - mm_(kNumberWidthMm) - BoxWidth() - mm_(6); }
  double BoxWidth() const {
    return sheet_.kind == SheetKind::Kakitori ? 4 * mm_(kKakitoriBoxMm) : mm_(kYomiBoxWidthMm);
  }
  double BoxHeight() const {
    return sheet_.kind == SheetKind::Kakitori ? mm_(kKakitoriBoxMm) : mm_(kYomiBoxHeightMm);
  }
  double LineHeight(const QFont& f) const { return QFontMetricsF(f, &device_).lineSpacing(); }
  int TotalPages() const { return int(pageStarts_.size() + answerPages_); }

  // Appends to blocks_ and pageStarts_, so it may run only once per Sheet.
  void Layout() {
    const bool kakitori = sheet_.kind == SheetKind::Kakitori;
    for (const auto& q : sheet_.questions) {
      Block b;
      const QFont& leadFont = kakitori ? fonts_.body : fonts_.idiom;
      b.lead = kakitori ? Wrapped(q.meaning, leadFont, device_, TextWidth()) : QStringList{q.idiom};
      b.below = kakitori ? Wrapped(QStringLiteral("（読み：%1）").arg(q.reading), fonts_.small, device_,
                                   TextWidth())
                         : Wrapped(q.meaning, fonts_.small, device_, TextWidth());
      // The taller of box and text counts, so neither a long meaning nor the box itself reaches
      // into the next question.
      b.height = std::max(BoxHeight(),
                          LineHeight(leadFont) * b.lead.size() + LineHeight(fonts_.small) * b.below.size());
      blocks_.push_back(b);
    }
    const double bodyTop = mm_(kHeaderMm), bodyBottom = Height() - mm_(kFooterMm);
    // Starting at the bottom makes the first question overflow, which opens page one through the
    // same branch as later breaks.
    double y = bodyBottom;
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
      // Only the block has to fit, not the gap after it. The body runs from 34 to about 259 mm; 15
      // mm blocks with 4 mm gaps start at 34, 53 and so on, and the twelfth ends at 258, so a
      // thirteenth opens a new page. A block taller than the body still gets placed, on a page it
      // starts.
      if (y + blocks_[i].height > bodyBottom && !(y == bodyTop)) {
        pageStarts_.push_back(i);
        y = bodyTop;
      }
      y += blocks_[i].height + mm_(kGapMm);
    }
    // Without questions the loop opens no page; this one still carries the header.
    if (pageStarts_.empty()) pageStarts_.push_back(0);
    // About 225 mm of body holds 25 rows of 9 mm in the 300-dot PDF. At least one row, as the next
    // line divides by it.
    perAnswerPage_ = std::max<std::size_t>(1, std::size_t((bodyBottom - bodyTop) / mm_(kAnswerRowMm)));
    // Rounds up: with 25 rows a page, 20 questions need (20 + 24) / 25 = 1 page and 50 need 74 /
    // 25 = 2.
    answerPages_ = std::max<std::size_t>(1, (sheet_.questions.size() + perAnswerPage_ - 1) / perAnswerPage_);
  }

  // Heading and date share one row, left and right. The rule is drawn 4 mm above kHeaderMm, where
  // the bodies of both kinds of page begin, so a note of more than two lines would run towards it.
  void PaintHeader(QPainter& p, const QString& heading, const QString& note) {
    p.setPen(Qt::black);
    p.setFont(fonts_.title);
    const double titleH = LineHeight(fonts_.title);
    p.drawText(QRectF(0, 0, Width(), titleH), Qt::AlignLeft | Qt::AlignVCenter, heading);
    p.setFont(fonts_.body);
    p.drawText(QRectF(0, 0, Width(), titleH), Qt::AlignRight | Qt::AlignVCenter, DateText(sheet_.date));
    const double y = titleH + mm_(3);
    p.drawText(QRectF(0, y, Width(), 2 * LineHeight(fonts_.body)), Qt::AlignLeft | Qt::AlignTop, note);
    const double rule = mm_(kHeaderMm) - mm_(4);
    p.drawLine(QPointF(0, rule), QPointF(Width(), rule));
  }

  // `page` counts from 0 and is printed from 1. The total is known only because Layout has already
  // run.
  void PaintFooter(QPainter& p, int page) {
    p.setFont(fonts_.small);
    const double h = LineHeight(fonts_.small);
    p.drawText(QRectF(0, Height() - h, Width(), h), Qt::AlignHCenter | Qt::AlignBottom,
               QStringLiteral("%1 / %2").arg(page + 1).arg(TotalPages()));
  }

  QString Instruction() const {
    return sheet_.kind == SheetKind::Kakitori
               ? QStringLiteral("意味と読みに合う四字熟語を、漢字で書きましょう。")
               : QStringLiteral("四字熟語の読みを、ひらがなで書きましょう。");
  }

  void PaintQuestionPage(QPainter& p, std::size_t pageIndex, int page) {
    PaintHeader(p, SheetTitle(sheet_.kind),
                QStringLiteral("名前＿＿＿＿＿＿＿＿＿＿＿＿　　点数　　　／%1\n%2")
                    .arg(sheet_.questions.size())
                    .arg(Instruction()));
    // A page ends where the next one starts; the last page takes the remaining questions.
    const std::size_t end =
        pageIndex + 1 < pageStarts_.size() ? pageStarts_[pageIndex + 1] : sheet_.questions.size();
    double y = mm_(kHeaderMm);
    for (std::size_t i = pageStarts_[pageIndex]; i < end; ++i) {
      PaintQuestion(p, i, y);
      // Must be the same step as in Layout, or the blocks would drift from the page breaks chosen
      // there.
      y += blocks_[i].height + mm_(kGapMm);
    }
    PaintFooter(p, page);
  }

  // Uses the fonts and the TextWidth that Layout measured with. A different font here would make
  // lines overrun their width or the block's height.
  void PaintQuestion(QPainter& p, std::size_t i, double top) {
    const Block& b = blocks_[i];
    const bool kakitori = sheet_.kind == SheetKind::Kakitori;
    p.setFont(fonts_.body);
    p.drawText(QRectF(0, top, mm_(kNumberWidthMm), LineHeight(fonts_.body)), Qt::AlignLeft | Qt::AlignVCenter,
               QString::number(i + 1) + QStringLiteral("."));
    const QFont& leadFont = kakitori ? fonts_.body : fonts_.idiom;
    double y = top;
    const double x = mm_(kNumberWidthMm);
    for (const QString& line : b.lead) {
      p.setFont(leadFont);
      p.drawText(QRectF(x, y, TextWidth(), LineHeight(leadFont)), Qt::AlignLeft | Qt::AlignVCenter, line);
      y += LineHeight(leadFont);
    }
    p.setFont(fonts_.small);
    for (const QString& line : b.below) {
      p.drawText(QRectF(x, y, TextWidth(), LineHeight(fonts_.small)), Qt::AlignLeft | Qt::AlignVCenter, line);
      y += LineHeight(fonts_.small);
    }
    // The answer boxes at the right edge: one square per character of the idiom.
    const double boxLeft = Width() - BoxWidth();
    p.setPen(QPen(Qt::black, mm_(0.3)));
    if (kakitori) {
      // Four squares whatever the idiom's length, matching the 4 in BoxWidth; change both
      // together.
      for (int c = 0; c < 4; ++c)
        p.drawRect(QRectF(boxLeft + c * mm_(kKakitoriBoxMm), top, mm_(kKakitoriBoxMm), mm_(kKakitoriBoxMm)));
    } else {
      p.drawRect(QRectF(boxLeft, top, BoxWidth(), BoxHeight()));
    }
    p.setPen(Qt::black);
  }

  void PaintAnswerPage(QPainter& p, std::size_t a, int page) {
    PaintHeader(p, SheetTitle(sheet_.kind) + QStringLiteral("　解答"),
                QStringLiteral("答え合わせに使ってください。"));
    // With 25 rows a page and 30 questions, page 0 lists questions 0 to 24 and page 1 lists 25 to
    // 29. The numbers go by the whole sheet, so they match the question pages.
    const std::size_t first = a * perAnswerPage_;
    const std::size_t end = std::min(sheet_.questions.size(), first + perAnswerPage_);
    double y = mm_(kHeaderMm);
    for (std::size_t i = first; i < end; ++i) {
      const SheetQuestion& q = sheet_.questions[i];
      const double h = mm_(kAnswerRowMm);
      p.setFont(fonts_.body);
      p.drawText(QRectF(0, y, mm_(kNumberWidthMm), h), Qt::AlignLeft | Qt::AlignVCenter,
                 QString::number(i + 1) + QStringLiteral("."));
      p.setFont(SheetFont(14, true));
      // The idiom has the 45 mm from 10 to 55 mm; the reading starts at 57 mm, in line on each
      // row.
      p.drawText(QRectF(mm_(kNumberWidthMm), y, mm_(45), h), Qt::AlignLeft | Qt::AlignVCenter, q.idiom);
      p.setFont(fonts_.body);
      p.drawText(QRectF(mm_(kNumberWidthMm + 47), y, Width(), h), Qt::AlignLeft | Qt::AlignVCenter,
                 q.reading);
      y += h;
    }
    PaintFooter(p, page);
  }

  // Device and sheet are held by reference and must outlive this object, which PaintTestSheet
  // builds and uses in one statement.
  QPagedPaintDevice& device_;
  const TestSheet& sheet_;
  Scale mm_;
  Fonts fonts_;
  std::vector<Block> blocks_;
  std::vector<std::size_t> pageStarts_;
  std::size_t perAnswerPage_ = 1, answerPages_ = 1;
};

}  // namespace

TestSheet MakeTestSheet(SheetKind kind, const std::vector<Idiom>& idioms) {
  TestSheet sheet;
  sheet.kind = kind;
  // The date is fixed here, when the sheet is made, not when it is painted.
  sheet.date = QDate::currentDate();
  for (const auto& i : idioms)
    sheet.questions.push_back(SheetQuestion{QString::fromStdU16String(i.Jukugo),
                                            QString::fromStdU16String(i.Yomi),
                                            QString::fromStdU16String(i.Imi)});
  return sheet;
}

QString SheetTitle(SheetKind kind) {
  return kind == SheetKind::Kakitori ? QStringLiteral("四字熟語テスト（書き取り）")
                                     : QStringLiteral("四字熟語テスト（読み）");
}

// Matches the exact lower-case spelling; for other names the caller decides what to do.
std::optional<SheetKind> SheetKindNamed(const std::string& name) {
  if (name == "kakitori") return SheetKind::Kakitori;
  if (name == "yomi") return SheetKind::Yomi;
  return std::nullopt;
}

void PaintTestSheet(QPagedPaintDevice& device, const TestSheet& sheet) {
  // Has to come before Sheet, whose width and page breaks are taken from the device's current
  // layout.
  device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                   QPageLayout::Millimeter));
  Sheet(device, sheet).Paint();
}

QByteArray TestSheetPdf(const TestSheet& sheet) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    // The inner scope ends the writer before `bytes` is returned, so the PDF is complete by then.
    QPdfWriter writer(&buffer);
    // Set before painting, because Sheet takes its millimetre scale from the resolution.
    writer.setResolution(300);
    writer.setTitle(SheetTitle(sheet.kind));
    writer.setCreator(QStringLiteral("ぬらりこ 学習帳"));
    PaintTestSheet(writer, sheet);
  }
  return bytes;
}

}  // namespace nurariko
