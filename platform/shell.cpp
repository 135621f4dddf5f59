#include "platform/shell.h"

#include "platform/announcer.h"

#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QEvent>
#include <QPointer>
#include <QToolTip>
#include <QUrl>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

void showNote(QWidget *from, const QRect &at, const QString &message)
{
    QToolTip::showText(from->mapToGlobal(at.bottomLeft() + QPoint(0, 1)), message, from);
}

// A note is hidden by the next focus-in of its window. When the address was
// chosen from a menu, the window system hands the focus back from the menu
// after the item's action has run (Qt 6.11 passes that on as a focus-in):
// a focus-in that comes that soon brings the note back, once.
class NoteAfterFocusReturns : public QObject
{
public:
    NoteAfterFocusReturns(QWidget *from, const QRect &at, const QString &message)
        : QObject(from)
        , m_from(from)
        , m_at(at)
        , m_message(message)
        , m_window(from->window()->windowHandle())
    {
        if (m_window)
            m_window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn && watched == m_window) {
            m_window->removeEventFilter(this);
            if (m_from && !m_soon.hasExpired()) {
                const QPointer<QWidget> from = m_from;
                QMetaObject::invokeMethod(
                    from, [from, at = m_at, message = m_message] { showNote(from, at, message); },
                    Qt::QueuedConnection);
            }
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> m_from;
    QRect m_at;
    QString m_message;
    QPointer<QWindow> m_window;
    QDeadlineTimer m_soon{500};
};

} // namespace

bool Shell::open(const QString &address, QWidget *from, const QRect &spot)
{
    if (QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode)))
        return true;
    if (from) {
        const QRect at = spot.isEmpty() ? from->rect() : spot;
        const QString message = failureMessage(address);
        showNote(from, at, message);
        new NoteAfterFocusReturns(from, at, message);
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
