// Start-up and the main window: the order windows appear in, the menu and
// buttons, the links, help and the ways the program ends.

#include "helpers.h"

#include "platform/widgets/animatedlogo.h"
#include "platform/widgets/linklabel.h"
#include "testwindows/multiplechoicewindow.h"
#include "testwindows/lovescalewindow.h"
#include "testwindows/yesnowindow.h"
#include "shell/aboutwindow.h"
#include "core/links.h"
#include "shell/splashwindow.h"
#include "ui_mainwindow.h"
#include "ui_yesnowindow.h"

#include <QMenuBar>
#include <QWindow>
#include <QtTest>

namespace {

// Turns a link constant into the QString that tool tips, captions and recorded addresses are
// compared with.
QString url(std::string_view address)
{
    return platform::text(address);
}

// Searches the application's top-level widgets afresh on each call, because the test is handed no
// pointer to the splash. Null means there is none, which initTestCase() counts as gone.
SplashWindow *splash()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *s = qobject_cast<SplashWindow *>(w))
            return s;
    }
    return nullptr;
}

} // namespace

// One program serves the whole class: initTestCase() starts it and the cases share m_main. Qt Test
// runs the slots in the order they are declared, so startUpOrder() must stay ahead of the other
// cases; it needs a program in which no test window has been made yet.
class MainWindowTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindow> m_main;
    const Ui::MainWindow &ui() const { return m_main->ui(); }

    // One entry for each window that start-up reports, with the state of the splash at that very
    // moment.
    struct Seen {
        QString className;
        bool splashShown;
    };
    QList<Seen> m_seen; // windows as start-up created them
    // Sampled between the return of startUp() and the first show() of the main window; any later
    // it could no longer prove the order.
    bool m_splashGone = false;

