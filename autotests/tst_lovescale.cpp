// The love scale test, driven as a person would: from the main window,
// through its buttons, to its result and back.

#include "helpers.h"

#include "platform/glyphbutton.h"
#include "quiz/lovescalewindow.h"
#include "quiz/lovescale.h"
#include "ui_mainwindow.h"
#include "ui_lovescalewindow.h"

#include <QtTest>

using lovescale::LoveScaleWindow;

class LoveScaleTest : public QObject, private OpenedFromMain<LoveScaleWindow>
{
    Q_OBJECT

private:

    const Ui::LoveScaleWindow &ui() const { return m_test->ui(); }
    QPushButton *answerButton(int code) const
    {
        return m_test->findChild<QPushButton *>(QStringLiteral("answerButton%1").arg(code));
    }
    void answer(int code) { QTest::mouseClick(answerButton(code), Qt::LeftButton); }
    QString questionPanel() const { return ui().statusBar->panelText(1); }
    QString pointsPanel() const { return ui().statusBar->panelText(2); }
    static QString statement(int n) { return platform::text(lovescale::data::statements[std::size_t(n - 1)]); }
    static QString question(int n) { return QStringLiteral("Вы отвечаете на вопрос № %1").arg(n); }

private Q_SLOTS:
    void initTestCase()
    {
        startProgramOnce();
        QVERIFY(m_test);
    }

    void init()
    {
        // Every case starts as a person would: from the main window.
        QVERIFY(reopen());
    }

    void scoring_data()
    {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("total");
        QTest::newRow("all 'Это совсем не так'") << QList<int>(14, 4) << 14;
        QTest::newRow("all 'Да, это так'") << QList<int>(14, 1) << 56;
        QTest::newRow("all 'Вероятно это так'") << QList<int>(14, 2) << 42;
        QTest::newRow("all 'Вряд ли это так'") << QList<int>(14, 3) << 28;
        QTest::newRow("cycling through the scale") << QList<int>{1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2} << 37;
        QTest::newRow("last answer differs") << (QList<int>(13, 4) << 1) << 17;
    }

    void scoring()
    {
        QFETCH(QList<int>, answers);
        QFETCH(int, total);
        for (int code : answers)
            answer(code);
        QCOMPARE(m_test->run().points, total);
        QCOMPARE(pointsPanel(), QStringLiteral("Очки: %1").arg(total));
    }

    void statusPanelsFollowEachAnswer()
    {
        QCOMPARE(questionPanel(), question(1));
        QCOMPARE(ui().statusBar->panelText(0), QStringLiteral("Всего вопросов: 14"));
        int before = 0;
        const QList<int> answers{2, 1, 4, 3, 2, 2, 1, 1, 4, 4, 3, 3, 2, 1};
        for (int i = 0; i < answers.size(); ++i) {
            answer(answers[i]);
            const int number = i + 1;
            // The points panel lags one answer behind until the result.
            if (number < 14) {
                QCOMPARE(pointsPanel(), QStringLiteral("Очки: %1").arg(before));
                QCOMPARE(questionPanel(), question(number + 1));
                QCOMPARE(plain(ui().questionBox), statement(number + 1));
            }
            before += lovescale::data::points[std::size_t(answers[i] - 1)];
        }
        QCOMPARE(questionPanel(), question(14));
        QCOMPARE(pointsPanel(), QStringLiteral("Очки: %1").arg(before));
    }

    void resultState()
    {
        QCOMPARE(textColour(ui().questionBox), QColor(Qt::black));
        QCOMPARE(plain(ui().resultBox), platform::text(lovescale::data::invitation));
        for (int i = 0; i < 14; ++i)
            answer(1);
        QCOMPARE(plain(ui().questionBox), QStringLiteral("Поздравляю, Вы прошли тест \"Любишь или любит?\"."));
        QCOMPARE(textColour(ui().questionBox), QColor(0, 0, 128));
        const QString key = plain(ui().resultBox);
        for (const char *number : {"56", "14", "28", "29", "42", "43"})
            QVERIFY2(key.contains(QLatin1String(number)), number);
        for (int code = 1; code <= 4; ++code)
            QVERIFY(!answerButton(code)->isEnabled());
        for (QWidget *w : {static_cast<QWidget *>(ui().leaveTestButton), static_cast<QWidget *>(ui().quitButton),
                           static_cast<QWidget *>(ui().restartButton), static_cast<QWidget *>(ui().helpButton)})
            QVERIFY(w->isEnabled());
        // A click on a disabled answer takes nothing.
        answer(1);
        QCOMPARE(m_test->run().points, 56);
        QCOMPARE(pointsPanel(), QStringLiteral("Очки: 56"));
    }

    void restartMidTest()
    {
        answer(1);
        answer(1);
        answer(2);
        QCOMPARE(pointsPanel(), QStringLiteral("Очки: 8"));
        QTest::mouseClick(ui().restartButton, Qt::LeftButton);
        QCOMPARE(plain(ui().questionBox), statement(1));
        QCOMPARE(questionPanel(), question(1));
        QCOMPARE(m_test->run().points, 0);
        QCOMPARE(m_test->run().question, 1);
        // The points panel keeps its text until the next answer rewrites it.
        QCOMPARE(pointsPanel(), QStringLiteral("Очки: 8"));
        answer(3);
        QCOMPARE(pointsPanel(), QStringLiteral("Очки: 0"));
        QCOMPARE(m_test->run().points, 2);
    }

    void restartAfterResult()
    {
        for (int i = 0; i < 14; ++i)
            answer(4);
        QTest::mouseClick(ui().restartButton, Qt::LeftButton);
        QCOMPARE(plain(ui().questionBox), statement(1));
        QCOMPARE(plain(ui().resultBox), platform::text(lovescale::data::invitation));
        QCOMPARE(textColour(ui().questionBox), QColor(Qt::black));
        for (int code = 1; code <= 4; ++code)
            QVERIFY(answerButton(code)->isEnabled());
        answer(1);
        QCOMPARE(m_test->run().points, 4);
    }

    void helpViewerLeavesTheTestAlone()
    {
        answer(1);
        answer(2);
        answer(3);
        // The real viewer this time.
        QTest::mouseClick(ui().helpButton, Qt::LeftButton);
        QWidget *viewer = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == u"HelpViewer" && w->isVisible())
                viewer = w;
        }
        QVERIFY(viewer);
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        viewer->close();
        m_test->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_test));
        QCOMPARE(m_test->run().question, 4);
        QCOMPARE(m_test->run().points, 9);
        QCOMPARE(questionPanel(), question(4));
        QCOMPARE(plain(ui().questionBox), statement(4));
    }

    void keyboardHabits()
    {
        m_test->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_test));
        // Enter presses the focused button, and only that one.
        ui().answerButton3->setFocus();
        QTest::keyClick(ui().answerButton3, Qt::Key_Return);
        QCOMPARE(m_test->run().question, 2);
        QCOMPARE(m_test->run().points, 2);
        ui().answerButton2->setFocus();
        QTest::keyClick(ui().answerButton2, Qt::Key_Space);
        QCOMPARE(m_test->run().points, 2 + 3);
        // Escape does not close a test window.
        QTest::keyClick(m_test, Qt::Key_Escape);
        QVERIFY(m_test->isVisible());
        QCOMPARE(m_test->run().question, 3);
    }
};

QTEST_MAIN(LoveScaleTest)
#include "tst_lovescale.moc"
