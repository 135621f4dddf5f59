#pragma once

namespace platform {

// Qt's own texts (text box context menus, standard buttons) in Russian: the
// one QTranslator that Qt's translations folder needs, found and installed.
class Translations
{
public:
    // Loads qtbase_ru.qm from Qt's translations folder into the application.
    // Returns false when it is not installed (qt6-translations-l10n): the
    // texts then stay in English.
    static bool loadQtRussian();
};

} // namespace platform
