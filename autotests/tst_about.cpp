// The About window: its texts, its links and how it closes.

#include "helpers.h"

#include "platform/widgets/linklabel.h"
#include "platform/text/text.h"
#include "shell/aboutwindow.h"
#include "core/links.h"
#include "ui_aboutwindow.h"
#include "ui_mainwindow.h"

#include <QAccessible>
#include <QDate>
#include <QtTest>

namespace {

// Starts the program once and keeps its main window and About for the whole run. Before each case,
// and each row of a case with data, init opens About through the main window's menu action, and
// cleanup closes it afterwards, so a case may count on About being on screen. Link colours are
// read back after made-up hover and leave events, and a recorder takes the addresses that clicks
// open. These two colours are a link at rest and a link under the mouse.
const QColor navy(0, 0, 128);
const QColor blue(0, 0, 255);

// The project's version and release date (CMakeLists.txt), the date as
// About writes it.
QString versionLine()
{
    // The date must be in ISO form: 2001-02-03 comes out as 03.02.2001. Any other form parses to
    // an invalid date, whose text is empty.
    const QDate released = QDate::fromString(QStringLiteral(RELEASE_DATE), Qt::ISODate);
    return QStringLiteral("Версия %1 | %2").arg(QStringLiteral(PROJECT_VERSION), released.toString(u"dd.MM.yyyy"));
}

} // namespace

class AboutTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindow> m_main;
    // Fetched from m_main and not deleted here; null until initTestCase has run.
    AboutWindow *m_about = nullptr;
    const Ui::AboutWindow &ui() const { return m_about->ui(); }

