#pragma once

#include <QBasicTimer>
#include <QLabel>
#include <QPointer>
#include <QRect>

namespace platform {

// A short note under the spot the person acted on, drawn as the style draws
// tooltips. Unlike a tooltip it does not go when the window system shuffles
// the focus or the pointer: a menu closing hands the focus back to its
// window late on a busy machine, and leaves the pointer where the note
// appears. The pointer passes through the note. It goes at the person's next
// key, click or wheel turn anywhere in the program, when its window is
// hidden or moved, when the program stays in the background, or after as
// long as a tooltip of its length stays.
class Note : public QLabel
{
    Q_OBJECT

public:
    // Shows the note under spot (in from's coordinates), in place of any
    // other note of the program.
    static void showUnder(QWidget *from, const QRect &spot, const QString &text);
    // The note on screen, if any.
    static Note *current();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    Note(QWidget *from, const QString &text);
    void placeUnder(const QRect &spot);
    void dismiss();

    QPointer<QWidget> m_window;
    QBasicTimer m_expiry;
    QBasicTimer m_background;
    static inline QPointer<Note> s_current;
};

} // namespace platform
