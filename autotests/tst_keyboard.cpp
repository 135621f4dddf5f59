// Everything a mouse user can do, from the keyboard and for a screen
// reader: answer keys, Tab order, names and descriptions.

#include "helpers.h"

#include "platform/widgets/announcer.h"
#include "platform/widgets/glyphbutton.h"
#include "platform/widgets/linklabel.h"
#include "testwindows/multiplechoicewindow.h"
#include "testwindows/lovescalewindow.h"
#include "testwindows/yesnowindow.h"
#include "shell/aboutwindow.h"
#include "ui_aboutwindow.h"
#include "ui_mainwindow.h"
#include "ui_multiplechoicewindow.h"
#include "ui_lovescalewindow.h"
#include "ui_yesnowindow.h"

#include <QAccessible>
#include <QtTest>

#include <algorithm>

namespace {

// Presses keys as typed text, the way a keyboard delivers them, to the
// focused control.
void type(QWidget *target, const QString &keys)
{
    for (QChar c : keys) {
        QWidget *w = QApplication::focusWidget() ? QApplication::focusWidget() : target;
        const int key = c.isDigit() ? Qt::Key_0 + c.digitValue() : (c.toLatin1() ? int(c.toUpper().toLatin1()) : int(Qt::Key_unknown));
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
        QCoreApplication::sendEvent(w, &release);
    }
}

QStringList names(const char16_t *spaced)
{
    return QString::fromUtf16(spaced).split(u' ');
}

QString accessibleName(QWidget *w)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// Object names in the order Tab visits them, starting from the first stop.
QStringList tabOrder(QWidget *window, QWidget *first)
{
    first->setFocus(Qt::TabFocusReason);
    QStringList names;
    for (int i = 0; i < 40; ++i) {
        QWidget *focused = QApplication::focusWidget();
        if (!focused || (i > 0 && focused == first))
            break;
        names << focused->objectName();
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    Q_UNUSED(window);
    return names;
}

} // namespace

class KeyboardTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindow> m_main;
    lovescale::LoveScaleWindow *m_love = nullptr;
    multiplechoice::MultipleChoiceWindow *m_choice = nullptr;
    yesno::YesNoWindow *m_yesNo = nullptr;
    AboutWindow *m_about = nullptr;

    quiz::TestWindow *open(Test test)
    {
        quiz::TestWindow *w = testWindowOf(m_main.get(), test);
        open(w, testOpenerOf(test));
        return w;
    }

