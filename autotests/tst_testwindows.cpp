// What the three test windows share, one table over the three: opening
// afresh, the result and what it takes, starting again, leaving the test or
// the whole program, and their help topics. The windows' Designer names are
// the same in all three, so one case drives each window as a person would.

#include "helpers.h"

#include "platform/widgets/glyphbutton.h"

#include <QAccessible>
#include <QtTest>

namespace {

// Records the order in which windows take their close event.
class CloseOrder : public QObject
{
public:
    QList<QObject *> closed;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            closed.append(watched);
        return QObject::eventFilter(watched, event);
    }
};

// The answers from the first question to the result: question 3 of "Ты и
// секс" takes three.
constexpr int answersOf(Test test)
{
    return test == Test::LoveScale ? 14 : test == Test::MultipleChoice ? 22 : 23;
}

QString questionPanelText(Test test, int question)
{
    // The yes-no test writes two blanks after "№".
    return (test == Test::YesNo ? QStringLiteral("Вы отвечаете на вопрос №  ") : QStringLiteral("Вы отвечаете на вопрос № "))
        + QString::number(question);
}

QString firstQuestionText(Test test)
{
    return platform::text(test == Test::LoveScale ? lovescale::data::statements[0]
                              : test == Test::MultipleChoice ? multiplechoice::data::questions[0].text
                                                             : yesno::data::questions[0].text);
}

QString choiceBand(std::size_t band)
{
    return platform::text(multiplechoice::data::bands[band].text);
}

QString yesNoBand(std::size_t band)
{
    return platform::text(yesno::data::bands[band].text);
}

QList<int> followedBy(QList<int> first, int code, qsizetype total)
{
    first.resize(total, code);
    return first;
}

// Yes-no: the keyed answer on the first `count` questions ("Нет" on 2, 3
// and 21), the other answer on the rest.
QList<int> keyedFirst(int count)
{
    constexpr int yes = 1;
    constexpr int no = 2;
    QList<int> answers;
    for (int question = 1; question <= 23; ++question) {
        const int keyed = question == 2 || question == 3 || question == 21 ? no : yes;
        answers.append(question <= count ? keyed : yes + no - keyed);
    }
    return answers;
}

// A key as a keyboard delivers it: to the focused control, or to the window
// when nothing has the focus.
void press(QWidget *window, Qt::Key key)
{
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(target, key);
}

void type(QWidget *window, QChar c)
{
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    const int key = c.isDigit() ? Qt::Key_0 + c.digitValue() : int(Qt::Key_unknown);
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(target, &down);
    QCoreApplication::sendEvent(target, &up);
}

} // namespace

class TestWindowsTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindow> m_main;

    quiz::TestWindow *window(Test test) const { return testWindowOf(m_main.get(), test); }

    template<typename Control = QPushButton>
    static Control *control(const QWidget *window, const QString &name)
    {
        auto *found = window->findChild<Control *>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    template<typename Control = QPushButton>
    static Control *control(const QWidget *window, const char *name)
    {
        return control<Control>(window, QString::fromLatin1(name));
    }
    static QPushButton *answerButton(const QWidget *window, int code)
    {
        return control(window, QStringLiteral("answerButton%1").arg(code));
    }
    static QList<QPushButton *> answerButtons(const QWidget *window)
    {
        QList<QPushButton *> buttons;
        while (auto *b = window->findChild<QPushButton *>(QStringLiteral("answerButton%1").arg(buttons.size() + 1)))
            buttons.append(b);
        return buttons;
    }
    static QString panel(const QWidget *window, int index)
    {
        return control<platform::StatusBar>(window, "statusBar")->panelText(index);
    }
    static QString questionBox(const QWidget *window) { return plain(control<QTextEdit>(window, "questionBox")); }
    // The lower box: the key or invitation of the love scale, the result box
    // of "Ты и секс"; the yes-no test has none.
    static QTextEdit *lowerBox(const QWidget *window) { return window->findChild<QTextEdit *>(QStringLiteral("resultBox")); }

    static void answerAll(QWidget *window, const QList<int> &codes)
    {
        for (int code : codes)
            QTest::mouseClick(answerButton(window, code), Qt::LeftButton);
    }

    // Opened from the main window as a person opens it, a few answers in.
    quiz::TestWindow *openAndAnswer(Test test, int answers)
    {
        for (Test each : allTests)
            window(each)->close();
        m_main->show(); // as a new program shows it, after a case that left the program
        quiz::TestWindow *w = window(test);
        QTest::mouseClick(openButtonOf(m_main.get(), test), Qt::LeftButton);
        for (int i = 0; i < answers; ++i)
            QTest::mouseClick(answerButton(w, 1), Qt::LeftButton);
        return w;
    }

    static bool activate(QWidget *w)
    {
        w->activateWindow();
        return QTest::qWaitForWindowActive(w);
    }

    // Question 1 as a fresh run shows it: only its own rows, nothing of a
    // result, no points.
    static void verifyFirstQuestion(Test test, const quiz::TestWindow *w)
    {
        QCOMPARE(w->run().question, 1);
        QCOMPARE(w->run().pick, 1);
        QCOMPARE(w->run().points, 0);
        QVERIFY(!w->run().finished);
        QCOMPARE(questionBox(w), firstQuestionText(test));
        QCOMPARE(textColour(control<QTextEdit>(w, "questionBox")), QColor(Qt::black));
        QCOMPARE(panel(w, 1), questionPanelText(test, 1));
        const QList<QPushButton *> answers = answerButtons(w);
        for (qsizetype i = 0; i < answers.size(); ++i) {
            const int code = int(i + 1);
            const bool offered = test != Test::MultipleChoice || code <= rowsOf(1);
            QVERIFY2(answers[i]->isEnabled() == offered, qPrintable(answers[i]->objectName()));
            if (test == Test::MultipleChoice)
                QCOMPARE(plain(control<QTextEdit>(w, QStringLiteral("optionBox%1").arg(code))).isEmpty(), !offered);
        }
        if (test == Test::LoveScale)
            QCOMPARE(plain(lowerBox(w)), platform::text(lovescale::data::invitation));
        if (test == Test::MultipleChoice)
            QVERIFY(!control<QWidget>(w, "resultPanel")->isVisible());
    }

    static void addTests()
    {
        QTest::addColumn<Test>("test");
        for (Test test : allTests)
            QTest::newRow(nameOf(test)) << test;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_main = startProgram();
        QVERIFY(m_main);
    }

    void reopeningStartsAgain_data()
    {
        QTest::addColumn<Test>("test");
        QTest::addColumn<bool>("fromMenu");
        // Four answers leave the multiple-choice test amid question 3's picks.
        for (Test test : allTests) {
            QTest::addRow("%s, button", nameOf(test)) << test << false;
            QTest::addRow("%s, menu", nameOf(test)) << test << true;
        }
    }

    void reopeningStartsAgain()
    {
        QFETCH(Test, test);
        QFETCH(bool, fromMenu);
        quiz::TestWindow *w = openAndAnswer(test, 4);
        QTest::mouseClick(control(w, "leaveTestButton"), Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QVERIFY(m_main->isVisible());
        if (fromMenu)
            menuItemOf(m_main.get(), test)->trigger();
        else
            QTest::mouseClick(openButtonOf(m_main.get(), test), Qt::LeftButton);
        QVERIFY(w->isVisible());
        QVERIFY(!m_main->isVisible());
        verifyFirstQuestion(test, w);
    }

    // The result of a run answered by the buttons: the total, and the text
    // each window shows for it, from every band of the tests that have bands.
    void resultShowsTheTotal_data()
    {
        QTest::addColumn<Test>("test");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("questionBox");
        QTest::addColumn<QString>("lowerBox"); // null: the window has none
        const QString loveDone = QStringLiteral("Поздравляю, Вы прошли тест \"Любишь или любит?\".");
        const QString choiceDone = QStringLiteral("Поздравляю, Вы прошли тест \"Ты и секс\"");
        QTest::newRow("love scale, every answer in turn")
            << Test::LoveScale << QList<int>{1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2} << 37 << loveDone
            << platform::text(lovescale::data::key);
        QTest::newRow("multiple choice, 28: the first band")
            << Test::MultipleChoice << QList<int>{3, 2, 2, 2, 2, 1, 4, 2, 1, 3, 2, 2, 1, 1, 2, 1, 1, 2, 3, 4, 2, 2} << 28
            << choiceDone << choiceBand(0);
        QTest::newRow("multiple choice, 76: the second band")
            << Test::MultipleChoice << followedBy({1, 1, 1, 2, 3}, 1, 22) << 76 << choiceDone << choiceBand(1);
        QTest::newRow("multiple choice, 89: the third band")
            << Test::MultipleChoice << followedBy({1, 1, 5, 5, 5}, 1, 22) << 89 << choiceDone << choiceBand(2);
        QTest::newRow("yes-no, 3: the first band") << Test::YesNo << QList<int>(23, 2) << 3 << yesNoBand(0) << QString();
        QTest::newRow("yes-no, 14: the second band") << Test::YesNo << keyedFirst(14) << 14 << yesNoBand(1) << QString();
        QTest::newRow("yes-no, 20: the third band") << Test::YesNo << QList<int>(23, 1) << 20 << yesNoBand(2) << QString();
        QTest::newRow("yes-no, 23: the fourth band") << Test::YesNo << keyedFirst(23) << 23 << yesNoBand(3) << QString();
    }

    void resultShowsTheTotal()
    {
        QFETCH(Test, test);
        QFETCH(QList<int>, answers);
        QFETCH(int, total);
        QFETCH(QString, questionBox);
        QFETCH(QString, lowerBox);
        quiz::TestWindow *w = openAndAnswer(test, 0);
        answerAll(w, answers);
        QVERIFY(w->run().finished);
        QCOMPARE(w->run().points, total);
        QCOMPARE(panel(w, 2), QStringLiteral("Очки: %1").arg(total));
        QCOMPARE(TestWindowsTest::questionBox(w), questionBox);
        QCOMPARE(textColour(control<QTextEdit>(w, "questionBox")), QColor(0, 0, 128));
        QCOMPARE(this->lowerBox(w) != nullptr, !lowerBox.isNull());
        if (!lowerBox.isNull())
            QCOMPARE(plain(this->lowerBox(w)), lowerBox);
        if (test == Test::MultipleChoice) {
            // The result panel covers the first rows; the rows below it are empty.
            QVERIFY(control<QWidget>(w, "resultPanel")->isVisible());
            QCOMPARE(textColour(this->lowerBox(w)), QColor(0, 0, 128));
            for (int row = 4; row <= quiz::maxRows; ++row)
                QVERIFY(plain(control<QTextEdit>(w, QStringLiteral("optionBox%1").arg(row))).isEmpty());
        }
        for (QPushButton *b : answerButtons(w))
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        for (const char *name : {"leaveTestButton", "restartButton", "quitButton", "helpButton"})
            QVERIFY2(control<QAbstractButton>(w, name)->isEnabled(), name);
    }

    // No answer is taken at the result, by mouse, key or assistive
    // technology, and Tab reaches no answer.
    void resultTakesNoAnswer_data() { addTests(); }

    void resultTakesNoAnswer()
    {
        QFETCH(Test, test);
        quiz::TestWindow *w = openAndAnswer(test, answersOf(test));
        QVERIFY(activate(w));
        QVERIFY(w->run().finished);
        const quiz::Run result = w->run();
        const QString shown = questionBox(w);
        const QString below = lowerBox(w) ? plain(lowerBox(w)) : QString();
        const QString points = panel(w, 2);
        const QList<QPushButton *> answers = answerButtons(w);
        for (QPushButton *b : answers) {
            QVERIFY(!b->isEnabled());
            QTest::mouseClick(b, Qt::LeftButton);
            b->click();
            QTest::keyClick(b, Qt::Key_Space);
            QTest::keyClick(b, Qt::Key_Return);
            // What a screen reader's "press" does.
            if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(b)) {
                if (QAccessibleActionInterface *action = iface->actionInterface())
                    action->doAction(QAccessibleActionInterface::pressAction());
            }
        }
        for (int i = 0; i < 12; ++i) {
            press(w, Qt::Key_Tab);
            QVERIFY(!answers.contains(QApplication::focusWidget()));
        }
        QVERIFY(w->run() == result);
        QCOMPARE(panel(w, 2), points);
        QCOMPARE(questionBox(w), shown);
        if (lowerBox(w))
            QCOMPARE(plain(lowerBox(w)), below);
    }

    // After the last answer nothing keeps the focus, whatever had it: here
    // «Пройти заново» or «Выход из теста», reached by Tab, while every
    // question is answered by its key. A stray Space or Enter then neither
    // restarts nor leaves the test.
    void nothingKeepsTheFocusAtTheResult_data()
    {
        QTest::addColumn<Test>("test");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QChar>("key"); // an answer every question offers
        for (Test test : allTests) {
            const QChar key = test == Test::LoveScale ? u'1' : test == Test::MultipleChoice ? u'а' : u'д';
            QTest::addRow("%s, «Пройти заново»", nameOf(test)) << test << QStringLiteral("restartButton") << key;
            QTest::addRow("%s, «Выход из теста»", nameOf(test)) << test << QStringLiteral("leaveTestButton") << key;
        }
    }

    void nothingKeepsTheFocusAtTheResult()
    {
        QFETCH(Test, test);
        QFETCH(QString, focused);
        QFETCH(QChar, key);
        quiz::TestWindow *w = openAndAnswer(test, 0);
        QVERIFY(activate(w));
        QWidget *target = control(w, focused);
        answerButton(w, 1)->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 20 && QApplication::focusWidget() != target; ++i)
            press(w, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), target);
        for (int i = 0; i < answersOf(test); ++i) {
            QVERIFY(!w->run().finished);
            type(w, key);
        }
        QVERIFY(w->run().finished);
        QCOMPARE(QApplication::focusWidget(), nullptr);
        QCOMPARE(w->focusWidget(), nullptr);
        const quiz::Run result = w->run();
        const QString shown = questionBox(w);
        const QString points = panel(w, 2);
        for (Qt::Key stray : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
            press(w, stray);
        QVERIFY(w->isVisible());
        QVERIFY(!m_main->isVisible());
        QVERIFY(w->run() == result);
        QCOMPARE(questionBox(w), shown);
        QCOMPARE(panel(w, 2), points);
    }

    void restartMidTest_data()
    {
        QTest::addColumn<Test>("test");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("question"); // on screen when starting again
        QTest::addColumn<int>("pointsShown");
        QTest::addColumn<int>("next");        // the first answer after starting again
        QTest::addColumn<int>("nextPoints");
        QTest::newRow("love scale") << Test::LoveScale << QList<int>{1, 1, 2} << 4 << 8 << 3 << 2;
        QTest::newRow("multiple choice, amid question 3's picks")
            << Test::MultipleChoice << QList<int>{2, 2, 7} << 3 << 4 << 1 << 6;
        QTest::newRow("yes-no") << Test::YesNo << QList<int>(7, 1) << 8 << 4 << 1 << 1;
    }

    // The points panel keeps its text until the next answer rewrites it.
    void restartMidTest()
    {
        QFETCH(Test, test);
        QFETCH(QList<int>, answers);
        QFETCH(int, question);
        QFETCH(int, pointsShown);
        QFETCH(int, next);
        QFETCH(int, nextPoints);
        quiz::TestWindow *w = openAndAnswer(test, 0);
        answerAll(w, answers);
        QCOMPARE(w->run().question, question);
        QCOMPARE(panel(w, 2), QStringLiteral("Очки: %1").arg(pointsShown));
        QTest::mouseClick(control(w, "restartButton"), Qt::LeftButton);
        verifyFirstQuestion(test, w);
        QCOMPARE(panel(w, 2), QStringLiteral("Очки: %1").arg(pointsShown));
        answerAll(w, {next});
        QCOMPARE(panel(w, 2), QStringLiteral("Очки: 0"));
        QCOMPARE(w->run().points, nextPoints);
    }

    void restartAfterResult_data()
    {
        QTest::addColumn<Test>("test");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QList<int>>("again"); // answered after starting again
        QTest::addColumn<int>("againPoints");
        QTest::newRow("love scale") << Test::LoveScale << QList<int>(14, 4) << QList<int>{1} << 4;
        QTest::newRow("multiple choice")
            << Test::MultipleChoice << QList<int>(22, 1)
            << QList<int>{3, 2, 2, 2, 2, 1, 4, 2, 1, 3, 2, 2, 1, 1, 2, 1, 1, 2, 3, 4, 2, 2} << 28;
        QTest::newRow("yes-no") << Test::YesNo << keyedFirst(23) << QList<int>(23, 2) << 3;
    }

    // Black again, the answers back (the result panel gone), and a new run
    // counted from nothing.
    void restartAfterResult()
    {
        QFETCH(Test, test);
        QFETCH(QList<int>, answers);
        QFETCH(QList<int>, again);
        QFETCH(int, againPoints);
        quiz::TestWindow *w = openAndAnswer(test, 0);
        answerAll(w, answers);
        QVERIFY(w->run().finished);
        QTest::mouseClick(control(w, "restartButton"), Qt::LeftButton);
        verifyFirstQuestion(test, w);
        answerAll(w, again);
        QCOMPARE(w->run().points, againPoints);
        QCOMPARE(w->run().finished, again.size() == answersOf(test));
    }

    void titleBarCloseActsAsLeaveTest_data() { addTests(); }

    void titleBarCloseActsAsLeaveTest()
    {
        QFETCH(Test, test);
        quiz::TestWindow *w = openAndAnswer(test, 1);
        QVERIFY(w->close());
        QVERIFY(!w->isVisible());
        QVERIFY(m_main->isVisible());
    }

    void helpOpensItsTopic_data() { addTests(); }

    // By the help button and by F1 alike.
    void helpOpensItsTopic()
    {
        QFETCH(Test, test);
        quiz::TestWindow *w = openAndAnswer(test, 0);
        HelpRecorder help;
        QTest::mouseClick(control<platform::GlyphButton>(w, "helpButton"), Qt::LeftButton);
        QVERIFY(activate(w));
        QTest::keyClick(w, Qt::Key_F1);
        const HelpRecorder::Request request{.show = HelpRecorder::Request::Show::Topic, .topic = helpTopicOf(test)};
        QCOMPARE(help.calls.size(), 2);
        QCOMPARE(help.calls, (QList<HelpRecorder::Request>{request, request}));
        QCOMPARE(w->helpTopic(), helpTopicOf(test));
    }

    void leaveProgramEndsIt_data()
    {
        QTest::addColumn<Test>("test");
        QTest::addColumn<bool>("mainWindowFirst");
        QTest::newRow("love scale") << Test::LoveScale << true;
        QTest::newRow("multiple choice") << Test::MultipleChoice << true;
        QTest::newRow("yes-no") << Test::YesNo << false;
    }

    void leaveProgramEndsIt()
    {
        QFETCH(Test, test);
        QFETCH(bool, mainWindowFirst);
        quiz::TestWindow *w = openAndAnswer(test, 2);
        CloseOrder order;
        w->installEventFilter(&order);
        m_main->installEventFilter(&order);
        QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
        QTimer::singleShot(0, this, [w] { QTest::mouseClick(control(w, "quitButton"), Qt::LeftButton); });
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); }); // guard
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(quitting.count(), 1);
        QVERIFY(!w->isVisible());
        QVERIFY(!m_main->isVisible());
        const QList<QObject *> expected = mainWindowFirst ? QList<QObject *>{m_main.get(), w}
                                                          : QList<QObject *>{w, m_main.get()};
        QCOMPARE(order.closed, expected);
    }
};

QTEST_MAIN(TestWindowsTest)
#include "tst_testwindows.moc"
