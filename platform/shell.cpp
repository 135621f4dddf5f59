#include "platform/shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

bool Shell::open(const QString &address, QWidget *parent)
{
    Q_UNUSED(parent);
    return QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

} // namespace platform
