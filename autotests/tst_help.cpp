// The help file, where the program looks for it, and the help viewer.

#include "platform/application.h"
#include "platform/helpfile.h"
#include "platform/helpviewer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

namespace {

const QString shippedFile = QStringLiteral(HELP_SOURCE);

platform::HelpViewer *openViewer()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *v = qobject_cast<platform::HelpViewer *>(w); v && v->isVisible())
            return v;
    }
    return nullptr;
}

} // namespace

class HelpTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parsing()
    {
        platform::HelpFile file;
        QVERIFY(file.parse(QStringLiteral("# a comment\r\n"
                                          "ignored before the first topic\n"
                                          "@topic 0 Содержание\r\n"
                                          "<p>Начало</p>\r\n"
                                          "@topic x broken number\n"
                                          "<p>lost</p>\n"
                                          "@topic 301 Тест «Любишь или любит?»\n"
                                          "<p>Первый</p>\n"
                                          "<p>Второй</p>\n")));
        QCOMPARE(file.numbers(), (QList<int>{0, 301}));
        QCOMPARE(file.topic(0).title, QStringLiteral("Содержание"));
        QCOMPARE(file.topic(0).html, QStringLiteral("<p>Начало</p>\n"));
        QCOMPARE(file.topic(301).title, QStringLiteral("Тест «Любишь или любит?»"));
        QCOMPARE(file.topic(301).html, QStringLiteral("<p>Первый</p>\n<p>Второй</p>\n"));
        QVERIFY(!file.parse(QStringLiteral("no topics at all")));
    }

    void shippedFileHasEveryTopic()
    {
        platform::HelpFile file;
        QVERIFY(file.load(shippedFile));
        for (int topic : {0, 100, 301, 302, 303}) {
            QVERIFY2(file.contains(topic), qPrintable(QString::number(topic)));
            QVERIFY(!file.topic(topic).title.isEmpty());
        }
        // Every link between topics leads somewhere.
        const QRegularExpression link(QStringLiteral("href=\"topic:(\\d+)\""));
        for (int topic : file.numbers()) {
            auto it = link.globalMatch(file.topic(topic).html);
            while (it.hasNext()) {
                const int target = it.next().captured(1).toInt();
                QVERIFY2(file.contains(target), qPrintable(QStringLiteral("%1 → %2").arg(topic).arg(target)));
            }
        }
    }

    void lookedForBesideTheProgramNotInTheCurrentDirectory()
    {
        QTemporaryDir cwd;
        QVERIFY(QFile::copy(shippedFile, cwd.filePath(QStringLiteral("Lovehelp.hlp"))));
        const QString before = QDir::currentPath();
        QDir::setCurrent(cwd.path());
        platform::Application::setHelpFile(QStringLiteral("Lovehelp.hlp"));
        const QStringList candidates = platform::Application::helpFileCandidates();
        QVERIFY(!candidates.isEmpty());
        QCOMPARE(candidates.first(), QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Lovehelp.hlp")));
        for (const QString &c : candidates)
            QVERIFY2(QFileInfo(c).isAbsolute(), qPrintable(c));
        QVERIFY(!platform::Application::helpFilePath().startsWith(cwd.path()));

        const QString beside = candidates.first();
        QVERIFY(QFile::copy(shippedFile, beside));
        QCOMPARE(platform::Application::helpFilePath(), beside);
        QFile::remove(beside);
        QDir::setCurrent(before);
    }

    void missingFileIsSaidInRussian()
    {
        platform::Application::setHelpFile(QStringLiteral("/nonexistent/Lovehelp.hlp"));
        platform::Application::helpContext(301);
        platform::HelpViewer *viewer = openViewer();
        QVERIFY(viewer);
        QVERIFY(viewer->bodyText().contains(QStringLiteral("Не найден файл справки")));
        QVERIFY(viewer->bodyText().contains(QStringLiteral("Lovehelp.hlp")));
        viewer->close();
    }

    void unreadableFileIsSaid()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Lovehelp.hlp"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("this is not a help file\n");
        file.close();
        platform::Application::setHelpFile(path);
        platform::Application::helpCommand(platform::Application::helpContentsCommand, 0);
        platform::HelpViewer *viewer = openViewer();
        QVERIFY(viewer);
        QVERIFY(viewer->bodyText().contains(QStringLiteral("Не удалось прочитать файл справки")));
        viewer->close();
    }

    void viewerShowsTopicsAndFindsItsWayBack()
    {
        platform::HelpFile file;
        QVERIFY(file.load(shippedFile));
        platform::Application::setHelpFile(shippedFile);

        platform::Application::helpContext(302);
        platform::HelpViewer *viewer = openViewer();
        QVERIFY(viewer);
        QCOMPARE(viewer->currentTopic(), 302);
        QCOMPARE(viewer->heading(), file.topic(302).title);
        QVERIFY(viewer->windowTitle().contains(file.topic(302).title));

        auto *contents = viewer->findChild<QPushButton *>();
        QVERIFY(contents);
        QTest::mouseClick(contents, Qt::LeftButton);
        QCOMPARE(viewer->currentTopic(), 0);
        QCOMPARE(viewer->heading(), file.topic(0).title);

        // A topic link inside the contents.
        auto *browser = viewer->findChild<QTextBrowser *>();
        Q_EMIT browser->anchorClicked(QUrl(QStringLiteral("topic:100")));
        QCOMPARE(viewer->currentTopic(), 100);
        viewer->goBack();
        QCOMPARE(viewer->currentTopic(), 0);
        viewer->goBack();
        QCOMPARE(viewer->currentTopic(), 302);

        platform::Application::helpContext(999);
        QVERIFY(viewer->bodyText().contains(QStringLiteral("999")));
        viewer->close();
    }
};

QTEST_MAIN(HelpTest)
#include "tst_help.moc"
