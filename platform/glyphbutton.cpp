#include "platform/glyphbutton.h"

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

} // namespace platform
