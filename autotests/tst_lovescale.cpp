// The love scale test, driven as a person would from the main window: its
// panels answer by answer, help beside it and its keys. What the three test
// windows share (result, starting again) is tst_testwindows' table.

#include "helpers.h"

#include "platform/widgets/glyphbutton.h"
#include "testwindows/lovescalewindow.h"
#include "core/lovescale.h"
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
