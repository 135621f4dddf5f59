#pragma once

#include <QString>

class QWidget;

namespace platform {

// The desktop's default action on an address: a web page in the browser,
// a "mailto:" address in the mail program.
class Shell
{
public:
    // Nothing is reported back: whether the desktop could open the address
    // is the desktop's business.
    static void open(const QString &address, QWidget *parent);
};

} // namespace platform
