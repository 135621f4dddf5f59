/*
 * Asks the desktop first and stops there on success; a failure with a widget to report it on shows
 * one message twice, as a note and as an announcement.
 */
#include "platform/widgets/addresses.h"

#include "platform/widgets/announcer.h"
#include "platform/widgets/note.h"

#include <QDesktopServices>
#include <QUrl>
#include <QWidget>

namespace platform {

void Addresses::open(const QString &address, QWidget *from, const QRect &spot)
{
    // StrictMode leaves a malformed address invalid instead of correcting it.
    if (QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode)) || !from)
        return;
    const QString message = failureMessage(address);
    Note::showUnder(from, spot.isEmpty() ? from->rect() : spot, message);
    Announcer::of(from)->say(message);
}

QString Addresses::failureMessage(const QString &address)
{
    return QStringLiteral("Не удалось открыть адрес %1: в системе не найдена программа для открытия ссылок.")
        .arg(address);
}

} // namespace platform
