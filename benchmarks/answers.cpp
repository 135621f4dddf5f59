// What one answer costs: each test is taken from question 1 to its result
// many times, through the windows' own answer(), as start-up left them.
//
//   answers [ROUNDS]
//
// Run it under
//   valgrind --tool=callgrind --instr-atstart=no answers
// and each test leaves two dumps, "<test>/handler" (the answer alone) and
// "<test>/repaint" (the answer and the repaint that follows it); the
// counts are for the answers only, not for restarting between rounds. The
// program prints how many answers each dump holds and, outside valgrind,
// the wall time per answer.

#include "testwindows/lovescalewindow.h"
#include "core/multiplechoice.h"
#include "testwindows/multiplechoicewindow.h"
#include "testwindows/yesnowindow.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "ui_lovescalewindow.h"
#include "ui_multiplechoicewindow.h"
#include "ui_yesnowindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>

#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// Presses one answer and says whether the test has more questions.
using Press = std::function<bool(int index)>;

void settle()
{
    QCoreApplication::processEvents();
}

// One round: restart the test (not counted), then press until the result.
int round(quiz::TestWindow *test, const Press &press, bool repaint)
{
    CALLGRIND_TOGGLE_COLLECT;
    test->restart();
    settle();
    CALLGRIND_TOGGLE_COLLECT;
    int answers = 0;
    bool more = true;
    while (more) {
        more = press(answers++);
        if (repaint)
            settle();
    }
    return answers;
}

void measure(const char *name, quiz::TestWindow *test, const Press &press, int rounds, bool repaint)
{
    const QByteArray label = QByteArray(name) + (repaint ? "/repaint" : "/handler");
    round(test, press, repaint); // a warm-up the counts leave out
    QElapsedTimer timer;
    int answers = 0;
    CALLGRIND_ZERO_STATS;
    CALLGRIND_START_INSTRUMENTATION;
    timer.start();
    for (int r = 0; r < rounds; ++r)
        answers += round(test, press, repaint);
    const qint64 elapsed = timer.nsecsElapsed();
    CALLGRIND_STOP_INSTRUMENTATION;
    CALLGRIND_DUMP_STATS_AT(label.constData());
    std::printf("answers dump=%s answers=%d ns_per_answer=%.0f\n", label.constData(), answers,
                double(elapsed) / answers);
    std::fflush(stdout);
}

void measureBoth(const char *name, quiz::TestWindow *test, const Press &press, int rounds)
{
    measure(name, test, press, rounds, false);
    measure(name, test, press, rounds, true);
}

bool fail(const char *what)
{
    std::fprintf(stderr, "answers: %s\n", what);
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 20;
    if (rounds < 1) {
        std::fputs("usage: answers [ROUNDS]\n", stderr);
        return 2;
    }
    // Headless unless told otherwise: the counts should not wait on a window system.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::unique_ptr<MainWindow> main = startup::startUp();
    main->show();
    settle();

    auto *loveScale = main->loveScale();
    auto *multipleChoice = main->multipleChoice();
    auto *yesNo = main->yesNo();
    if (!loveScale || !multipleChoice || !yesNo)
        return fail("a test window is missing"), 1;

    // "Любишь или любит?": cycle through the four grades.
    main->openLoveScale();
    settle();
    measureBoth("love-scale", loveScale, [loveScale](int i) {
        loveScale->answer(1 + i % 4);
        return !loveScale->run().finished;
    }, rounds);
    loveScale->ui().leaveTestButton->click();
    settle();

    // "Ты и секс": cycle through the rows each question offers.
    main->openMultipleChoice();
    settle();
    measureBoth("multiple-choice", multipleChoice, [multipleChoice](int i) {
        const int question = multipleChoice->run().question;
        const int rows = multiplechoice::data::questions[std::size_t(question - 1)].rows;
        multipleChoice->answer(1 + i % rows);
        return !multipleChoice->run().finished;
    }, rounds);
    multipleChoice->ui().leaveTestButton->click();
    settle();

    // The yes-no test: alternate the two answers.
    main->openYesNo();
    settle();
    measureBoth("yes-no", yesNo, [yesNo](int i) {
        yesNo->answer(1 + i % 2);
        return !yesNo->run().finished;
    }, rounds);
    yesNo->ui().leaveTestButton->click();
    settle();
    return 0;
}
