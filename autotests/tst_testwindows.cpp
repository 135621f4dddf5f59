// What the three test windows share, one table over the three: opening
// afresh, leaving the test or the whole program, and their help topics.
// The windows' Designer names are the same in all three, so one case
// drives each window as a person would.

#include "helpers.h"

#include "platform/glyphbutton.h"
#include "ui_mainwindow.h"

#include <QtTest>

namespace {

enum class Test { LoveScale, MultipleChoice, YesNo };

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

} // namespace

Q_DECLARE_METATYPE(Test)

class TestWindowsTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindow> m_main;

    quiz::TestWindow *window(Test test) const
    {
        switch (test) {
        case Test::LoveScale:
            return m_main->loveScale();
        case Test::MultipleChoice:
            return m_main->multipleChoice();
        case Test::YesNo:
            break;
        }
        return m_main->yesNo();
    }
    QPushButton *opener(Test test) const
    {
        const Ui::MainWindow &ui = m_main->ui();
        return test == Test::LoveScale ? ui.loveScaleButton
            : test == Test::MultipleChoice ? ui.multipleChoiceButton : ui.yesNoButton;
    }
    QAction *menuItem(Test test) const
    {
        const Ui::MainWindow &ui = m_main->ui();
        return test == Test::LoveScale ? ui.loveScaleAction
            : test == Test::MultipleChoice ? ui.multipleChoiceAction : ui.yesNoAction;
    }
    template<typename Control = QPushButton>
    static Control *control(const QWidget *window, const char *name)
    {
        auto *found = window->findChild<Control *>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    static QString questionPanel(const QWidget *window)
    {
        return control<platform::StatusBar>(window, "statusBar")->panelText(1);
    }

    // Opened from the main window as a person opens it, a few answers in.
    quiz::TestWindow *openAndAnswer(Test test, int answers)
    {
        for (Test each : {Test::LoveScale, Test::MultipleChoice, Test::YesNo})
            window(each)->close();
        m_main->show(); // as a new program shows it, after a case that left the program
        quiz::TestWindow *w = window(test);
        QTest::mouseClick(opener(test), Qt::LeftButton);
        for (int i = 0; i < answers; ++i)
            QTest::mouseClick(control(w, "answerButton1"), Qt::LeftButton);
        return w;
    }

    static QString firstQuestionText(Test test)
    {
        return platform::text(test == Test::LoveScale ? lovescale::data::statements[0]
                                  : test == Test::MultipleChoice ? multiplechoice::data::questions[0].text
                                                                 : yesno::data::questions[0].text);
    }

    static void addTests()
    {
        QTest::addColumn<Test>("test");
        QTest::newRow("love scale") << Test::LoveScale;
        QTest::newRow("multiple choice") << Test::MultipleChoice;
        QTest::newRow("yes-no") << Test::YesNo;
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
        QTest::addColumn<QString>("firstQuestion");
        const QString single = QStringLiteral("Вы отвечаете на вопрос № 1");
        QTest::newRow("love scale, button") << Test::LoveScale << false << single;
        QTest::newRow("love scale, menu") << Test::LoveScale << true << single;
        // Four answers leave the multiple-choice test amid question 3's picks.
        QTest::newRow("multiple choice, button") << Test::MultipleChoice << false << single;
        QTest::newRow("multiple choice, menu") << Test::MultipleChoice << true << single;
        QTest::newRow("yes-no, button") << Test::YesNo << false << QStringLiteral("Вы отвечаете на вопрос №  1");
        QTest::newRow("yes-no, menu") << Test::YesNo << true << QStringLiteral("Вы отвечаете на вопрос №  1");
    }

    void reopeningStartsAgain()
    {
        QFETCH(Test, test);
        QFETCH(bool, fromMenu);
        QFETCH(QString, firstQuestion);
        quiz::TestWindow *w = openAndAnswer(test, 4);
        QTest::mouseClick(control(w, "leaveTestButton"), Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QVERIFY(m_main->isVisible());
        if (fromMenu)
            menuItem(test)->trigger();
        else
            QTest::mouseClick(opener(test), Qt::LeftButton);
        QVERIFY(w->isVisible());
        QVERIFY(!m_main->isVisible());
        QCOMPARE(w->run().question, 1);
        QCOMPARE(w->run().pick, 1);
        QCOMPARE(w->run().points, 0);
        QCOMPARE(plain(control<QTextEdit>(w, "questionBox")), firstQuestionText(test));
        QCOMPARE(questionPanel(w), firstQuestion);
        QVERIFY(control(w, "answerButton1")->isEnabled());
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

    void helpOpensItsTopic_data()
    {
        QTest::addColumn<Test>("test");
        QTest::addColumn<int>("topic");
        QTest::newRow("love scale") << Test::LoveScale << 301;
        QTest::newRow("multiple choice") << Test::MultipleChoice << 302;
        QTest::newRow("yes-no") << Test::YesNo << 303;
    }

    // By the help button and by F1 alike.
    void helpOpensItsTopic()
    {
        QFETCH(Test, test);
        QFETCH(int, topic);
        quiz::TestWindow *w = openAndAnswer(test, 0);
        HelpRecorder help;
        QTest::mouseClick(control<platform::GlyphButton>(w, "helpButton"), Qt::LeftButton);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w, Qt::Key_F1);
        const HelpRecorder::Request request{.show = HelpRecorder::Request::Show::Topic, .topic = topic};
        QCOMPARE(help.calls.size(), 2);
        QCOMPARE(help.calls, (QList<HelpRecorder::Request>{request, request}));
        QCOMPARE(w->helpTopic(), topic);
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