private Q_SLOTS:
    void initTestCase()
    {
        // The splash has to be looked at inside the callback, while start-up is still running,
        // since it is expected to be gone once startUp() returns.
        m_main = startup::startUp([this](QWidget *created) {
            const SplashWindow *s = splash();
            // isVisible() only tells that show() was called; isExposed() tells that the window
            // system has the window on screen. The handle is null until a native window exists,
            // hence the check before it is used.
            m_seen.append({QString::fromLatin1(created->metaObject()->className()),
                           s && s->isVisible() && s->windowHandle() && s->windowHandle()->isExposed()});
        });
        m_splashGone = !splash() || !splash()->isVisible();
    }

    // Start-up: the splash is on screen while the main window is made and
    // gone before it shows; the other windows are made after its first
    // paint, and a test then opens at its first question.
    void startUpOrder()
    {
        const QList<Seen> &seen = m_seen;
        // Also guards the first() calls below, which need a list that is not empty.
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen.first().className, QStringLiteral("MainWindow"));
        QVERIFY2(seen.first().splashShown, "the splash is on screen while the main window is made");
        QVERIFY2(m_splashGone, "the splash is gone before the main window shows");
        // Nothing has let the event loop run since the window was shown, so the windows that wait
        // for its first paint must not exist yet.
        QVERIFY(m_main->findChildren<platform::Window *>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
        QCOMPARE(platform::Application::title(), QStringLiteral("Мирвета."));
        QCOMPARE(platform::Application::helpFile(), QStringLiteral("Lovehelp.hlp"));
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        QCOMPARE(m_main->windowTitle(), QStringLiteral("Мирвета."));
        // Once it has been painted, the rest are made, to open at once.
        QTRY_COMPARE(m_main->findChildren<platform::Window *>(QString(), Qt::FindDirectChildrenOnly).size(), 4);

        m_main->ui().yesNoButton->click();
        auto *yesNo = m_main->findChild<yesno::YesNoWindow *>();
        QVERIFY(yesNo && yesNo->isVisible());
        // Opening alone must have put the test at question 1, in its run and in the status bar;
        // nothing has been answered.
        QCOMPARE(yesNo->run().question, 1);
        QCOMPARE(yesNo->ui().statusBar->panelText(1), QStringLiteral("Вы отвечаете на вопрос №  1"));
        // Made once: the same window opens the next time.
        yesNo->close();
        // The second opening goes through the menu, so the count of 1 also shows that button and
        // menu share one window.
        m_main->ui().yesNoAction->trigger();
        QCOMPARE(m_main->findChildren<yesno::YesNoWindow *>().size(), 1);
    }

    // Qt Test calls this before each test function and each data row. Closing the direct children
    // removes whatever test or About window the last case left, and show() brings back the main
    // window, which opening a test hides.
    void init()
    {
        for (QWidget *w : m_main->findChildren<platform::Window *>(QString(), Qt::FindDirectChildrenOnly))
            w->close();
        m_main->show();
    }

    // Each window appears twice, once for its button and once for its menu item, six rows in all.
    // The first column is an object name for findChild(), the second the class name from the meta
    // object.
    void testsOpenFromButtonsAndMenu_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("window");
        QTest::newRow("loveScaleButton") << "loveScaleButton" << "lovescale::LoveScaleWindow";
        QTest::newRow("loveScaleAction") << "loveScaleAction" << "lovescale::LoveScaleWindow";
        QTest::newRow("multipleChoiceButton") << "multipleChoiceButton" << "multiplechoice::MultipleChoiceWindow";
        QTest::newRow("multipleChoiceAction") << "multipleChoiceAction" << "multiplechoice::MultipleChoiceWindow";
        QTest::newRow("yesNoButton") << "yesNoButton" << "yesno::YesNoWindow";
        QTest::newRow("yesNoAction") << "yesNoAction" << "yesno::YesNoWindow";
    }

    void testsOpenFromButtonsAndMenu()
    {
        QFETCH(QString, control);
        QFETCH(QString, window);
        // The control column names either a button or an action. A null result here means that it
        // is an action, which is triggered instead of clicked.
        if (auto *button = m_main->findChild<QPushButton *>(control))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            m_main->findChild<QAction *>(control)->trigger();
        QVERIFY(!m_main->isVisible());
        // Gathers every visible child window rather than looking for the expected one, so that a
        // second window opened by mistake fails the comparison too.
        QList<QString> shown;
        for (QWidget *w : m_main->findChildren<platform::Window *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (w->isVisible())
                shown.append(QString::fromLatin1(w->metaObject()->className()));
        }
        QCOMPARE(shown, QList<QString>{window});
        auto *test = m_main->findChild<platform::Window *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(test);
    }

    void buttonHints()
    {
        QCOMPARE(ui().loveScaleButton->toolTip(), QStringLiteral("Пройти тест \"Любишь или любит?\""));
        QCOMPARE(ui().multipleChoiceButton->toolTip(), QStringLiteral("Пройти тест \"Ты и секс\""));
        QCOMPARE(ui().yesNoButton->toolTip(), QStringLiteral("Пройти тест \"...Ваше сексуальное влечение\""));
    }

    void menu()
    {
        const QList<QAction *> menus = ui().menuBar->actions();
        QCOMPARE(menus.size(), 2);
        QCOMPARE(menus[0]->text(), QStringLiteral("&Меню"));
        QCOMPARE(menus[1]->text(), QStringLiteral("&?"));
        // Separators are written as "-", so that one list comparison covers the captions, their
        // order and the grouping.
        QStringList first, second;
        for (QAction *a : ui().testsMenu->actions())
            first << (a->isSeparator() ? QStringLiteral("-") : a->text());
        for (QAction *a : ui().helpMenu->actions())
            second << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(first, QStringLiteral("Тест \"&Любишь или любит?\"|Тест \"&Ты и секс\"|"
                                       "Тест \"&Ваше сексуальное влечение\"|-|В&ыход")
                            .split(u'|'));
        QCOMPARE(second, QStringLiteral("Справка по программе|-|Моя домашняя страница|-|&О программе...").split(u'|'));
        QVERIFY(!ui().helpContentsAction->icon().isNull());
        QVERIFY(!ui().homePageAction->icon().isNull());
    }

    // The home page is the row where the hint differs from the address opened; the other three use
    // one constant for both.
    void links_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("hint");
        QTest::newRow("home page") << "homePageLink" << url(links::homePage) << url(links::siteMain);
        QTest::newRow("tests") << "testsLink" << url(links::testsPage) << url(links::testsPage);
        QTest::newRow("palmistry") << "palmistryLink" << url(links::palmistryPage) << url(links::palmistryPage);
        QTest::newRow("other topics") << "otherTopicsLink" << url(links::otherPage) << url(links::otherPage);
    }

    void links()
    {
        QFETCH(QString, label);
        QFETCH(QString, address);
        QFETCH(QString, hint);
        auto *link = m_main->findChild<platform::LinkLabel *>(label);
        QVERIFY(link);
        QCOMPARE(link->toolTip(), hint);
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(link->textColour(), QColor(0, 0, 128));
        hover(link);
        QCOMPARE(link->textColour(), QColor(0, 0, 255));
        // A second hover without leaving must keep the link blue; a colour that merely toggled
        // would be back to navy here.
        hover(link);
        QCOMPARE(link->textColour(), QColor(0, 0, 255));
        leave(link);
        QCOMPARE(link->textColour(), QColor(0, 0, 128));

        // Must exist before the click, since its list is what the click is checked against.
        UrlRecorder opened;
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(opened.urls, QList<QUrl>{QUrl(address)});
        // Unlike the test buttons, a link leaves the main window on screen.
        QVERIFY(m_main->isVisible());
    }

    void homePageLinkAndMenuItemAgree()
    {
        QCOMPARE(ui().homePageLink->text(), url(links::homePageCaption));
        QVERIFY(ui().homePageLink->toolTip() != ui().homePageLink->address());
        UrlRecorder opened;
        ui().homePageAction->trigger();
        QTest::mouseClick(ui().homePageLink, Qt::LeftButton);
        // Two equal entries: the first from the menu item, the second from the label.
        QCOMPARE(opened.urls, (QList<QUrl>{QUrl(url(links::homePage)), QUrl(url(links::homePage))}));
    }

    void help()
    {
        HelpRecorder help;
        ui().helpContentsAction->trigger();
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
        QTest::keyClick(m_main.get(), Qt::Key_F1);
        using Show = HelpRecorder::Request::Show;
        // The order counts: the menu item asks for the contents, then F1 asks for the main
        // window's own topic.
        const QList<HelpRecorder::Request> expected{{.show = Show::Contents}, {.show = Show::Topic, .topic = helptopics::mainWindow}};
        QCOMPARE(help.calls, expected);
    }

    // trigger() returns while About is still open, so its state can be checked straight away. It
    // is closed at the end, or it would go on blocking the main window.
    void aboutIsModalOverTheMainWindow()
    {
        ui().aboutAction->trigger();
        auto *about = windowOf<AboutWindow>(m_main.get());
        QVERIFY(about->isVisible());
        QVERIFY(about->isModal());
        QVERIFY(m_main->isVisible());
        about->close();
    }

    // Twenty frames of 100 ms make a loop of 2 s. The first wait allows 2 s for a change that is
    // due within 100 ms, the second 5 s, more than two loops, for the return to the same frame.
    void logoAnimates()
    {
        platform::AnimatedLogo *logo = ui().logo;
        QCOMPARE(logo->frameCount(), 20);
        for (int i = 0; i < 20; ++i)
            QCOMPARE(logo->frameDelay(i), 100);
        QVERIFY(logo->isRunning());
        // The logo has been running since the window was shown, so the starting frame can be any
        // of the twenty and is read, not assumed.
        const int first = logo->currentFrame();
        QTRY_VERIFY_WITH_TIMEOUT(logo->currentFrame() != first, 2000);
        // Round the loop: 20 frames later it is back where it was.
        QTRY_COMPARE_WITH_TIMEOUT(logo->currentFrame(), first, 5000);
    }

    // Uses a logo of its own that is never shown, so that no frame has passed between loading and
    // reading.
    void logoStartsAtFrame8()
    {
        platform::AnimatedLogo logo;
        QVERIFY(logo.load(QStringLiteral(":/pictures/logo.gif"), 8));
        QCOMPARE(logo.currentFrame(), 8);
    }

    void endings_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("button 'Выход'") << "quitButton";
        QTest::newRow("menu 'Выход'") << "quitAction";
        QTest::newRow("title bar") << "close";
    }

    // The action is queued with a zero timer because a request to quit counts only while exec() is
    // running. Each way must end the loop with code 0, announce the end once and leave the main
    // window hidden.
    void endings()
    {
        QFETCH(QString, way);
        QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
        QTimer::singleShot(0, this, [this, way] {
            if (way == u"quitButton")
                QTest::mouseClick(ui().quitButton, Qt::LeftButton);
            else if (way == u"quitAction")
                ui().quitAction->trigger();
            else
                m_main->close();
        });
        // If the action does not end the program, this ends the loop after 5 s with code 1, so the
        // case fails at the comparison with 0 and does not hang.
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(quitting.count(), 1);
        QVERIFY(!m_main->isVisible());
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
