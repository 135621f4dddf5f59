// The multiple-choice test: weighted rows, three picks at question 3, and
// the result panel that covers the rows.

#include "helpers.h"
#include "questionnaire.h"

#include "platform/glyphbutton.h"
#include "quiz/multiplechoicewindow.h"
#include "quiz/multiplechoice.h"
#include "ui_mainwindow.h"
#include "ui_multiplechoicewindow.h"

#include <QAccessible>
#include <QtTest>

#include <set>

using multiplechoice::MultipleChoiceWindow;

namespace {

// Every press of a full run: question 3 takes three.
QList<int> slots()
{
    QList<int> out;
    for (int q = 1; q <= 20; ++q) {
        for (int i = 0; i < (q == 3 ? 3 : 1); ++i)
            out.append(q);
    }
    return out;
}

int weight(int question, int row)
{
    return multiplechoice::data::questions[std::size_t(question - 1)].options[std::size_t(row - 1)].weight;
}

// A run of presses whose weights add up to target, or an empty list.
QList<int> answersFor(int target)
{
    const QList<int> s = slots();
    std::vector<std::set<int>> reachable(std::size_t(s.size() + 1));
    reachable.back().insert(0);
    for (qsizetype i = s.size() - 1; i >= 0; --i) {
        for (int rest : reachable[std::size_t(i + 1)]) {
            for (int row = 1; row <= rowsOf[s[i]]; ++row)
                reachable[std::size_t(i)].insert(rest + weight(s[i], row));
        }
    }
    if (!reachable[0].count(target))
        return {};
    QList<int> answers;
    int left = target;
    for (qsizetype i = 0; i < s.size(); ++i) {
        for (int row = 1; row <= rowsOf[s[i]]; ++row) {
            if (reachable[std::size_t(i + 1)].count(left - weight(s[i], row))) {
                answers.append(row);
                left -= weight(s[i], row);
                break;
            }
        }
    }
    return answers;
}

} // namespace

class MultipleChoiceTest : public QObject, private OpenedFromMain<MultipleChoiceWindow>
{
    Q_OBJECT

private:

    const Ui::MultipleChoiceWindow &ui() const { return m_test->ui(); }
    void answer(int row) { QTest::mouseClick(m_test->answerButton(row), Qt::LeftButton); }
    void answerAll(const QList<int> &rows)
    {
        for (int row : rows)
            answer(row);
    }
    QString questionPanel() const { return ui().statusBar->panelText(1); }
    QString pointsPanel() const { return ui().statusBar->panelText(2); }
    static QString question(int n) { return QStringLiteral("Вы отвечаете на вопрос № %1").arg(n); }
    static QString questionText(int n) { return platform::text(multiplechoice::data::questions[std::size_t(n - 1)].text); }
    static QString bandText(int band) { return platform::text(multiplechoice::data::bands[std::size_t(band)].text); }

    void verifyRows(int rows)
    {
        for (int row = 1; row <= 10; ++row) {
            const bool used = row <= rows;
            QCOMPARE(plain(m_test->optionBox(row)).isEmpty(), !used);
            QCOMPARE(m_test->answerButton(row)->isEnabled(), used);
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        startProgramOnce();
        QVERIFY(m_test);
        QVERIFY(plain(ui().resultBox).isEmpty());
    }

    void init()
    {
        QVERIFY(reopen());
    }

    // First on purpose: the result box is still empty from start-up, and
    // the highest total must fill it too.
    void firstFinishShowsItsBand()
    {
        const QList<int> answers = answersFor(119);
        QCOMPARE(answers.size(), 22);
        answerAll(answers);
        QCOMPARE(m_test->run().points, 119);
        QCOMPARE(plain(ui().resultBox), bandText(2));
    }

    void scoring_data()
    {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("total");
        const QList<int> allA(22, 1);
        QList<int> threeDifferent = allA;
        threeDifferent[2] = 1;
        threeDifferent[3] = 2;
        threeDifferent[4] = 3;
        QList<int> flirtThrice = allA;
        flirtThrice[2] = flirtThrice[3] = flirtThrice[4] = 5;
        QTest::newRow("always А") << allA << 86;
        QTest::newRow("three different picks: А, Б, В") << threeDifferent << 76;
        QTest::newRow("'флиртовать' three times") << flirtThrice << 89;
        QTest::newRow("lowest of every question")
            << QList<int>{3, 2, 2, 2, 2, 1, 4, 2, 1, 3, 2, 2, 1, 1, 2, 1, 1, 2, 3, 4, 2, 2} << 28;
        QTest::newRow("row В at question 1 adds nothing") << (QList<int>{3} << QList<int>(21, 1)) << 80;
    }

    void scoring()
    {
        QFETCH(QList<int>, answers);
        QFETCH(int, total);
        answerAll(answers);
        QCOMPARE(m_test->run().points, total);
        QCOMPARE(pointsPanel(), QStringLiteral("Очки: %1").arg(total));
        QVERIFY(ui().resultPanel->isVisible());
    }

    void rowsOfEveryQuestion_data()
    {
        QTest::addColumn<int>("number");
        for (int q = 1; q <= 20; ++q)
            QTest::addRow("question %d", q) << q;
    }

    void rowsOfEveryQuestion()
    {
        QFETCH(int, number);
        // Reach the question through the widest rows first, so that leftovers
        // of a longer question would show.
        const QList<int> s = slots();
        for (qsizetype i = 0; i < s.size() && s[i] < number; ++i)
            answer(rowsOf[s[i]]);
        QCOMPARE(m_test->run().question, number);
        QCOMPARE(m_test->run().pick, 1);
        QCOMPARE(plain(ui().questionBox), questionText(number));
        verifyRows(rowsOf[number]);
        QCOMPARE(questionPanel(), question(number));
    }

    void threePicksOnAnUnchangedScreen()
    {
        answerAll({1, 1});
        QCOMPARE(questionPanel(), question(3));
        QStringList before;
        for (int row = 1; row <= 10; ++row)
            before << plain(m_test->optionBox(row));
        for (int pick = 1; pick <= 2; ++pick) {
            answer(5);
            QCOMPARE(questionPanel(), question(3));
            QCOMPARE(plain(ui().questionBox), questionText(3));
            for (int row = 1; row <= 10; ++row) {
                QCOMPARE(plain(m_test->optionBox(row)), before[row - 1]);
                QVERIFY(m_test->answerButton(row)->isEnabled());
            }
        }
        QCOMPARE(pointsPanel(), QStringLiteral("Очки: %1").arg(6 + 5 + 7));
        answer(5);
        QCOMPARE(questionPanel(), question(4));
        QCOMPARE(plain(ui().questionBox), questionText(4));
        verifyRows(3);
        QCOMPARE(m_test->run().points, 6 + 5 + 21);
        answer(1);
        QCOMPARE(questionPanel(), question(5));
    }

    void questionPanelStaysAtTheLastQuestion()
    {
        answerAll(QList<int>(21, 1));
        QCOMPARE(questionPanel(), question(20));
        answer(1);
        QCOMPARE(questionPanel(), question(20));
        QCOMPARE(m_test->run().counter, 21);
    }

    void bands_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("band");
        for (auto [total, band] : {std::pair{28, 0}, {50, 0}, {51, 1}, {76, 1}, {77, 2}, {102, 2}, {103, 2}, {119, 2}})
            QTest::addRow("%d", total) << total << band;
    }

