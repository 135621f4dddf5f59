// One scripted session through every window, from start-up to the end of
// the program: each test answered to its result, restarted, left and
// reopened; help, About and the links. ctest also runs it under valgrind's
// memcheck (the memcheck test), so it stays short and does no timing.

#include "helpers.h"

#include "platform/widgets/glyphbutton.h"
#include "platform/widgets/helpviewer.h"
#include "platform/widgets/linklabel.h"
#include "testwindows/multiplechoicewindow.h"
#include "testwindows/lovescalewindow.h"
#include "testwindows/yesnowindow.h"
#include "shell/aboutwindow.h"
#include "ui_aboutwindow.h"
#include "ui_mainwindow.h"
#include "ui_multiplechoicewindow.h"
#include "ui_lovescalewindow.h"
#include "ui_yesnowindow.h"

#include <QtTest>

namespace {

void moveOnto(QWidget *w)
{
    QWidget *window = w->window();
    pointerAt(window, w->mapTo(window, w->rect().center()));
    QTest::mouseMove(window->windowHandle(), w->mapTo(window, w->rect().center()));
}

void press(QAbstractButton *b)
{
    QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace

class SessionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wholeSession()
    {
        std::unique_ptr<MainWindow> main = startProgram();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        const Ui::MainWindow &ui = main->ui();
        auto *love = windowOf<lovescale::LoveScaleWindow>(main.get());
        auto *choice = windowOf<multiplechoice::MultipleChoiceWindow>(main.get());
        auto *yesNo = windowOf<yesno::YesNoWindow>(main.get());
        auto *about = windowOf<AboutWindow>(main.get());
        UrlRecorder urls;

        // The love scale test to its result, again after a restart, then left.
        press(ui.loveScaleButton);
        QVERIFY(love->isVisible());
        for (int i = 0; i < 14; ++i)
            press(love->ui().answerButton1);
        QVERIFY(love->run().finished);
        QCOMPARE(love->run().points, 56);
        press(love->ui().restartButton);
        for (int i = 0; i < 14; ++i)
            press(love->ui().answerButton4);
        QCOMPARE(love->run().points, 14);
        press(love->ui().leaveTestButton);
        QVERIFY(main->isVisible());

        // The multiple-choice test from the menu, its result, a restart half
        // way, left by the title bar.
        ui.multipleChoiceAction->trigger();
        QVERIFY(choice->isVisible());
        for (int i = 0; i < 22; ++i)
            press(choice->answerButton(1));
        QVERIFY(choice->run().finished);
        QCOMPARE(choice->run().points, 86);
        QVERIFY(choice->ui().resultPanel->isVisible());
        press(choice->ui().restartButton);
        for (int i = 0; i < 5; ++i)
            press(choice->answerButton(3));
        choice->close();
        QVERIFY(main->isVisible());

        // The yes-no test: result, help from the test, a restart, left.
        press(ui.yesNoButton);
        QVERIFY(yesNo->isVisible());
        for (int i = 0; i < 23; ++i)
            press(yesNo->ui().answerButton1);
        QVERIFY(yesNo->run().finished);
        QCOMPARE(yesNo->run().points, 20);
        {
            HelpRecorder help;
            press(yesNo->ui().helpButton);
            QCOMPARE(help.calls.size(), 1);
        }
        press(yesNo->ui().helpButton); // the real viewer
        platform::HelpViewer *viewer = visibleViewer();
        QVERIFY(viewer);
        viewer->showContents();
        viewer->showTopic(helptopics::loveScale);
        viewer->goBack();
        viewer->close();
        press(yesNo->ui().restartButton);
        press(yesNo->ui().leaveTestButton);
        QVERIFY(main->isVisible());

        // The main window's links and help, About and its links.
        for (platform::LinkLabel *link : {ui.homePageLink, ui.testsLink, ui.palmistryLink, ui.otherTopicsLink}) {
            moveOnto(link);
            QCOMPARE(link->textColour(), platform::LinkLabel::litColour());
            QTest::mouseClick(link, Qt::LeftButton);
        }
        moveOnto(ui.quitButton);
        ui.homePageAction->trigger();
        QCOMPARE(urls.urls.size(), 5);
        ui.helpContentsAction->trigger();
        QVERIFY(visibleViewer());
        visibleViewer()->close();
        ui.aboutAction->trigger();
        QVERIFY(about->isVisible());
        for (platform::LinkLabel *link : {about->ui().productLink, about->ui().emailLink, about->ui().siteLink,
                                          about->ui().downloadLink, about->ui().downloadLinkEnd}) {
            moveOnto(link);
            QTest::mouseClick(link, Qt::LeftButton);
        }
        QCOMPARE(urls.urls.size(), 10);
        press(about->ui().okButton);
        QVERIFY(!about->isVisible());

        // Into the love scale test once more and out of the program from it,
        // inside the event loop as a person would.
        ui.loveScaleAction->trigger();
        press(love->ui().answerButton2);
        QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
        QTimer::singleShot(0, love, [love] { press(love->ui().quitButton); });
        QTimer::singleShot(60000, qApp, [] { QCoreApplication::exit(1); }); // guard
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(quitting.count(), 1);
        QVERIFY(!main->isVisible());
        QVERIFY(!love->isVisible());
        // The end: every window goes with the main window.
        main.reset();
    }
};

QTEST_MAIN(SessionTest)
#include "tst_session.moc"
