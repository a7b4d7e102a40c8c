// The question asked before rows go: it names the idiom when there is one,
// and counts them when there are several, so the player sees what goes.
#pragma once

#include <QString>
#include <QStringList>

namespace nurariko {

// `idioms`: the chosen rows' idioms (an unfinished row's may be empty);
// `counter`: 問 or 語; `from`: where they leave, or empty ("…の一覧から").
QString RemovalQuestion(const QStringList& idioms, const QString& counter, const QString& from);

}  // namespace nurariko
