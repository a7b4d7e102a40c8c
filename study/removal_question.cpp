/*
 * Builds the removal question: a lone idiom is quoted by name, while several, or one that is
 * blank, are counted, as in 選んだ3問.
 */
#include "study/removal_question.h"

namespace nurariko {

QString RemovalQuestion(const QStringList& idioms, const QString& counter, const QString& from) {
  const QString what = idioms.size() == 1 && !idioms.front().trimmed().isEmpty()
                           ? QStringLiteral("「%1」").arg(idioms.front().trimmed())
                           : QStringLiteral("選んだ%1%2").arg(idioms.size()).arg(counter);
  return QStringLiteral("%1を%2削除しますか？").arg(what, from);
}

}  // namespace nurariko
