// The yes-no test's status bar: a question panel with two blanks after "№",
// and the points one answer behind. Its totals and bands are tst_scoring's;
// its result and starting again, tst_testwindows' table.

#include "helpers.h"

#include "testwindows/yesnowindow.h"
#include "core/yesno.h"
#include "ui_mainwindow.h"
#include "ui_yesnowindow.h"

#include <QtTest>

using yesno::YesNoWindow;

namespace {
constexpr int yes = 1;
constexpr int no = 2;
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
};

QTEST_MAIN(YesNoTest)
#include "tst_yesno.moc"
