#include "platform/shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

void Shell::open(const QString &address, QWidget *parent)
{
    Q_UNUSED(parent);
    QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

} // namespace platform
