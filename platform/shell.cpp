#include "platform/shell.h"

#include "platform/announcer.h"

#include <QCoreApplication>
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
// after the item's action has run (Qt 6.11 passes that on as a focus-in, at
// times more than one), late on a busy machine: each focus-in of the window
// brings the note back, until the person does something with the keys or
// the mouse, which hides the note anyway and ends the wait.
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
        // Only the newest note waits: an older one is out of date.
        if (s_waiting)
            s_waiting->finish();
        s_waiting = this;
        if (m_window)
            QCoreApplication::instance()->installEventFilter(this);
        else
            deleteLater();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            if (watched != m_window)
                break;
            if (m_from) {
                const QPointer<QWidget> from = m_from;
                QMetaObject::invokeMethod(
                    from, [from, at = m_at, message = m_message] { showNote(from, at, message); },
                    Qt::QueuedConnection);
            }
            break;
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
            finish();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void finish()
    {
        QCoreApplication::instance()->removeEventFilter(this);
        deleteLater();
    }

    static inline QPointer<NoteAfterFocusReturns> s_waiting;
    QPointer<QWidget> m_from;
    QRect m_at;
    QString m_message;
    QPointer<QWindow> m_window;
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
