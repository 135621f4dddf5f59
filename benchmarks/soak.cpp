// Whether memory stays flat over a long session: every test window opened
// and closed thousands of times, every test taken to its result many times,
// About and the help viewer opened and closed, the links lit and left.
// Prints the resident memory (VmRSS) at the start, after a first warm-up
// round (once caches and fonts are loaded), and at the end.
//
//   soak [OPENINGS [RUNS]]      default 3000 openings, 300 runs per test
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "platform/widgets/application.h"
#include "platform/widgets/linklabel.h"
#include "core/helptopics.h"
#include "testwindows/multiplechoicewindow.h"
#include "testwindows/lovescalewindow.h"
#include "testwindows/yesnowindow.h"
#include "shell/aboutwindow.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "ui_aboutwindow.h"
#include "ui_mainwindow.h"
#include "ui_multiplechoicewindow.h"
#include "ui_lovescalewindow.h"
#include "ui_yesnowindow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Resident memory in KiB, from /proc/self/status.
long residentKiB()
{
    std::FILE *f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, "VmRSS:", 6) == 0) {
            kib = std::strtol(line + 6, nullptr, 10);
            break;
        }
    }
    std::fclose(f);
    return kib;
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Addresses go nowhere.
class Sink : public QObject
{
    Q_OBJECT

public:
    Sink()
    {
        for (const char *scheme : {"http", "https", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~Sink() override
    {
        for (const char *scheme : {"http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    long opened = 0;

public Q_SLOTS:
    void open(const QUrl &) { ++opened; }
};

void hover(QWidget *w)
{
    const QPointF at(2, 2);
    QEnterEvent enter(at, at, w->mapToGlobal(at));
    QCoreApplication::sendEvent(w, &enter);
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(w, &leave);
}

struct Session {
    MainWindow *main;
    lovescale::LoveScaleWindow *love;
    multiplechoice::MultipleChoiceWindow *choice;
    yesno::YesNoWindow *yesNo;
    AboutWindow *about;

    // Each window opened and closed, the way the main window and the test's
    // own buttons do it.
    void openAndClose()
    {
        main->openLoveScale();
        love->ui().leaveTestButton->click();
        main->openMultipleChoice();
        choice->close();
        main->openYesNo();
        yesNo->ui().leaveTestButton->click();
        main->showAbout();
        about->ui().okButton->click();
        settle();
    }

    // Each test from question 1 to its result, then restarted.
    void runEachTest(int round)
    {
        main->openLoveScale();
        const QList<QPushButton *> scale{love->ui().answerButton1, love->ui().answerButton2, love->ui().answerButton3,
                                         love->ui().answerButton4};
        for (int i = 0; love->ui().answerButton1->isEnabled(); ++i)
            scale[(i + round) % 4]->click();
        love->ui().restartButton->click();
        love->ui().leaveTestButton->click();

        main->openMultipleChoice();
        for (int i = 0; !choice->ui().resultPanel->isVisible(); ++i) {
            // The first rows every question has, in turn.
            choice->answerButton(1 + (i + round) % 3)->click();
        }
        choice->ui().restartButton->click();
        choice->ui().leaveTestButton->click();

        main->openYesNo();
        for (int i = 0; yesNo->ui().answerButton1->isEnabled(); ++i)
            ((i + round) % 2 ? yesNo->ui().answerButton1 : yesNo->ui().answerButton2)->click();
        yesNo->ui().restartButton->click();
        yesNo->ui().leaveTestButton->click();
        settle();
    }

    void extras()
    {
        for (platform::LinkLabel *link : {main->ui().homePageLink, main->ui().testsLink, main->ui().palmistryLink,
                                          main->ui().otherTopicsLink}) {
            hover(link);
            link->follow();
        }
        platform::Application::showHelpTopic(helptopics::loveScale);
        platform::Application::showHelpContents();
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == u"HelpViewer")
                w->close();
        }
        settle();
    }
};

void quietPlatformNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The offscreen platform says so each time a window is raised.
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char **argv)
{
    qInstallMessageHandler(quietPlatformNotes);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const int openings = argc > 1 ? std::atoi(argv[1]) : 3000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 300;
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    Sink sink;

    std::unique_ptr<MainWindow> main = startup::startUp();
    main->show();
    settle();
    Session s{main.get(), main->loveScale(), main->multipleChoice(), main->yesNo(), main->about()};
    const long start = residentKiB();

    QElapsedTimer clock;
    clock.start();
    s.openAndClose();
    s.runEachTest(0);
    s.extras();
    const long warm = residentKiB();

    for (int i = 0; i < openings; ++i) {
        s.openAndClose();
        if (i % 100 == 0)
            s.extras();
    }
    const long opened = residentKiB();
    for (int i = 0; i < runs; ++i)
        s.runEachTest(i);
    settle();
    const long end = residentKiB();

    std::printf("soak: %d openings of each window, %d runs of each test, %ld addresses, %.1f s\n", openings, runs,
                sink.opened, double(clock.elapsed()) / 1000);
    std::printf("VmRSS at start:           %8ld KiB\n", start);
    std::printf("VmRSS after warm-up:      %8ld KiB\n", warm);
    std::printf("VmRSS after the openings: %8ld KiB\n", opened);
    std::printf("VmRSS at the end:         %8ld KiB  (%+ld KiB since warm-up)\n", end, end - warm);
    main.reset();
    return 0;
}

#include "soak.moc"
