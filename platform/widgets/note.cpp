#include "platform/widgets/note.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QTimerEvent>
#include <QToolTip>

namespace platform {

namespace {

// As long as a tooltip of the same length stays on screen.
int displayTime(const QString &text)
{
    return 10000 + 40 * int(qMax<qsizetype>(0, text.size() - 100));
}

// Switching to another program shows as a moment in the background first
// when a menu hands the focus back; only a longer stay there ends the note.
constexpr int backgroundPause = 500;

} // namespace

Note::Note(QWidget *from, const QString &text)
    : QLabel(from->window(), Qt::ToolTip | Qt::WindowTransparentForInput)
    , m_window(from->window())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    ensurePolished();
    setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
    setIndent(1);
    setTextFormat(Qt::PlainText);
    setText(text);
    // The program's events, its window's among them.
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            m_background.stop();
        else if (!m_background.isActive())
            m_background.start(backgroundPause, this);
    });
    m_expiry.start(displayTime(text), this);
}

void Note::showUnder(QWidget *from, const QRect &spot, const QString &text)
{
    if (s_current)
        s_current->dismiss();
    auto *note = new Note(from, text);
    s_current = note;
    note->adjustSize();
    note->placeUnder(QRect(from->mapToGlobal(spot.topLeft()), spot.size()));
    note->show();
}

Note *Note::current()
{
    return s_current;
}

// Just under the spot and inside its screen; above the spot where there is
// no room under it.
void Note::placeUnder(const QRect &spot)
{
    const QScreen *screen = QGuiApplication::screenAt(spot.center());
    if (!screen)
        screen = m_window->screen();
    const QRect room = screen->availableGeometry();
    QPoint at(spot.left(), spot.bottom() + 2);
    if (at.y() + height() > room.bottom() + 1)
        at.setY(spot.top() - 1 - height());
    at.setX(qBound(room.left(), at.x(), qMax(room.left(), room.right() + 1 - width())));
    at.setY(qMax(room.top(), at.y()));
    move(at);
}

bool Note::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        dismiss();
        break;
    case QEvent::Hide:
    case QEvent::Move:
        if (watched == m_window)
            dismiss();
        break;
    default:
        break;
    }
    return false;
}

void Note::paintEvent(QPaintEvent *event)
{
    QStylePainter painter(this);
    QStyleOptionFrame option;
    option.initFrom(this);
    painter.drawPrimitive(QStyle::PE_PanelTipLabel, option);
    painter.end();
    QLabel::paintEvent(event);
}

void Note::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_expiry.timerId())
        dismiss();
    else if (event->timerId() == m_background.timerId() && QGuiApplication::applicationState() != Qt::ApplicationActive)
        dismiss();
    else
        QLabel::timerEvent(event);
}

void Note::dismiss()
{
    qApp->removeEventFilter(this);
    m_expiry.stop();
    m_background.stop();
    if (s_current == this)
        s_current = nullptr;
    close();
}

} // namespace platform
