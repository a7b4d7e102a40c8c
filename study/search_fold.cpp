#include "study/search_fold.h"

namespace nurariko {

QString FoldForSearch(const QString& text) {
  QString folded = text.normalized(QString::NormalizationForm_KC);
  for (QChar& c : folded) {
    const char16_t u = c.unicode();
    // ァ..ヶ and the iteration marks ヽヾ sit 0x60 above their hiragana.
    if ((u >= 0x30A1 && u <= 0x30F6) || u == 0x30FD || u == 0x30FE) c = QChar(char16_t(u - 0x60));
  }
  return folded.toCaseFolded();
}

}  // namespace nurariko
