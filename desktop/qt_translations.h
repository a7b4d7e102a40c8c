#pragma once

class QCoreApplication;
class QTranslator;

namespace nurariko {

// Loads Qt's own translations for the user's locale, so the standard file,
// folder and font dialogs and message-box buttons speak the desktop's
// language. The window's own texts are Japanese whatever the locale. The
// installed translator, owned by the application; none when Qt has no
// translation for the locale.
QTranslator* InstallQtTranslations(QCoreApplication& app);

}  // namespace nurariko
