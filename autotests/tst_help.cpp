// The help file, where the program looks for it, and the help viewer.

#include "helpers.h"

#include "platform/widgets/application.h"
#include "platform/text/helpfile.h"
#include "platform/widgets/helpviewer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// The path arrives as a string literal through the HELP_SOURCE macro. Tests only read or copy this
// file, so one test can't spoil it for the next.
const QString shippedFile = QStringLiteral(HELP_SOURCE);

} // namespace

// The help file set through Application::setHelpFile() outlives a test, so each test that opens
// the viewer sets its own path first. Those tests also end with the viewer closed, because the
// next one finds its viewer through visibleViewer(). A slot ending in _data fills the table for
// the slot of the same name, which Qt Test then runs once per row.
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
        // A topic line with a broken number drops its whole body too: "lost" must not be added to
        // topic 0, which the exact comparison of its html below would show.
        QCOMPARE(file.numbers(), (QList<int>{0, 301}));
        QCOMPARE(file.topic(0).title, QStringLiteral("Содержание"));
        // The CRLF of the input is gone: body lines are kept with a plain \n each, including the
        // last.
        QCOMPARE(file.topic(0).html, QStringLiteral("<p>Начало</p>\n"));
        QCOMPARE(file.topic(301).title, QStringLiteral("Тест «Любишь или любит?»"));
        QCOMPARE(file.topic(301).html, QStringLiteral("<p>Первый</p>\n<p>Второй</p>\n"));
        // A text without a single topic makes parse() return false, which is how a wrong file is
        // told from a help file.
        QVERIFY(!file.parse(QStringLiteral("no topics at all")));
    }

    void shippedFileHasEveryTopic()
    {
        platform::HelpFile file;
        QVERIFY(file.load(shippedFile));
        // Zero is added by hand and the other numbers come from helptopics::all, so a number added
        // there without a topic in the shipped file fails here, with the number in the message.
        QList<int> topics{0}; // the contents
        topics.append(QList<int>(helptopics::all.begin(), helptopics::all.end()));
        for (int topic : std::as_const(topics)) {
            QVERIFY2(file.contains(topic), qPrintable(QString::number(topic)));
            QVERIFY(!file.topic(topic).title.isEmpty());
        }
        // Every link between topics leads somewhere.
        const QRegularExpression link(QStringLiteral("href=\"topic:(\\d+)\""));
        // Goes over the numbers found in the file, not the list above, so links in topics that are
        // missing from that list are followed as well.
        for (int topic : file.numbers()) {
            auto it = link.globalMatch(file.topic(topic).html);
            while (it.hasNext()) {
                const int target = it.next().captured(1).toInt();
                QVERIFY2(file.contains(target), qPrintable(QStringLiteral("%1 → %2").arg(topic).arg(target)));
            }
        }
    }

    // A copy in the current directory serves as a decoy that must not be picked up; a second copy
    // beside the program must be.
    void lookedForBesideTheProgramNotInTheCurrentDirectory()
    {
        QTemporaryDir cwd;
        QVERIFY(QFile::copy(shippedFile, cwd.filePath(QStringLiteral("Lovehelp.hlp"))));
        const QString before = QDir::currentPath();
        QDir::setCurrent(cwd.path());
        // A bare name without a folder leaves the choice of directories to the lookup.
        platform::Application::setHelpFile(QStringLiteral("Lovehelp.hlp"));
        const QStringList candidates = platform::Application::helpFileCandidates();
        QVERIFY(!candidates.isEmpty());
        QCOMPARE(candidates.first(), QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Lovehelp.hlp")));
        // A relative candidate would be resolved against the current directory and so let the
        // decoy in.
        for (const QString &c : candidates)
            QVERIFY2(QFileInfo(c).isAbsolute(), qPrintable(c));
        QVERIFY(!platform::Application::helpFilePath().startsWith(cwd.path()));

        const QString beside = candidates.first();
        // QFile::copy() never overwrites, so this needs the place to be free; the removal below
        // keeps it free for the next run.
        QVERIFY(QFile::copy(shippedFile, beside));
        QCOMPARE(platform::Application::helpFilePath(), beside);
        QFile::remove(beside);
        // Must come before cwd goes out of scope, since QTemporaryDir then deletes the directory
        // the process would still be standing in.
        QDir::setCurrent(before);
    }

    void missingFileIsSaidInRussian()
    {
        platform::Application::setHelpFile(QStringLiteral("/nonexistent/Lovehelp.hlp"));
        // Help that can't be found still opens the viewer, with the message in place of the topic,
        // and the message names the file.
        platform::Application::showHelpTopic(301);
        platform::HelpViewer *viewer = visibleViewer();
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
        // Closing flushes the text to disk before the viewer reads it. The file exists and opens
        // but holds no topic, hence a different message from that for a missing file.
        file.close();
        platform::Application::setHelpFile(path);
        platform::Application::showHelpContents();
        platform::HelpViewer *viewer = visibleViewer();
        QVERIFY(viewer);
        QVERIFY(viewer->bodyText().contains(QStringLiteral("Не удалось прочитать файл справки")));
        viewer->close();
    }

    void viewerShowsTopicsAndFindsItsWayBack()
    {
        // The expected titles are read from the same file, so rewording a title needs no change
        // here.
        platform::HelpFile file;
        QVERIFY(file.load(shippedFile));
        platform::Application::setHelpFile(shippedFile);

        platform::Application::showHelpTopic(302);
        platform::HelpViewer *viewer = visibleViewer();
        QVERIFY(viewer);
        QCOMPARE(viewer->currentTopic(), 302);
        QCOMPARE(viewer->heading(), file.topic(302).title);
        QVERIFY(viewer->windowTitle().contains(file.topic(302).title));

        // Without an object name findChild() returns the first button it meets, so this relies on
        // the contents button coming before the viewer's other buttons.
        auto *contents = viewer->findChild<QPushButton *>();
        QVERIFY(contents);
        QTest::mouseClick(contents, Qt::LeftButton);
        QCOMPARE(viewer->currentTopic(), 0);
        QCOMPARE(viewer->heading(), file.topic(0).title);

        // A topic link inside the contents.
        auto *browser = viewer->findChild<QTextBrowser *>();
        // Emitting the signal directly stands in for a click, which would need the link's position
        // in the laid-out text.
        Q_EMIT browser->anchorClicked(QUrl(QStringLiteral("topic:100")));
        QCOMPARE(viewer->currentTopic(), 100);
        // The path so far is 302, 0, 100. Going back must not itself be recorded as a step, or the
        // second call would return to 100 instead of 302.
        viewer->goBack();
        QCOMPARE(viewer->currentTopic(), 0);
        viewer->goBack();
        QCOMPARE(viewer->currentTopic(), 302);

        // The viewer is still open and is expected to take this request too, as the old pointer is
        // checked. A topic that can't be shown is named by its number.
        platform::Application::showHelpTopic(999);
        QVERIFY(viewer->bodyText().contains(QStringLiteral("999")));
        viewer->close();
    }

    // Whatever sits where the help file should be, asking for help says so
    // in the viewer: no hang on a pipe, no reading gigabytes, no crash.
    void whatIsNoHelpFile_data()
    {
        // "kind" selects what whatIsNoHelpFile() puts at the path. "saying" is part of the
        // expected message: things that are not regular files count as not found, regular files
        // with unusable content as unreadable.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("saying");
        const QString notFound = QStringLiteral("Не найден файл справки");
        const QString unreadable = QStringLiteral("Не удалось прочитать файл справки");
        QTest::newRow("a folder") << "folder" << notFound;
#ifdef Q_OS_UNIX // what only Unix file systems hold
        QTest::newRow("a named pipe") << "fifo" << notFound;
        QTest::newRow("a link to a device") << "device" << notFound;
        QTest::newRow("a link to nowhere") << "dangling" << notFound;
#endif
        QTest::newRow("empty") << "empty" << unreadable;
        QTest::newRow("huge") << "huge" << unreadable;
        QTest::newRow("binary noise") << "noise" << unreadable;
    }

    void whatIsNoHelpFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, saying);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Lovehelp.hlp"));
        if (kind == u"folder") {
            QVERIFY(QDir().mkpath(path));
#ifdef Q_OS_UNIX
        } else if (kind == u"fifo") {
            // Opening a pipe for reading normally blocks until someone opens it for writing, and
            // nobody does here, so the program has to turn it down before opening it.
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
#endif
        } else if (kind == u"device") {
            // Reading this device never reaches an end.
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        } else if (kind == u"dangling") {
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone")), path));
        } else {
            // Opening for writing already creates the file, which is all the "empty" row needs.
            // The file is closed at the end of this block, before help is asked for.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (kind == u"huge") {
                // The shift needs 64 bits: 5 << 30 is 5,368,709,120, more than a 32-bit int holds.
                QVERIFY(file.resize(qint64(5) << 30)); // sparse: takes no disk
            } else if (kind == u"noise") {
                // The bytes come from a fixed formula rather than a random source, so a failure
                // can be repeated. For i = 1 the product shifted right by 13 is 324027, whose low
                // byte is 0xBB.
                QByteArray noise(64 * 1024, '\0');
                for (qsizetype i = 0; i < noise.size(); ++i)
                    noise[i] = char((i * 2654435761u) >> 13);
                file.write(noise);
            }
        }
        platform::Application::setHelpFile(path);
        // Asks both ways, for a topic and for the contents, closing the viewer in between, so the
        // second request meets the same bad path afresh.
        for (int topic : {301, 0}) {
            if (topic == 0)
                platform::Application::showHelpContents();
            else
                platform::Application::showHelpTopic(topic);
            platform::HelpViewer *viewer = visibleViewer();
            QVERIFY(viewer);
            QVERIFY2(viewer->bodyText().contains(saying), qPrintable(viewer->bodyText()));
            QCOMPARE(viewer->heading(), QStringLiteral("Справка недоступна"));
            viewer->close();
        }
        // A good file in its place is read the next time.
        QVERIFY(QFile::remove(path) || QDir(path).removeRecursively());
        // The path has to be cleared first, as copy() doesn't overwrite. setHelpFile() is not
        // called again, so an earlier failure must not be remembered.
        QVERIFY(QFile::copy(shippedFile, path));
        platform::Application::showHelpTopic(301);
        QVERIFY(visibleViewer());
        QCOMPARE(visibleViewer()->currentTopic(), 301);
        visibleViewer()->close();
    }

    // Where the viewer goes beside the window that asked for help, on a
    // 1280 × 1024 screen and smaller ones; frames in screen pixels.
    void placedBesideTheWindow_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QRect>("expected");
        const QRect big(0, 0, 1280, 1024);
        // The viewer keeps 8 px from the window and aligns with its top: x = 10 + 536 + 8 = 554,
        // and its right edge at 1034 still fits in 1280.
        QTest::newRow("room on the right") << big << QRect(10, 100, 536, 519) << QRect(554, 100, 480, 460);
        // On the right only 1280 - 1236 - 8 = 36 px remain, so it goes left: x = 700 - 8 - 480 =
        // 212.
        QTest::newRow("room on the left only") << big << QRect(700, 100, 536, 519) << QRect(212, 100, 480, 460);
        // A centred test window leaves 372 px on either side: the viewer
        // narrows to fit beside it rather than cover its answers.
        QTest::newRow("centred test, narrowed") << big << QRect(372, 236, 536, 552) << QRect(916, 236, 364, 460);
        // The window's top at 900 would push the viewer off the screen, so y becomes 1024 - 460 =
        // 564.
        QTest::newRow("near the bottom, lifted") << big << QRect(10, 900, 536, 100) << QRect(554, 564, 480, 460);
        // 1024 × 768: 244 px a side is too little; it goes over the window
        // at the edge of the side with more room.
        QTest::newRow("no room, over it") << QRect(0, 0, 1024, 768) << QRect(244, 100, 536, 519)
                                          << QRect(544, 100, 480, 460);
        // The window starts above the usable area, so y is the area's top, 30, rather than the
        // window's 0.
        QTest::newRow("a panel at the top") << QRect(0, 30, 1280, 994) << QRect(10, 0, 536, 519)
                                            << QRect(554, 30, 480, 460);
    }

    void placedBesideTheWindow()
    {
        QFETCH(QRect, area);
        QFETCH(QRect, window);
        QFETCH(QRect, expected);
        const QRect placed = platform::HelpViewer::placeBeside(window, QSize(480, 460), area);
        QCOMPARE(placed, expected);
        // Holds for every row whatever its expected frame says, so a mistyped row can't approve a
        // viewer that sticks out of the area.
        QVERIFY(area.contains(placed));
    }

    // The viewer's keys: Escape closes it; Enter or Space presses the
    // focused button and nothing else, so that Enter in the text leaves the
    // topic where it is. It blocks no other window.
    void viewerKeys_data()
    {
        QTest::addColumn<QString>("focus"); // a button's caption, or "text"
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("topic"); // shown after the key, if still open
        QTest::newRow("Escape in the text") << "text" << int(Qt::Key_Escape) << false << 0;
        QTest::newRow("Escape on Содержание") << "Содержание" << int(Qt::Key_Escape) << false << 0;
        // Staying on 302 shows that no button acts as the default one; otherwise Enter would press
        // it from the text.
        QTest::newRow("Enter in the text") << "text" << int(Qt::Key_Return) << true << 302;
        QTest::newRow("Enter on Содержание") << "Содержание" << int(Qt::Key_Return) << true << 0;
        QTest::newRow("Space on Содержание") << "Содержание" << int(Qt::Key_Space) << true << 0;
        QTest::newRow("Enter on Закрыть") << "Закрыть" << int(Qt::Key_Return) << false << 0;
        QTest::newRow("Space on Закрыть") << "Закрыть" << int(Qt::Key_Space) << false << 0;
    }

    void viewerKeys()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(bool, open);
        QFETCH(int, topic);
        platform::Application::setHelpFile(shippedFile);
        platform::Application::showHelpTopic(302);
        platform::HelpViewer *viewer = visibleViewer();
        QVERIFY(viewer);
        QVERIFY(!viewer->isModal());
        QCOMPARE(viewer->currentTopic(), 302);
        // Keyboard focus takes effect only in the active window, so setFocus() below has to wait
        // for this.
        QVERIFY(QTest::qWaitForWindowActive(viewer));
        QWidget *target = nullptr;
        if (focus == u"text") {
            target = viewer->findChild<QTextBrowser *>();
        } else {
            for (QPushButton *button : viewer->findChildren<QPushButton *>()) {
                // The ampersand marks the mnemonic in a caption. text() returns a copy, so
                // removing it leaves the button unchanged.
                if (button->text().remove(u'&') == focus)
                    target = button;
            }
        }
        QVERIFY2(target, qPrintable(focus));
        target->setFocus(Qt::TabFocusReason);
        QTest::keyClick(target, Qt::Key(key));
        // The viewer is read after a key that may have closed it, so closing must hide it and not
        // delete it at once.
        QCOMPARE(viewer->isVisible(), open);
        if (open)
            QCOMPARE(viewer->currentTopic(), topic);
        viewer->close();
    }

    // Closed each way while it has the keyboard, the viewer hands it back to
    // the window help was asked from, whatever the window manager does; one
    // that had lost the keyboard to another window takes it from nobody.
    void viewerHandsTheKeyboardBack_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("askerTakesIt");
        QTest::newRow("Escape") << "Escape" << true;
        QTest::newRow("Закрыть") << "Закрыть" << true;
        // This row and the next both end in viewer->close(); they differ in who is active at that
        // moment.
        QTest::newRow("the window manager's close") << "close" << true;
        QTest::newRow("another window active meanwhile") << "other" << false;
    }

    void viewerHandsTheKeyboardBack()
    {
        QFETCH(QString, how);
        QFETCH(bool, askerTakesIt);
        QWidget asker;
        QWidget other;
        for (QWidget *w : {&asker, &other}) {
            w->resize(200, 100);
            w->show();
        }
        asker.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&asker));
        platform::Application::setHelpFile(shippedFile);
        // The second argument names the window that should get the keyboard back.
        platform::Application::showHelpTopic(302, &asker);
        platform::HelpViewer *viewer = visibleViewer();
        QVERIFY(viewer);
        // The viewer hands the keyboard back only if it has it, so closing before it is active
        // would test the wrong case.
        QVERIFY(QTest::qWaitForWindowActive(viewer));
        if (how == u"Escape") {
            QTest::keyClick(viewer->findChild<QTextBrowser *>(), Qt::Key_Escape);
        } else if (how == u"Закрыть") {
            for (QPushButton *button : viewer->findChildren<QPushButton *>()) {
                if (button->text().remove(u'&') == how)
                    button->click();
            }
        } else {
            if (how == u"other") {
                other.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&other));
            }
            QVERIFY(viewer->close());
        }
        QVERIFY(!viewer->isVisible());
        if (askerTakesIt) {
            // Activation passes through the window system and arrives later, so this polls instead
            // of checking once.
            QTRY_VERIFY(asker.isActiveWindow());
        } else {
            QCoreApplication::processEvents(); // a queued hand-back would have run
            QVERIFY(other.isActiveWindow());
        }
    }

    // Text that only looks like a help file: odd topic lines, invalid UTF-8.
    void oddHelpText()
    {
        platform::HelpFile file;
        // The text holds NUL bytes, so its length is taken from sizeof, less the closing NUL;
        // without a length fromUtf8() would stop at the first one.
        static const char raw[] = "@topic 301 \xff\xfe broken\n<p>\xc3\x28</p>\n@topic\n@topic -5 negative\n"
                                  "@topic 99999999999 too big\n@topic 302\n\0\0\n@topic 303 last";
        QVERIFY(file.parse(QString::fromUtf8(raw, qsizetype(sizeof raw) - 1)));
        // The topic lines with no number, a negative one and one too big for an int are dropped,
        // while broken bytes in a title or body don't cost topic 301 its place.
        QCOMPARE(file.numbers(), (QList<int>{301, 302, 303}));
        QVERIFY(file.topic(302).title.isEmpty());
        // The last line has no line break and nothing after it, yet still makes a topic, with an
        // empty body.
        QVERIFY(file.topic(303).html.isEmpty());
    }
};

QTEST_MAIN(HelpTest)
#include "tst_help.moc"
