#pragma once

#include <QString>

class QWidget;

namespace platform {

// The desktop's default action on an address: a web page in the browser,
// a "mailto:" address in the mail program.
class Shell
{
public:
    // Returns false when the desktop has nothing to open the address with
    // (no xdg-open, no browser); callers may tell the person so.
    static bool open(const QString &address, QWidget *parent);
};

} // namespace platform
