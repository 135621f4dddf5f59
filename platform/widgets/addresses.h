#pragma once

#include <QRect>
#include <QString>

class QWidget;

namespace platform {

// Web and e-mail addresses handed to the desktop's default action on them:
// a web page in the browser, a "mailto:" address in the mail program.
// QDesktopServices::openUrl (the portal or xdg-open on Linux, the shell's
// "open" on Windows), plus the note where nothing can open it.
class Addresses
{
public:
    // Where the desktop has nothing to open the address with (no xdg-open,
    // no browser), a note at the spot the person acted on says so, and
    // screen readers hear it; the program shows no message boxes. spot is
    // in from's coordinates, the whole of from when empty.
    static void open(const QString &address, QWidget *from, const QRect &spot = {});
    static QString failureMessage(const QString &address);
};

} // namespace platform
