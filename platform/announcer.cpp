/*
 * Has screen readers speak a text through a one-pixel child widget. of() finds or makes the
 * announcer of a top-level window, the constructor registers the factory that gives it the
 * notification role, and say() renames it and makes it appear again.
 */
#include "platform/announcer.h"

#include <QAccessibleWidget>

namespace platform {

namespace {

QAccessibleInterface *accessibleNotification(const QString &className, QObject *object)
{
    if (className == QLatin1String(Announcer::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget *window)
    : QWidget(window)
{
    // A local static, so the factory is installed once however many announcers are made.
    static const bool factoryInstalled = (QAccessible::installFactory(accessibleNotification), true);
    Q_UNUSED(factoryInstalled);
    setObjectName(QStringLiteral("Announcer"));
    // Takes no room, no focus and no mouse; draws nothing.
    setGeometry(0, 0, 1, 1);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

Announcer *Announcer::of(QWidget *window)
{
    // Any widget inside the window leads to the same announcer.
    window = window->window();
    if (auto *existing = window->findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new Announcer(window);
}

void Announcer::say(const QString &text)
{
    setAccessibleName(text);
    // Appearing again is what makes it heard again.
    hide();
    show();
}

} // namespace platform
