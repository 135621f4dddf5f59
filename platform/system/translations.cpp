#include "platform/system/translations.h"

#include "platform/system/system.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace platform {

bool Translations::loadQtRussian()
{
    // Start-up runs more than once in the tests; one translator is enough.
    static QPointer<QTranslator> installed;
    if (installed)
        return true;

    // The program speaks Russian whatever the desktop's locale is, so Qt's
    // own texts must too.
    auto *translator = new QTranslator(qApp);
    if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                          System::qtTranslationsDir())
        || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    installed = translator;
    return true;
}

} // namespace platform
