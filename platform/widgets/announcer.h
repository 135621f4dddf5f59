#pragma once

#include <QString>
#include <QWidget>

namespace platform {

// Says a text to screen readers without moving the focus.
// From Qt 6.8 on, Qt's own announcement event does it. Qt 6.4 has no
// announcement on Linux, and the description change it sends reaches Orca
// as an object instead of text; there a notification that appears in the
// window is what a screen reader presents at once.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    // The window's announcer, made on first use.
    static Announcer *of(QWidget *window);

    void say(const QString &text);
    QString lastSaid() const { return m_lastSaid; }

private:
    explicit Announcer(QWidget *window);

    QString m_lastSaid;
};

} // namespace platform
