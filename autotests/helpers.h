#pragma once

// Shared fixtures for the GUI tests: the program's windows as start-up makes
// them, and recorders for the addresses and help calls they open.

#include "questionnaire.h"

#include "platform/widgets/application.h"
#include "platform/widgets/helpviewer.h"
#include "platform/text/text.h"
#include "platform/widgets/statusbar.h"
#include "shell/mainwindow.h"
#include "testwindows/multiplechoicewindow.h"
#include "testwindows/lovescalewindow.h"
#include "testwindows/yesnowindow.h"
#include "shell/aboutwindow.h"
#include "shell/startup.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QList>
#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QObject>
#include <QPair>
#include <QPushButton>
#include <QTextEdit>
#include <QUrl>

#include <memory>
#include <type_traits>

// Catches what the desktop would be asked to open.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    UrlRecorder()
    {
        for (const char *scheme : {"http", "https", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~UrlRecorder() override
    {
        for (const char *scheme : {"http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl &url) { urls.append(url); }
};

// Catches the help calls instead of opening the viewer.
struct HelpRecorder {
    using Request = platform::Application::HelpRequest;
    QList<Request> calls;
    HelpRecorder()
    {
        platform::Application::setHelpHandler([this](const Request &request) { calls.append(request); });
    }
    ~HelpRecorder() { platform::Application::setHelpHandler({}); }
};

inline QString plain(const QTextEdit *box)
{
    return box->toPlainText();
}

inline QColor textColour(const QWidget *w)
{
    return w->palette().color(QPalette::Text);
}

// The mouse moving over a widget, and leaving it.
inline void hover(QWidget *w)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
}

inline void leave(QWidget *w)
{
    QEvent left(QEvent::Leave);
    QCoreApplication::sendEvent(w, &left);
}

// The system's own pointer put where a test's synthetic mouse events go. On
// Windows Qt follows the real cursor as well (it tracks when the cursor
// leaves a window), so a hover made up elsewhere would be undone by the
// system's next word; other systems take the synthetic events alone.
inline void pointerAt(QWidget *window, QPoint at)
{
#ifdef Q_OS_WIN
    QCursor::setPos(window->mapToGlobal(at));
    QCoreApplication::processEvents();
#else
    Q_UNUSED(window);
    Q_UNUSED(at);
#endif
}

// The help viewer on screen, if any.
inline platform::HelpViewer *visibleViewer()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *v = qobject_cast<platform::HelpViewer *>(w); v && v->isVisible())
            return v;
    }
    return nullptr;
}

// The program as start-up leaves it, main window shown.
inline std::unique_ptr<MainWindow> startProgram()
{
    std::unique_ptr<MainWindow> main = startup::startUp();
    main->show();
    return main;
}

// A window the main window opens, made if it has not been yet.
template<typename Window>
Window *windowOf(MainWindow *main)
{
    if constexpr (std::is_same_v<Window, lovescale::LoveScaleWindow>)
        return main->loveScale();
    else if constexpr (std::is_same_v<Window, multiplechoice::MultipleChoiceWindow>)
        return main->multipleChoice();
    else if constexpr (std::is_same_v<Window, yesno::YesNoWindow>)
        return main->yesNo();
    else
        return main->about();
}

// The main window's handler that opens a window.
template<typename Window>
constexpr auto openerOf()
{
    if constexpr (std::is_same_v<Window, lovescale::LoveScaleWindow>)
        return &MainWindow::openLoveScale;
    else if constexpr (std::is_same_v<Window, multiplechoice::MultipleChoiceWindow>)
        return &MainWindow::openMultipleChoice;
    else if constexpr (std::is_same_v<Window, yesno::YesNoWindow>)
        return &MainWindow::openYesNo;
    else
        return &MainWindow::showAbout;
}

// A test's window, and the main window's button, menu item and handler that
// open it.
inline quiz::TestWindow *testWindowOf(MainWindow *main, Test test)
{
    switch (test) {
    case Test::LoveScale:
        return main->loveScale();
    case Test::MultipleChoice:
        return main->multipleChoice();
    case Test::YesNo:
        break;
    }
    return main->yesNo();
}

inline QPushButton *openButtonOf(const MainWindow *main, Test test)
{
    const Ui::MainWindow &ui = main->ui();
    return test == Test::LoveScale ? ui.loveScaleButton
        : test == Test::MultipleChoice ? ui.multipleChoiceButton : ui.yesNoButton;
}

inline QAction *menuItemOf(const MainWindow *main, Test test)
{
    const Ui::MainWindow &ui = main->ui();
    return test == Test::LoveScale ? ui.loveScaleAction
        : test == Test::MultipleChoice ? ui.multipleChoiceAction : ui.yesNoAction;
}

constexpr auto testOpenerOf(Test test)
{
    return test == Test::LoveScale ? &MainWindow::openLoveScale
        : test == Test::MultipleChoice ? &MainWindow::openMultipleChoice : &MainWindow::openYesNo;
}

// One window of the running program, reached as a person reaches it: the
// program started once, each case opening the window afresh from the main
// window.
template<typename Window>
class OpenedFromMain
{
protected:
    void startProgramOnce()
    {
        m_main = startProgram();
        m_test = windowOf<Window>(m_main.get());
    }

    // Whether the window opened, over a hidden main window for a test.
    bool reopen()
    {
        m_test->close();
        m_main->show();
        (m_main.get()->*openerOf<Window>())();
        return m_test->isVisible() && m_main->isVisible() == std::is_same_v<Window, AboutWindow>;
    }

    std::unique_ptr<MainWindow> m_main;
    Window *m_test = nullptr;
};
