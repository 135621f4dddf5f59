// The About window: its texts, its links and how it closes.

#include "helpers.h"

#include "platform/linklabel.h"
#include "platform/text.h"
#include "shell/aboutwindow.h"
#include "shell/links.h"
#include "ui_aboutwindow.h"
#include "ui_mainwindow.h"

#include <QtTest>

namespace {

const QColor navy(0, 0, 128);
const QColor blue(0, 0, 255);

} // namespace

class AboutTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindow> m_main;
    AboutWindow *m_about = nullptr;
    const Ui::AboutWindow &ui() const { return m_about->ui(); }

private Q_SLOTS:
    void initTestCase()
    {
        m_main = startProgram();
        m_about = windowOf<AboutWindow>(m_main.get());
        QVERIFY(m_about);
        QVERIFY(!m_about->isVisible());
    }

    void init()
    {
        m_main->ui().aboutAction->trigger();
        QVERIFY(m_about->isVisible());
    }

    void cleanup() { m_about->close(); }

    void texts()
    {
        QCOMPARE(m_about->windowTitle(), QStringLiteral("О программе..."));
        QCOMPARE(ui().RxLabel1->text(), QStringLiteral("Сборник психологических тестов"));
        QCOMPARE(ui().RxLabel2->text(), QStringLiteral("\"Мирвета\""));
        QCOMPARE(ui().RxLabel8->text(), QStringLiteral("Версия 1.0.7 | 16.01.2000"));
        QCOMPARE(ui().RxLabel7->text(), QStringLiteral("mirveta.exe"));
        // What each link shows agrees with what it opens.
        QVERIFY(!ui().RxLabel3->text().isEmpty());
        QCOMPARE(QStringLiteral("mailto:") + ui().RxLabel4->text(), ui().RxLabel4->address());
        QCOMPARE(QUrl(ui().RxLabel5->address()).host(), ui().RxLabel5->text());
        QCOMPARE(QUrl(ui().RxLabel6->address()).host(), ui().RxLabel6->text());
        QCOMPARE(QUrl(ui().RxLabel7->address()).fileName(), ui().RxLabel7->text());
        QCOMPARE(ui().Button1->text(), QStringLiteral("ОК"));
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

    void links_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("address");
        QTest::newRow("product") << "RxLabel2" << platform::text(links::productPage);
        QTest::newRow("e-mail") << "RxLabel4" << QStringLiteral("mailto:") + platform::text(links::email);
        QTest::newRow("home page") << "RxLabel5" << platform::text(links::homePage);
        QTest::newRow("download site line") << "RxLabel6" << platform::text(links::download);
        QTest::newRow("program file line") << "RxLabel7" << platform::text(links::download);
    }

    void links()
    {
        QFETCH(QString, label);
        QFETCH(QString, address);
        UrlRecorder opened;
        QTest::mouseClick(m_about->findChild<platform::LinkLabel *>(label), Qt::LeftButton);
        QCOMPARE(opened.urls, QList<QUrl>{QUrl(address)});
        QVERIFY(m_about->isVisible());
    }

    void homePageIsTheMainWindows()
    {
        QCOMPARE(ui().RxLabel5->address(), m_main->ui().homePageLink->address());
    }

    void singleLinksLightAlone()
    {
        for (platform::LinkLabel *link : {ui().RxLabel2, ui().RxLabel4, ui().RxLabel5}) {
            hover(link);
            QCOMPARE(link->textColour(), blue);
            QCOMPARE(ui().RxLabel6->textColour(), navy);
            leave(link);
            QCOMPARE(link->textColour(), navy);
        }
    }

    void downloadPairLightsAsOne_data()
    {
        QTest::addColumn<QString>("over");
        QTest::addColumn<QString>("left");
        QTest::newRow("over the site, off the site") << "RxLabel6" << "RxLabel6";
        QTest::newRow("over the site, off the file") << "RxLabel6" << "RxLabel7";
        QTest::newRow("over the file, off the site") << "RxLabel7" << "RxLabel6";
        QTest::newRow("over the file, off the file") << "RxLabel7" << "RxLabel7";
    }

    void downloadPairLightsAsOne()
    {
        QFETCH(QString, over);
        QFETCH(QString, left);
        hover(m_about->findChild<QWidget *>(over));
        QCOMPARE(ui().RxLabel6->textColour(), blue);
        QCOMPARE(ui().RxLabel7->textColour(), blue);
        QCOMPARE(ui().RxLabel5->textColour(), navy);
        leave(m_about->findChild<QWidget *>(left));
        QCOMPARE(ui().RxLabel6->textColour(), navy);
        QCOMPARE(ui().RxLabel7->textColour(), navy);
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
        hover(ui().RxLabel7);
        if (way == 0)
            QTest::mouseClick(ui().Button1, Qt::LeftButton);
        else
            QTest::keyClick(QApplication::focusWidget(), way == 1 ? Qt::Key_Return : Qt::Key_Escape);
        QVERIFY(!m_about->isVisible());
        QVERIFY(m_main->isVisible());
        // It comes back unchanged.
        m_main->ui().aboutAction->trigger();
        QVERIFY(m_about->isVisible());
        QCOMPARE(ui().RxLabel8->text(), QStringLiteral("Версия 1.0.7 | 16.01.2000"));
        for (const platform::LinkLabel *link : m_about->findChildren<platform::LinkLabel *>())
            QCOMPARE(link->textColour(), navy);
    }
};

QTEST_MAIN(AboutTest)
#include "tst_about.moc"
