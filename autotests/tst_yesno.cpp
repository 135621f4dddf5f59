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
            QTest::mouseClick(a == yes ? ui().Button1 : ui().Button2, Qt::LeftButton);
    }
    QString questionPanel() const { return ui().StatusBar1->panelText(1); }
    QString pointsPanel() const { return ui().StatusBar1->panelText(2); }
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
        QCOMPARE(yesno::Points, total);
        QCOMPARE(pointsPanel(), QStringLiteral("Очки: %1").arg(total));
        QCOMPARE(plain(ui().Memo1), bandText(band));
    }

    void statusPanels()
    {
        QCOMPARE(ui().StatusBar1->panelText(0), QStringLiteral("Всего вопросов: 23"));
        QCOMPARE(questionPanel(), question(1));
        answerAll({yes});
        QCOMPARE(questionPanel(), question(2));
        QCOMPARE(pointsPanel(), QStringLiteral("Очки: 0"));
        QCOMPARE(plain(ui().Memo1), questionText(2));
        answerAll({no}); // keyed on question 2
        QCOMPARE(pointsPanel(), QStringLiteral("Очки: 1"));
        answerAll(QList<int>(20, yes));
        QCOMPARE(questionPanel(), question(23));
        QCOMPARE(plain(ui().Memo1), questionText(23));
        answerAll({yes});
        QCOMPARE(questionPanel(), question(23));
    }

    void resultState()
    {
        answerAll(keyed());
        QCOMPARE(textColour(ui().Memo1), QColor(0, 0, 128));
        QVERIFY(!ui().Button1->isEnabled());
        QVERIFY(!ui().Button2->isEnabled());
        QTest::mouseClick(ui().Button1, Qt::LeftButton);
        QCOMPARE(yesno::Points, 23);
        for (QWidget *w : {static_cast<QWidget *>(ui().Button3), static_cast<QWidget *>(ui().Button4),
                           static_cast<QWidget *>(ui().Button5), static_cast<QWidget *>(ui().RxSpeedButton1)})
            QVERIFY(w->isEnabled());
    }

    void restart()
    {
        answerAll(QList<int>(7, yes));
        QTest::mouseClick(ui().Button5, Qt::LeftButton);
        QCOMPARE(plain(ui().Memo1), questionText(1));
        QCOMPARE(questionPanel(), question(1));
        QCOMPARE(yesno::Points, 0);
        answerAll(keyed());
        QTest::mouseClick(ui().Button5, Qt::LeftButton);
        QVERIFY(ui().Button1->isEnabled());
        QVERIFY(ui().Button2->isEnabled());
        QCOMPARE(textColour(ui().Memo1), QColor(Qt::black));
        QCOMPARE(plain(ui().Memo1), questionText(1));
        QCOMPARE(yesno::Points, 0);
    }

    void reopeningStartsAgain()
    {
        answerAll({yes, yes, yes});
        QTest::mouseClick(ui().Button3, Qt::LeftButton); // "Выход из теста"
        QVERIFY(m_main->isVisible());
        QVERIFY(!m_test->isVisible());
        QTest::mouseClick(m_main->ui().yesNoButton, Qt::LeftButton);
        QCOMPARE(yesno::Step, 1);
        QCOMPARE(yesno::Points, 0);
        QCOMPARE(questionPanel(), question(1));
    }

    void titleBarCloseBringsBackTheMainWindow()
    {
        QVERIFY(m_test->close());
        QVERIFY(m_main->isVisible());
    }

    void helpOpensTopic303()
    {
        HelpRecorder help;
        QTest::mouseClick(ui().RxSpeedButton1, Qt::LeftButton);
        const QList<QPair<int, int>> expected{{1, 303}};
        QCOMPARE(help.calls, expected);
    }

    void leaveProgramEndsIt()
    {
        QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
        QTimer::singleShot(0, this, [this] { QTest::mouseClick(ui().Button4, Qt::LeftButton); });
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(quitting.count(), 1);
        QVERIFY(!m_test->isVisible());
        QVERIFY(!m_main->isVisible());
    }
};

QTEST_MAIN(YesNoTest)
#include "tst_yesno.moc"
