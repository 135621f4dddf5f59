#include "platform/widgets/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace platform {

namespace {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
QAccessibleInterface *accessibleNotification(const QString &className, QObject *object)
{
    if (className == QLatin1String(Announcer::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}
#endif

} // namespace

Announcer::Announcer(QWidget *window)
    : QWidget(window)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    static const bool factoryInstalled = (QAccessible::installFactory(accessibleNotification), true);
    Q_UNUSED(factoryInstalled);
#endif
    setObjectName(QStringLiteral("Announcer"));
    // Takes no room, no focus and no mouse; draws nothing.
    setGeometry(0, 0, 1, 1);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

Announcer *Announcer::of(QWidget *window)
{
    window = window->window();
    if (auto *existing = window->findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new Announcer(window);
}

void Announcer::say(const QString &text)
{
    m_lastSaid = text;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Said on behalf of the window; the announcer itself stays hidden and
    // out of the screen reader's way.
    QAccessibleAnnouncementEvent event(window(), text);
    QAccessible::updateAccessibility(&event);
#else
    setAccessibleName(text);
    // Appearing again is what makes it heard again.
    hide();
    show();
#endif
}

} // namespace platform