private Q_SLOTS:
    void initTestCase()
    {
        m_main = startProgram();
        m_about = windowOf<AboutWindow>(m_main.get());
        QVERIFY(m_about);
        // Fetching the window must not show it, or the visibility check in init would say nothing
        // about the menu action.
        QVERIFY(!m_about->isVisible());
    }

    void init()
    {
        m_main->ui().aboutAction->trigger();
        // Reached only if the action's handler returns while About is still open, so the modal
        // window must not block its opener.
        QVERIFY(m_about->isVisible());
    }

    // Runs after a failed case as well, so an open About is not carried into the next one.
    void cleanup() { m_about->close(); }

    void texts()
    {
        QCOMPARE(m_about->windowTitle(), QStringLiteral("О программе..."));
        QCOMPARE(ui().collectionLabel->text(), QStringLiteral("Сборник психологических тестов"));
        QCOMPARE(ui().productLink->text(), QStringLiteral("\"Мирвета\""));
        QCOMPARE(ui().versionLabel->text(), versionLine());
        QCOMPARE(ui().downloadLinkEnd->text(), QStringLiteral("mirveta.exe"));
        // What each link shows agrees with what it opens.
        QVERIFY(!ui().authorLabel->text().isEmpty());
        QCOMPARE(QStringLiteral("mailto:") + ui().emailLink->text(), ui().emailLink->address());
        // The label must be the bare host, without scheme or path.
        QCOMPARE(QUrl(ui().siteLink->address()).host(), ui().siteLink->text());
        QCOMPARE(QUrl(ui().downloadLink->address()).host(), ui().downloadLink->text());
        // The two download labels show parts of an address: the first its host, this one what
        // follows the last slash of its path.
        QCOMPARE(QUrl(ui().downloadLinkEnd->address()).fileName(), ui().downloadLinkEnd->text());
        QCOMPARE(ui().okButton->text(), QStringLiteral("ОК"));
    }

    void noTitleBarButtons()
    {
        const Qt::WindowFlags flags = m_about->windowFlags();
        QVERIFY(!(flags & Qt::WindowCloseButtonHint));
        QVERIFY(!(flags & Qt::WindowSystemMenuHint));
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(m_about->isModal());
    }

    // About has no help topic: F1 there opens no help, not even the main
    // window's behind it.
    void f1AsksForNoHelp()
    {
        HelpRecorder help;
        m_about->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_about));
        // The key goes to the widget with the focus, which is null while no window of the program
        // is active; hence the wait before it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QVERIFY(help.calls.isEmpty());
        QVERIFY(m_about->isVisible());
    }

    // A screen reader is told of About as of every other window. Told of a
    // dialog, Orca reads out all its labels as it opens and names its role
    // differently.
    void presentedAsAWindow()
    {
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(m_about);
        QVERIFY(window);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("О программе..."));
    }

    // The label column holds object names, which links() looks up with findChild. Both download
    // rows expect the same address.
    void links_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("address");
        QTest::newRow("product") << "productLink" << platform::text(links::productPage);
        QTest::newRow("e-mail") << "emailLink" << QStringLiteral("mailto:") + platform::text(links::email);
        QTest::newRow("home page") << "siteLink" << platform::text(links::homePage);
        QTest::newRow("download site line") << "downloadLink" << platform::text(links::download);
        QTest::newRow("program file line") << "downloadLinkEnd" << platform::text(links::download);
    }

    void links()
    {
        QFETCH(QString, label);
        QFETCH(QString, address);
        // Must exist before the click: its constructor takes over the URL schemes and its
        // destructor gives them back.
        UrlRecorder opened;
        QTest::mouseClick(m_about->findChild<platform::LinkLabel *>(label), Qt::LeftButton);
        // Comparing the whole list also catches an address opened twice by one click.
        QCOMPARE(opened.urls, QList<QUrl>{QUrl(address)});
        QVERIFY(m_about->isVisible());
    }

    void homePageIsTheMainWindows()
    {
        QCOMPARE(ui().siteLink->address(), m_main->ui().homePageLink->address());
    }

    void singleLinksLightAlone()
    {
        // The download pair is left out because its halves light together; here its first half
        // only has to stay unlit.
        for (platform::LinkLabel *link : {ui().productLink, ui().emailLink, ui().siteLink}) {
            hover(link);
            QCOMPARE(link->textColour(), blue);
            QCOMPARE(ui().downloadLink->textColour(), navy);
            leave(link);
            QCOMPARE(link->textColour(), navy);
        }
    }

    // The mixed rows send the leave event to the half that was not hovered, and it must still
    // darken both.
    void downloadPairLightsAsOne_data()
    {
        QTest::addColumn<QString>("over");
        QTest::addColumn<QString>("left");
        QTest::newRow("over the site, off the site") << "downloadLink" << "downloadLink";
        QTest::newRow("over the site, off the file") << "downloadLink" << "downloadLinkEnd";
        QTest::newRow("over the file, off the site") << "downloadLinkEnd" << "downloadLink";
        QTest::newRow("over the file, off the file") << "downloadLinkEnd" << "downloadLinkEnd";
    }

    void downloadPairLightsAsOne()
    {
        QFETCH(QString, over);
        QFETCH(QString, left);
        hover(m_about->findChild<QWidget *>(over));
        QCOMPARE(ui().downloadLink->textColour(), blue);
        QCOMPARE(ui().downloadLinkEnd->textColour(), blue);
        QCOMPARE(ui().siteLink->textColour(), navy);
        leave(m_about->findChild<QWidget *>(left));
        QCOMPARE(ui().downloadLink->textColour(), navy);
        QCOMPARE(ui().downloadLinkEnd->textColour(), navy);
    }

    void closing_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("click on ОК") << 0;
        QTest::newRow("Enter") << 1;
        QTest::newRow("Escape") << 2;
    }

    void closing()
    {
        QFETCH(int, way);
        m_about->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_about));
        // Closed with the mouse resting on the download pair: no leave comes.
        hover(ui().downloadLinkEnd);
        // The numbers come from closing_data: 0 clicks the button, 1 presses Return, and 2 falls
        // through to Escape.
        if (way == 0)
            QTest::mouseClick(ui().okButton, Qt::LeftButton);
        else
            QTest::keyClick(QApplication::focusWidget(), way == 1 ? Qt::Key_Return : Qt::Key_Escape);
        QVERIFY(!m_about->isVisible());
        QVERIFY(m_main->isVisible());
        // It comes back unchanged.
        m_main->ui().aboutAction->trigger();
        QVERIFY(m_about->isVisible());
        QCOMPARE(ui().versionLabel->text(), versionLine());
        // No leave event was sent, so a highlight kept from before the closing would show here as
        // blue.
        for (const platform::LinkLabel *link : m_about->findChildren<platform::LinkLabel *>())
            QCOMPARE(link->textColour(), navy);
    }
};

// Supplies main with a QApplication and runs the test slots in the order they are declared. The
// moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(AboutTest)
#include "tst_about.moc"
