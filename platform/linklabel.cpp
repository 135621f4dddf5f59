/*
 * A label that acts as a link, by mouse or keyboard. Moving the pointer over it lights it and its
 * partner through setLit(), and leaving puts both back. A completed left click, Space or Enter
 * ends in activate(), which emits clicked() and then opens the address, if there is one.
 */
#include "platform/linklabel.h"

#include "platform/shell.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace platform {

LinkLabel::LinkLabel(QWidget *parent)
    : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    // Without tracking, moves arrive only while a button is held, and hovering would not light the
    // link.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    paint(false);
}

void LinkLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (hasFocus()) {
        QStylePainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
    }
}

void LinkLabel::setAddress(const QString &address)
{
    m_address = address;
    setAccessibleDescription(address);
}

void LinkLabel::setPartner(LinkLabel *partner)
{
    m_partner = partner;
    // Links both ways; the check ends the recursion, since the partner's call back finds this side
    // already set.
    if (partner && partner->m_partner != this)
        partner->setPartner(this);
}

QColor LinkLabel::textColour() const
{
    return palette().color(QPalette::WindowText);
}

void LinkLabel::paint(bool lit)
{
    m_lit = lit;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, lit ? litColour() : restColour());
    setPalette(pal);
}

void LinkLabel::setLit(bool lit)
{
    paint(lit);
    // Calls paint(), not setLit(), or two partners would call each other without end.
    if (m_partner)
        m_partner->paint(lit);
}

void LinkLabel::activate()
{
    Q_EMIT clicked();
    if (!m_address.isEmpty())
        Shell::open(m_address, window());
}

void LinkLabel::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_lit)
        setLit(true);
    QLabel::mouseMoveEvent(event);
}

void LinkLabel::leaveEvent(QEvent *event)
{
    setLit(false);
    m_pressed = false;
    QLabel::leaveEvent(event);
}

void LinkLabel::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // Counts only when the left button went down here and comes up inside the label, so dragging
    // off cancels.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        activate();
}

void LinkLabel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        activate();
        event->accept();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

} // namespace platform