    void bands()
    {
        QFETCH(int, total);
        QFETCH(int, band);
        const QList<int> answers = answersFor(total);
        QVERIFY2(!answers.isEmpty(), "total not reachable");
        answerAll(answers);
        QCOMPARE(m_test->run().points, total);
        QCOMPARE(plain(ui().resultBox), bandText(band));
    }

    void resultState()
    {
        answerAll(answersFor(60));
        QVERIFY(ui().resultPanel->isVisible());
        QCOMPARE(plain(ui().questionBox), QStringLiteral("Поздравляю, Вы прошли тест \"Ты и секс\""));
        QCOMPARE(textColour(ui().questionBox), QColor(0, 0, 128));
        QCOMPARE(textColour(ui().resultBox), QColor(0, 0, 128));
        for (int row = 4; row <= 10; ++row)
            QVERIFY(plain(m_test->optionBox(row)).isEmpty());
        for (QWidget *w : {static_cast<QWidget *>(ui().leaveTestButton), static_cast<QWidget *>(ui().quitButton),
                           static_cast<QWidget *>(ui().restartButton), static_cast<QWidget *>(ui().helpButton)})
            QVERIFY(w->isEnabled());
    }

    void resultTakesNoAnswer()
    {
        m_test->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_test));
        answerAll(answersFor(70));
        const QString result = plain(ui().resultBox);
        for (int row = 1; row <= 10; ++row) {
            QPushButton *b = m_test->answerButton(row);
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
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : m_test, Qt::Key_Tab);
            QVERIFY(!qobject_cast<QPushButton *>(QApplication::focusWidget())
                    || !ui().resultPanel->geometry().contains(QApplication::focusWidget()->geometry().center()));
        }
        QCOMPARE(m_test->run().points, 70);
        QCOMPARE(pointsPanel(), QStringLiteral("Очки: 70"));
        QCOMPARE(plain(ui().resultBox), result);
        QTest::mouseClick(ui().restartButton, Qt::LeftButton);
        QVERIFY(!ui().resultPanel->isVisible());
        verifyRows(3);
    }

    void restartDuringQuestion3()
    {
        answerAll({2, 2, 7});
        QCOMPARE(m_test->run().question, 3);
        QCOMPARE(m_test->run().pick, 2);
        QTest::mouseClick(ui().restartButton, Qt::LeftButton);
        QCOMPARE(m_test->run().question, 1);
        QCOMPARE(m_test->run().pick, 1);
        QCOMPARE(plain(ui().questionBox), questionText(1));
        verifyRows(3);
        QCOMPARE(questionPanel(), question(1));
        QCOMPARE(m_test->run().points, 0);
        QCOMPARE(textColour(ui().questionBox), QColor(Qt::black));
    }

    void restartAfterResult()
    {
        answerAll(answersFor(40));
        QTest::mouseClick(ui().restartButton, Qt::LeftButton);
        QVERIFY(!ui().resultPanel->isVisible());
        QCOMPARE(plain(ui().questionBox), questionText(1));
        QCOMPARE(textColour(ui().questionBox), QColor(Qt::black));
        verifyRows(3);
        answerAll(answersFor(40));
        QCOMPARE(m_test->run().points, 40);
    }

};

QTEST_MAIN(MultipleChoiceTest)
#include "tst_multiplechoice.moc"
