/*
 * Makes a label behave as a link for mouse, keyboard and screen readers. Each of the three ends in
 * follow(), which opens the stored address. The lit state is kept in the label's palette and
 * shared with an optional partner: setLit changes both labels, paint only one. A click is a left
 * press remembered in m_pressed and a left release inside the label, and leaving or hiding the
 * label cancels it. An accessibility factory, installed with the first label, supplies the screen
 * reader's view.
 */
#include "platform/widgets/linklabel.h"

#include "platform/widgets/addresses.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace platform {

namespace {

// Screen readers see a link, named by its text, described by its address,
// that can be pressed. Its text is readable text too: a label that takes
// the focus lays its text out in a document of its own, and Qt tells screen
// readers of that document's changes as text changes of the link, which
// they can only look up in a text interface.
class AccessibleLink : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit AccessibleLink(LinkLabel *label)
        : QAccessibleWidget(label, QAccessible::Link)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        const auto *label = static_cast<const LinkLabel *>(widget());
        switch (t) {
        case QAccessible::Name:
            // A name set explicitly on the widget wins over the visible text.
            return label->accessibleName().isEmpty() ? label->text() : label->accessibleName();
        case QAccessible::Description:
            return label->address();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Assistive technology finds the text methods only through this cast; inheriting the
        // interface is not enough.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Read-only text, one piece, nothing selected.
    QString text(int startOffset, int endOffset) const override
    {
        // The end offset is exclusive: 0 and 4 give the first four characters. mid cuts a range
        // that runs past the end.
        return shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(shown().size()); }
    // The whole text is reported as one run without attributes, so a text of 10 characters gives 0
    // to 10 for whatever offset is asked.
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        Q_UNUSED(offset);
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        Q_UNUSED(selectionIndex);
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int startOffset, int endOffset) override { Q_UNUSED(startOffset); Q_UNUSED(endOffset); }
    void removeSelection(int selectionIndex) override { Q_UNUSED(selectionIndex); }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        Q_UNUSED(selectionIndex);
        Q_UNUSED(startOffset);
        Q_UNUSED(endOffset);
    }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int position) override { Q_UNUSED(position); }
    QRect characterRect(int offset) const override
    {
        Q_UNUSED(offset);
        return {};
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        Q_UNUSED(point);
        // -1 says that no character is at the point, in keeping with the empty rectangles from
        // characterRect.
        return -1;
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        Q_UNUSED(startIndex);
        Q_UNUSED(endIndex);
    }

    void doAction(const QString &action) override
    {
        if (action == pressAction())
            static_cast<LinkLabel *>(widget())->follow();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QString shown() const { return static_cast<const LinkLabel *>(widget())->text(); }
};

// Qt asks with the class name of the object and then of its base classes, so a subclass of
// LinkLabel can be served here too. The name compared includes the namespace. Null lets Qt go on
// to other factories; a returned interface belongs to Qt's accessibility cache.
QAccessibleInterface *accessibleLink(const QString &className, QObject *object)
{
    if (className == QLatin1String(LinkLabel::staticMetaObject.className()))
        return new AccessibleLink(static_cast<LinkLabel *>(object));
    return nullptr;
}

} // namespace

LinkLabel::LinkLabel(QWidget *parent)
    : QLabel(parent)
{
    // A static local is initialised once, so further labels do not install the factory again. The
    // comma expression gives the void call a value to initialise it with.
    static const bool factoryInstalled = (QAccessible::installFactory(accessibleLink), true);
    Q_UNUSED(factoryInstalled);
    setCursor(Qt::PointingHandCursor);
    // Without tracking, move events come only while a button is held, and hovering would not light
    // the link.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    paint(false);
}

void LinkLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    // Drawn after the label so that the focus frame lies on top of the text.
    if (hasFocus()) {
        QStylePainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
    }
}

void LinkLabel::setAddress(const QString &address)
{
    m_address = address; // assistive technology reads it through AccessibleLink
}

void LinkLabel::setPartner(LinkLabel *partner)
{
    // Must be set before the partner is called, or the two calls would never end. For a and b: a
    // points to b, b.setPartner(a) points b to a, finds a already pointing back, and stops.
    m_partner = partner;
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
    // Calls paint and not setLit, since the partner would otherwise call back here without end.
    if (m_partner)
        m_partner->paint(lit);
}

void LinkLabel::follow()
{
    if (!m_address.isEmpty())
        Addresses::open(m_address, this);
}

void LinkLabel::mouseMoveEvent(QMouseEvent *event)
{
    // Only the first move after entering changes the palettes; later ones find the link already
    // lit.
    if (!m_lit)
        setLit(true);
    QLabel::mouseMoveEvent(event);
}

void LinkLabel::hideEvent(QHideEvent *event)
{
    // A window closed by a key while the mouse rests on a link gets no
    // leave event: the link would still be lit when the window shows again.
    setLit(false);
    m_pressed = false;
    QLabel::hideEvent(event);
}

void LinkLabel::leaveEvent(QEvent *event)
{
    setLit(false);
    m_pressed = false;
    QLabel::leaveEvent(event);
}

void LinkLabel::mousePressEvent(QMouseEvent *event)
{
    // A press of another button clears the flag, so it cannot be completed as a click by a later
    // left release.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // Pressing on the link, dragging off it and releasing there opens nothing, as the release
    // point is outside the rectangle.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    // Comes last, once the press is cleared and the event accepted, so no state is left half
    // changed while the address opens.
    if (click)
        follow();
}

void LinkLabel::keyPressEvent(QKeyEvent *event)
{
    // Keys arrive here because the constructor gives the label a focus policy, which a plain
    // QLabel lacks.
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        follow();
        event->accept();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

} // namespace platform
