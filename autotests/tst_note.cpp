// The note that says, where the person acted, what did not work (a link that
// cannot be opened): where it shows, what it stays through and what ends
// it. On every system the program runs on.

#include "helpers.h"

#include "platform/widgets/linklabel.h"
#include "platform/widgets/note.h"
#include "ui_mainwindow.h"

#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest>

#include <algorithm>

using platform::Note;

namespace {

// Where a note is asked for, in the main window.
enum class Spot { UnderMenu, UnderLink, ScreenFoot, ScreenRightEdge };

// What the person does next.
enum class Next { Key, KeyElsewhere, Click, Wheel, HideWindow, MoveWindow };

// How long a real window system may take on a busy machine (ms): waits end
// as soon as their condition holds.
constexpr int patience = 60000;

QString shownText()
{
    const Note *note = Note::current();
    return note && note->isVisible() ? note->text() : QString();
}

} // namespace

Q_DECLARE_METATYPE(Spot)
Q_DECLARE_METATYPE(Next)

class NoteTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindow> m_main;

    // The «?» menu's title in the main window's coordinates: where the home
    // page item's note goes.
    QRect menuSpot() const
    {
        const QMenuBar *bar = m_main->menuBar();
        const QRect title = bar->actionGeometry(m_main->ui().helpMenu->menuAction());
        return QRect(bar->mapTo(m_main.get(), title.topLeft()), title.size());
    }

    // A control's rectangle in the main window's coordinates.
    QRect inMain(const QWidget *w) const { return QRect(w->mapTo(m_main.get(), QPoint(0, 0)), w->size()); }

    // A note under the «?» menu, as the home page item shows it.
    bool showUnderMenu(const QString &text)
    {
        Note::showUnder(m_main.get(), menuSpot(), text);
        return shownText() == text;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_main = startProgram();
    }

    // The main window on screen and active, so that the program is in the
    // foreground (a long stay in the background ends a note), with no note.
    void init()
    {
        m_main->show();
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get(), patience));
        QVERIFY(QTest::qWaitForWindowActive(m_main.get(), patience));
        QVERIFY(!Note::current());
    }

    // The person's next key ends whatever note a case left.
    void cleanup()
    {
        QTest::keyClick(m_main.get(), Qt::Key_Shift);
        QVERIFY(!Note::current());
    }

    void placedUnderItsSpot_data()
    {
        QTest::addColumn<Spot>("spot");
        QTest::newRow("under the «?» menu") << Spot::UnderMenu;
        QTest::newRow("under a link") << Spot::UnderLink;
        QTest::newRow("at the screen's foot: above it") << Spot::ScreenFoot;
        QTest::newRow("at the screen's right edge: inside the screen") << Spot::ScreenRightEdge;
    }

    void placedUnderItsSpot()
    {
        QFETCH(Spot, spot);
        const QRect room = m_main->screen()->availableGeometry();
        QRect local; // in the main window's coordinates
        switch (spot) {
        case Spot::UnderMenu:
            local = menuSpot();
            break;
        case Spot::UnderLink:
            local = inMain(m_main->ui().homePageLink);
            break;
        case Spot::ScreenFoot:
            local = QRect(m_main->mapFromGlobal(QPoint(room.left() + 40, room.bottom() - 9)), QSize(60, 10));
            break;
        case Spot::ScreenRightEdge:
            local = QRect(m_main->mapFromGlobal(QPoint(room.right() - 20, room.top() + 100)), QSize(20, 20));
            break;
        }
        const QString text = QStringLiteral("Не удалось открыть адрес http://velkardo.example/: нечем открыть.");
        Note::showUnder(m_main.get(), local, text);
        const Note *note = Note::current();
        QVERIFY(note);
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), text);
        // The pointer passes through it to what lies beneath.
        QVERIFY(note->windowHandle()->flags().testFlag(Qt::WindowTransparentForInput));

        const QRect asked(m_main->mapToGlobal(local.topLeft()), local.size());
        // Where the note put itself: move() places a window by its frame,
        // which only the offscreen platform draws around a tooltip's.
        const QRect shown(note->pos(), note->size());
        const QString where = QStringLiteral("spot %1,%2 %3x%4, note %5,%6 %7x%8")
                                  .arg(asked.x()).arg(asked.y()).arg(asked.width()).arg(asked.height())
                                  .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height());
        QVERIFY2(room.contains(shown), qPrintable(where));
        if (spot == Spot::ScreenFoot) {
            QVERIFY2(shown.bottom() < asked.top() && asked.top() - shown.bottom() <= 4, qPrintable(where));
        } else {
            QVERIFY2(shown.top() > asked.bottom() && shown.top() - asked.bottom() <= 4, qPrintable(where));
        }
        if (spot == Spot::ScreenRightEdge)
            QCOMPARE(shown.right(), room.right());
        else
            QCOMPARE(shown.left(), asked.left());
    }

    // As a menu closes, the window system hands the focus back to its window,
    // late on a busy machine and at times more than once, and the pointer is
    // left where the note is: the note stays through all of it, longer than
    // a tooltip lingers once the pointer has left.
    void staysThroughFocusAndPointer()
    {
        const QString text = QStringLiteral("Заметка под меню");
        QVERIFY(showUnderMenu(text));
        QWidget *w = m_main.get();
        QFocusEvent out(QEvent::FocusOut, Qt::PopupFocusReason);
        QFocusEvent back(QEvent::FocusIn, Qt::PopupFocusReason);
        QEvent deactivate(QEvent::WindowDeactivate);
        QEvent activate(QEvent::WindowActivate);
        QEvent leave(QEvent::Leave);
        const QPoint over = Note::current()->geometry().center();
        QMouseEvent move(QEvent::MouseMove, w->mapFromGlobal(QPointF(over)), QPointF(over), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        for (int time = 0; time < 2; ++time) {
            QCoreApplication::sendEvent(w->windowHandle(), &out);
            QCoreApplication::sendEvent(w, &deactivate);
            QCoreApplication::sendEvent(w->windowHandle(), &back);
            QCoreApplication::sendEvent(w, &activate);
            QCoreApplication::sendEvent(w, &leave);
            QCoreApplication::sendEvent(m_main->menuBar(), &leave);
            QCoreApplication::sendEvent(w, &move);
        }
        QTest::qWait(1000);
        QCOMPARE(shownText(), text);
    }

    // A second note takes the first one's place: only the newest shows.
    void onlyTheNewestShows()
    {
        QVERIFY(showUnderMenu(QStringLiteral("Первая заметка")));
        const QPointer<Note> first = Note::current();
        const QString text = QStringLiteral("Вторая заметка");
        Note::showUnder(m_main.get(), inMain(m_main->ui().homePageLink), text);
        QCOMPARE(shownText(), text);
        QVERIFY(Note::current() != first);
        const QList<Note *> notes = m_main->findChildren<Note *>();
        QCOMPARE(std::count_if(notes.cbegin(), notes.cend(), [](const QWidget *n) { return n->isVisible(); }), 1);
        // Gone, not only hidden (well before it would have gone by itself).
        QTRY_VERIFY(first.isNull());
    }

    // Left alone, it goes by itself, as a tooltip of its length would.
    void endsByItself()
    {
        QVERIFY(showUnderMenu(QStringLiteral("Заметка, которую никто не тронул")));
        QTRY_VERIFY_WITH_TIMEOUT(!Note::current(), patience);
    }

    void endsAt_data()
    {
        QTest::addColumn<Next>("next");
        QTest::newRow("a key") << Next::Key;
        QTest::newRow("a key in another control") << Next::KeyElsewhere;
        QTest::newRow("a click") << Next::Click;
        QTest::newRow("a wheel turn") << Next::Wheel;
        QTest::newRow("its window hidden") << Next::HideWindow;
        QTest::newRow("its window moved") << Next::MoveWindow;
    }

    // The person's next key, click or wheel turn anywhere in the program
    // ends it, and so does its window going or moving away from it.
    void endsAt()
    {
        QFETCH(Next, next);
        QVERIFY(showUnderMenu(QStringLiteral("Заметка")));
        const QPointer<Note> note = Note::current();
        QWidget *w = m_main.get();
        const Ui::MainWindow &ui = m_main->ui();
        switch (next) {
        case Next::Key:
            QTest::keyClick(w, Qt::Key_Shift);
            break;
        case Next::KeyElsewhere:
            QTest::keyClick(ui.loveScaleButton, Qt::Key_Down);
            break;
        case Next::Click:
            QTest::mouseClick(ui.wisdomLabel, Qt::LeftButton);
            break;
        case Next::Wheel: {
            QWheelEvent wheel(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(ui.wisdomLabel, &wheel);
            break;
        }
        case Next::HideWindow:
            w->hide();
            break;
        case Next::MoveWindow: {
            const QPoint to = w->pos() + QPoint(8, 8);
            w->move(to);
            // The window system may place it a moment later.
            QTRY_COMPARE_WITH_TIMEOUT(w->pos(), to, patience);
            break;
        }
        }
        // At once: a note that only went by itself would go 10 s later.
        QVERIFY(!Note::current());
        QVERIFY(shownText().isEmpty());
        QVERIFY(note.isNull() || !note->isVisible());
        QTRY_VERIFY(note.isNull());
    }
};

QTEST_MAIN(NoteTest)
#include "tst_note.moc"
