#pragma once

#include <QString>
#include <QWidget>

namespace platform {

// Qt 6.4 tells screen readers of a name or description that is set again to
// the same text; each such event costs the screen reader a round trip to
// the program. These set only what changed.
inline void setAccessibleName(QWidget *widget, const QString &name)
{
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

inline void setAccessibleDescription(QWidget *widget, const QString &description)
{
    if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

} // namespace platform
