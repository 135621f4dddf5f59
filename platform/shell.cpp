#include "platform/shell.h"

#include "platform/announcer.h"

#include <QDesktopServices>
#include <QToolTip>
#include <QUrl>
#include <QWidget>

namespace platform {

bool Shell::open(const QString &address, QWidget *from, const QRect &spot)
{
    if (QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode)))
        return true;
    if (from) {
        const QRect at = spot.isEmpty() ? from->rect() : spot;
        const QString message = failureMessage(address);
        QToolTip::showText(from->mapToGlobal(at.bottomLeft() + QPoint(0, 1)), message, from);
        Announcer::of(from)->say(message);
    }
    return false;
}

QString Shell::failureMessage(const QString &address)
{
    return QStringLiteral("Не удалось открыть адрес %1: в системе не найдена программа для открытия ссылок.")
        .arg(address);
}

} // namespace platform
