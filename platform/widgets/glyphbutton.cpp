#include "platform/widgets/glyphbutton.h"

#include <QKeyEvent>

namespace platform {

GlyphButton::GlyphButton(QWidget *parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    setFixedSize(25, 25);
    setIconSize(QSize(15, 16));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Reachable with Tab like every other button, unlike the original
    // toolbar-style buttons, so the keyboard can do what the mouse does.
    setFocusPolicy(Qt::StrongFocus);
}

void GlyphButton::keyPressEvent(QKeyEvent *event)
{
    // Like the push buttons beside it, Enter presses it when it has focus.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        event->accept();
        return;
    }
    QToolButton::keyPressEvent(event);
}

} // namespace platform
