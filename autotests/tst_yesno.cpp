// The yes-no test: one point per keyed answer, four bands, and a question
// panel with two blanks after "№".

#include "helpers.h"

#include "platform/glyphbutton.h"
#include "quiz/yesnowindow.h"
#include "quiz/yesno.h"
#include "ui_mainwindow.h"
#include "ui_yesnowindow.h"

#include <QtTest>

using yesno::YesNoWindow;

namespace {
constexpr int yes = 1;
constexpr int no = 2;

// The keyed answer of every question: "Нет" on 2, 3 and 21, "Да" elsewhere.
QList<int> keyed()
{
    QList<int> answers(23, yes);
    answers[1] = answers[2] = answers[20] = no;
    return answers;
}

// Keyed answers on the first `total` questions, the other answer on the rest.
QList<int> scoring(int total)
{
    QList<int> answers = keyed();
    for (int i = total; i < 23; ++i)
        answers[i] = answers[i] == yes ? no : yes;
    return answers;
}
} // namespace

class YesNoTest : public QObject, private OpenedFromMain<YesNoWindow>
{
    Q_OBJECT

private:

    const Ui::YesNoWindow &ui() const { return m_test->ui(); }
    void answerAll(const QList<int> &answers)
    {
        for (int a : answers)
            QTest::mouseClick(a == yes ? ui().answerButton1 : ui().answerButton2, Qt::LeftButton);
    }
    QString questionPanel() const { return ui().statusBar->panelText(1); }
    QString pointsPanel() const { return ui().statusBar->panelText(2); }
    static QString question(int n) { return QStringLiteral("Вы отвечаете на вопрос №  %1").arg(n); }
    static QString questionText(int n) { return platform::text(yesno::data::questions[std::size_t(n - 1)].text); }
    static QString bandText(int band) { return platform::text(yesno::data::bands[std::size_t(band)].text); }

private Q_SLOTS:
    void initTestCase()
    {
        startProgramOnce();
        QVERIFY(m_test);
        QCOMPARE(questionPanel(), question(1)); // written by the reset at creation
    }

    void init()
    {
        QVERIFY(reopen());
    }

    void totals_data()
    {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("band");
        QTest::newRow("'Да' to everything") << QList<int>(23, yes) << 20 << 2;
        QTest::newRow("'Нет' to everything") << QList<int>(23, no) << 3 << 0;
        QTest::newRow("every keyed answer") << keyed() << 23 << 3;
        for (auto [total, band] : {std::pair{0, 0}, {4, 0}, {5, 1}, {14, 1}, {15, 2}, {22, 2}})
            QTest::addRow("total %d", total) << scoring(total) << total << band;
    }

    void totals()
    {
        QFETCH(QList<int>, answers);
        QFETCH(int, total);
        QFETCH(int, band);
        answerAll(answers);
        QCOMPARE(m_test->run().points, total);
        QCOMPARE(pointsPanel(), QStringLiteral("Очки: %1").arg(total));
        QCOMPARE(plain(ui().questionBox), bandText(band));
    }

    void statusPanels()
    {
        QCOMPARE(ui().statusBar->panelText(0), QStringLiteral("Всего вопросов: 23"));
        QCOMPARE(questionPanel(), question(1));
        answerAll({yes});
        QCOMPARE(questionPanel(), question(2));
        QCOMPARE(pointsPanel(), QStringLiteral("Очки: 0"));
        QCOMPARE(plain(ui().questionBox), questionText(2));
        answerAll({no}); // keyed on question 2
        QCOMPARE(pointsPanel(), QStringLiteral("Очки: 1"));
        answerAll(QList<int>(20, yes));
        QCOMPARE(questionPanel(), question(23));
        QCOMPARE(plain(ui().questionBox), questionText(23));
        answerAll({yes});
        QCOMPARE(questionPanel(), question(23));
    }

    void resultState()
    {
        answerAll(keyed());
        QCOMPARE(textColour(ui().questionBox), QColor(0, 0, 128));
        QVERIFY(!ui().answerButton1->isEnabled());
        QVERIFY(!ui().answerButton2->isEnabled());
        QTest::mouseClick(ui().answerButton1, Qt::LeftButton);
        QCOMPARE(m_test->run().points, 23);
        for (QWidget *w : {static_cast<QWidget *>(ui().leaveTestButton), static_cast<QWidget *>(ui().quitButton),
                           static_cast<QWidget *>(ui().restartButton), static_cast<QWidget *>(ui().helpButton)})
            QVERIFY(w->isEnabled());
    }

    void restart()
    {
        answerAll(QList<int>(7, yes));
        QTest::mouseClick(ui().restartButton, Qt::LeftButton);
        QCOMPARE(plain(ui().questionBox), questionText(1));
        QCOMPARE(questionPanel(), question(1));
        QCOMPARE(m_test->run().points, 0);
        answerAll(keyed());
        QTest::mouseClick(ui().restartButton, Qt::LeftButton);
        QVERIFY(ui().answerButton1->isEnabled());
        QVERIFY(ui().answerButton2->isEnabled());
        QCOMPARE(textColour(ui().questionBox), QColor(Qt::black));
        QCOMPARE(plain(ui().questionBox), questionText(1));
        QCOMPARE(m_test->run().points, 0);
    }

};

QTEST_MAIN(YesNoTest)
#include "tst_yesno.moc"