    void open(platform::Window *test, void (MainWindow::*opener)())
    {
        for (platform::Window *f : {static_cast<platform::Window *>(m_love), static_cast<platform::Window *>(m_choice),
                                  static_cast<platform::Window *>(m_yesNo), static_cast<platform::Window *>(m_about)})
            f->close();
        m_main->show();
        (m_main.get()->*opener)();
        // Let the hidden main window give up activation first.
        QCoreApplication::processEvents();
        test->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(test));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_main = startProgram();
        m_love = windowOf<lovescale::LoveScaleWindow>(m_main.get());
        m_choice = windowOf<multiplechoice::MultipleChoiceWindow>(m_main.get());
        m_yesNo = windowOf<yesno::YesNoWindow>(m_main.get());
        m_about = windowOf<AboutWindow>(m_main.get());
    }

    // Each test from question 1 to its result by its answer keys alone;
    // keys a click could not answer are not taken, during the test and at
    // the result.
    void answersByKeys_data()
    {
        QTest::addColumn<Test>("test");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("afterResult");
        QTest::newRow("love scale by digits") << Test::LoveScale << "12341234123412" << 37 << "1234";
        // Q1 В (0), Q2 Б (1), Q3 Д Д д (21), Q4 2 (Б, 5), Q5 Г (1), Q6 б (2),
        // then А by "а" or "1" and Д at 11, Е at 18; question 20 has six
        // rows, so К ("0", "к") is not taken; Е ends it.
        QTest::newRow("multiple choice by letters and digits")
            << Test::MultipleChoice << "ВБДДд2Гб1а1аД1а1а1аЕ10ке" << 75 << "абв123ИК0";
        // The keyed answers: Нет on 2, 3 and 21.
        QTest::newRow("yes-no by letters") << Test::YesNo << "ДННд1111111111111111н11" << 23 << "дн12";
    }

    void answersByKeys()
    {
        QFETCH(Test, test);
        QFETCH(QString, keys);
        QFETCH(int, total);
        QFETCH(QString, afterResult);
        quiz::TestWindow *w = open(test);
        type(w, keys);
        QCOMPARE(w->run().points, total);
        const auto *bar = w->findChild<platform::StatusBar *>(QStringLiteral("statusBar"));
        QCOMPARE(bar->panelText(2), QStringLiteral("Очки: %1").arg(total));
        // No answer button acts any more; only leaving and restarting do.
        const QStringList stillActing{QStringLiteral("Выход из теста"), QStringLiteral("Пройти заново"),
                                      QStringLiteral("Выход из программы")};
        const auto buttons = w->findChildren<QPushButton *>();
        QVERIFY(std::none_of(buttons.begin(), buttons.end(), [&](const QPushButton *b) {
            return b->isEnabled() && !stillActing.contains(b->text());
        }));
        type(w, afterResult);
        QCOMPARE(w->run().points, total);
        QCOMPARE(bar->panelText(2), QStringLiteral("Очки: %1").arg(total));
    }

    void loveScaleByTabAndSpace()
    {
        open(m_love, &MainWindow::openLoveScale);
        // Tab from the first answer to the third, then Space presses it.
        m_love->ui().answerButton1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_love->ui().answerButton3);
        for (int i = 0; i < 14; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(m_love->run().points, 28);
        // The answers are disabled now and nothing keeps the focus, so a
        // stray Space or Enter leaves nothing and restarts nothing; Tab
        // goes on from the top.
        QCOMPARE(QApplication::focusWidget(), nullptr);
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
            QTest::keyClick(m_love, key);
        QVERIFY(m_love->isVisible());
        QCOMPARE(m_love->run().points, 28);
        QTest::keyClick(m_love, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() && QApplication::focusWidget()->isEnabled());
    }

    // A focused answer that the next question disables hands the focus to
    // the nearest answer above it that still acts; at the result nothing
    // keeps the focus.
    void focusStaysOnAnAnswer_data()
    {
        QTest::addColumn<Test>("test");
        QTest::addColumn<QString>("before"); // typed before the focused row is pressed (question 3 takes three)
        QTest::addColumn<QString>("pressed"); // the row pressed with Space
        QTest::addColumn<int>("presses");
        QTest::addColumn<QString>("focused");
        QTest::newRow("choice: Г at question 3, question 4 has three rows")
            << Test::MultipleChoice << "аа" << "answerButton4" << 3 << "answerButton3";
        QTest::newRow("choice: Д at question 11, question 12 has three rows")
            << Test::MultipleChoice << QString(12, u'а') << "answerButton5" << 1 << "answerButton3";
        QTest::newRow("choice: Е at question 20, the result")
            << Test::MultipleChoice << QString(21, u'а') << "answerButton6" << 1 << "";
        QTest::newRow("choice: Б at question 19, question 20 has the row")
            << Test::MultipleChoice << QString(20, u'а') << "answerButton2" << 1 << "answerButton2";
        QTest::newRow("yes-no: Нет at question 23, the result")
            << Test::YesNo << "1111111111111111111111" << "answerButton2" << 1 << "";
    }

    void focusStaysOnAnAnswer()
    {
        QFETCH(Test, test);
        QFETCH(QString, before);
        QFETCH(QString, pressed);
        QFETCH(int, presses);
        QFETCH(QString, focused);
        quiz::TestWindow *w = open(test);
        type(w, before);
        auto *button = w->findChild<QPushButton *>(pressed);
        QVERIFY(button && button->isEnabled());
        button->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < presses; ++i)
            QTest::keyClick(button, Qt::Key_Space);
        QWidget *now = QApplication::focusWidget();
        QCOMPARE(now ? now->objectName() : QString(), focused);
        QVERIFY(w->isVisible());
    }

    void unavailableRowsTakeNoKey()
    {
        open(m_choice, &MainWindow::openMultipleChoice);
        const quiz::Run fresh = m_choice->run();
        QCOMPARE(fresh.question, 1);
        type(m_choice, QStringLiteral("гдеK4560к"));
        QVERIFY(m_choice->run() == fresh);
        type(m_choice, QStringLiteral("a")); // a Latin letter is no answer
        QVERIFY(m_choice->run() == fresh);
    }

    void tabFollowsTheLayout_data()
    {
        QTest::addColumn<Test>("test");
        QTest::addColumn<QString>("typed"); // before Tab goes round
        QTest::addColumn<QStringList>("order");
        QTest::newRow("love scale")
            << Test::LoveScale << QString()
            << names(u"answerButton1 answerButton2 answerButton3 answerButton4 leaveTestButton restartButton quitButton helpButton");
        QTest::newRow("multiple choice, question 3")
            << Test::MultipleChoice << QStringLiteral("аа")
            << names(u"answerButton1 answerButton2 answerButton3 answerButton4 answerButton5 answerButton6 answerButton7 "
                     u"answerButton8 answerButton9 answerButton10 leaveTestButton restartButton quitButton helpButton");
        QTest::newRow("yes-no") << Test::YesNo << QString()
                                << names(u"answerButton1 answerButton2 leaveTestButton restartButton quitButton helpButton");
    }

    void tabFollowsTheLayout()
    {
        QFETCH(Test, test);
        QFETCH(QString, typed);
        QFETCH(QStringList, order);
        quiz::TestWindow *w = open(test);
        type(w, typed);
        QCOMPARE(tabOrder(w, w->findChild<QPushButton *>(QStringLiteral("answerButton1"))), order);
    }

    void tabFollowsTheLayoutOfMainAndAbout()
    {
        open(m_love, &MainWindow::openLoveScale);
        m_love->close();
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
        QCOMPARE(tabOrder(m_main.get(), m_main->ui().homePageLink),
                 names(u"homePageLink testsLink palmistryLink otherTopicsLink loveScaleButton multipleChoiceButton yesNoButton quitButton"));
        open(m_about, &MainWindow::showAbout);
        QCOMPARE(tabOrder(m_about, m_about->ui().productLink),
                 names(u"productLink emailLink siteLink downloadLink downloadLinkEnd okButton"));
    }

    void linksOpenFromTheKeyboard()
    {
        open(m_about, &MainWindow::showAbout);
        UrlRecorder opened;
        m_about->ui().downloadLinkEnd->setFocus(Qt::TabFocusReason);
        QTest::keyClick(m_about->ui().downloadLinkEnd, Qt::Key_Return);
        m_about->ui().emailLink->setFocus(Qt::TabFocusReason);
        QTest::keyClick(m_about->ui().emailLink, Qt::Key_Space);
        // A screen reader's "press".
        QAccessibleInterface *link = QAccessible::queryAccessibleInterface(m_about->ui().productLink);
        link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(opened.urls.size(), 3);
        QCOMPARE(opened.urls[0], QUrl(m_about->ui().downloadLinkEnd->address()));
        QVERIFY(opened.urls[1].toString().startsWith(u"mailto:"));
        QCOMPARE(opened.urls[2], QUrl(m_about->ui().productLink->address()));
        QVERIFY(m_about->isVisible());
    }

    void helpButtonByKeyboard()
    {
        open(m_yesNo, &MainWindow::openYesNo);
        HelpRecorder help;
        m_yesNo->ui().helpButton->setFocus(Qt::TabFocusReason);
        QTest::keyClick(m_yesNo->ui().helpButton, Qt::Key_Return);
        QTest::keyClick(m_yesNo->ui().helpButton, Qt::Key_Space);
        const HelpRecorder::Request topic{.show = HelpRecorder::Request::Show::Topic, .topic = helptopics::yesNo};
        const QList<HelpRecorder::Request> expected{topic, topic};
        QCOMPARE(help.calls, expected);
    }

    void everyButtonAndLinkHasAName()
    {
        QList<QWidget *> windows{m_main.get(), m_love, m_choice, m_yesNo, m_about};
        for (QWidget *window : windows) {
            const auto buttons = window->findChildren<QAbstractButton *>();
            for (QAbstractButton *b : buttons) {
                if (!b->isVisibleTo(window))
                    continue; // e.g. the menu bar's overflow button
                QVERIFY2(!accessibleName(b).isEmpty(), qPrintable(window->objectName() + u'/' + b->objectName()));
            }
            const auto links = window->findChildren<platform::LinkLabel *>();
            for (platform::LinkLabel *l : links) {
                QVERIFY2(!accessibleName(l).isEmpty(), qPrintable(l->objectName()));
                QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(l);
                QCOMPARE(iface->role(), QAccessible::Link);
                QCOMPARE(iface->text(QAccessible::Description), l->address());
            }
        }
        QCOMPARE(accessibleName(m_love->ui().helpButton), QStringLiteral("Справка"));
    }

    void optionButtonsDescribeTheirOptions()
    {
        open(m_choice, &MainWindow::openMultipleChoice);
        auto *iface = QAccessible::queryAccessibleInterface(m_choice->ui().answerButton2);
        QCOMPARE(iface->text(QAccessible::Description), plain(m_choice->ui().optionBox2));
        QVERIFY(QAccessible::queryAccessibleInterface(m_choice->ui().answerButton4)->text(QAccessible::Description).isEmpty());
    }

    // What a screen reader is told: the new question, with its options, as
    // the window opens and after every answer; the result at the end; and
    // no control keeps an old question in its description.
    void screenReaderHearsQuestionsAndResult()
    {
        open(m_love, &MainWindow::openLoveScale);
        const auto said = [](QWidget *window) { return platform::Announcer::of(window)->lastSaid(); };
        QTextEdit *box = m_love->ui().questionBox;
        QCOMPARE(box->accessibleName(), QStringLiteral("Вопрос 1 из 14"));
        QTRY_COMPARE(said(m_love), QStringLiteral("Вопрос 1 из 14. ") + plain(box));
        m_love->ui().answerButton2->setFocus(Qt::TabFocusReason);
        type(m_love, QStringLiteral("2"));
        QCOMPARE(box->accessibleName(), QStringLiteral("Вопрос 2 из 14"));
        QCOMPARE(said(m_love), QStringLiteral("Вопрос 2 из 14. ") + plain(box));
        QVERIFY(m_love->ui().answerButton2->accessibleDescription().isEmpty());
        type(m_love, QStringLiteral("2222222222222"));
        QCOMPARE(box->accessibleName(), QStringLiteral("Результат теста"));
        QVERIFY(box->accessibleDescription().isEmpty()); // said once, by the announcement
        QVERIFY(said(m_love).startsWith(plain(box) + QStringLiteral(" Очки: 42. ")));
        QVERIFY(said(m_love).endsWith(plain(m_love->ui().resultBox).simplified()));

        open(m_choice, &MainWindow::openMultipleChoice);
        type(m_choice, QStringLiteral("а"));
        // Question 2 with its three options, and no row it does not use.
        QVERIFY(said(m_choice).startsWith(QStringLiteral("Вопрос 2 из 20. ") + plain(m_choice->ui().questionBox)
                                          + QStringLiteral(" А) ") + plain(m_choice->ui().optionBox1)
                                          + QStringLiteral("; Б) ") + plain(m_choice->ui().optionBox2)
                                          + QStringLiteral("; В) ") + plain(m_choice->ui().optionBox3)));
        QVERIFY(!said(m_choice).contains(QStringLiteral("Г)")));
        type(m_choice, QStringLiteral("аа"));
        QCOMPARE(m_choice->ui().questionBox->accessibleName(), QStringLiteral("Вопрос 3 из 20"));
        QCOMPARE(said(m_choice), QStringLiteral("Вопрос 3 из 20, выбор 2 из 3."));
        type(m_choice, QStringLiteral("а"));
        QCOMPARE(said(m_choice), QStringLiteral("Вопрос 3 из 20, выбор 3 из 3."));
        // A spoken text is one line: Orca stops reading at a line break.
        type(m_choice, QString(18, u'а'));
        QVERIFY(m_choice->ui().resultPanel->isVisible());
        QVERIFY(!said(m_choice).contains(u'\n'));
        QVERIFY(said(m_choice).contains(plain(m_choice->ui().resultBox).simplified()));
    }
};

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
