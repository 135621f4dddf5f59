#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>

namespace platform {

// What a screen reader in the browser finds of the windows: in each visible
// window's element of the page, an HTML element for every control Qt's
// accessibility knows of (buttons, links, menus, texts), named as on the
// desktop and kept up to date, which the screen reader can also press; and
// a live region of the page that says what the program announces. Qt's own
// view for screen readers is off until a hidden button is pressed, names
// that button in English, and has no links and no announcements: it is
// kept out of the way.
class WebAccessibility : public QObject
{
    Q_OBJECT

public:
    static void install();

    // The id of the page's live region (web/index.html).
    static constexpr const char *liveRegionId = "announcements";

private:
    WebAccessibility();

    static void handleUpdate(QAccessibleEvent *event);
    void announce(const QString &text);
    void scheduleSync();
    void sync();

    bool m_syncPending = false;
};

} // namespace platform
