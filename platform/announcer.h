#pragma once

#include <QWidget>

namespace platform {

// Says a text to screen readers without moving the focus: a notification
// that appears in the window. Qt 6.4 has no announcement event on Linux, and
// the description change it sends reaches Orca as an object instead of text,
// so a notification's appearing is what a screen reader presents at once.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    // The window's announcer, made on first use.
    static Announcer *of(QWidget *window);

    void say(const QString &text);
    QString lastSaid() const { return accessibleName(); }

private:
    explicit Announcer(QWidget *window);
};

} // namespace platform
