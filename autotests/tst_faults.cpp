// What goes wrong around the program, and that it survives it: nothing to
// open links with, missing or broken pictures, no display, arguments it
// does not take; and a status bar laid out twice.

#include "helpers.h"

#include "platform/widgets/animatedlogo.h"
#include "platform/widgets/linklabel.h"
#include "platform/widgets/note.h"
#include "platform/widgets/addresses.h"
#include "testwindows/lovescalewindow.h"
#include "shell/aboutwindow.h"
#include "core/links.h"
#include "shell/splashwindow.h"
#include "ui_aboutwindow.h"
#include "ui_mainwindow.h"
#include "ui_splashwindow.h"
#include "ui_lovescalewindow.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPixmapCache>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// The pictures compiled into the program; taken away and given back to see
// the windows without them.
static void removePictures()
{
    Q_CLEANUP_RESOURCE(pictures);
    QPixmapCache::clear();
}

static void restorePictures()
{
    Q_INIT_RESOURCE(pictures);
    QPixmapCache::clear();
}

namespace {

const QString program = QStringLiteral(MIRVETA_PROGRAM);

// How long a real window system may take on a busy machine (ms): waits end
// as soon as their condition holds.
constexpr int patience = 60000;

// Whether every pixel of the image is the same.
bool plainImage(const QImage &image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != first)
                return false;
        }
    }
    return true;
}

} // namespace

class FaultsTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QByteArray m_path;

    // The program's environment for a run of its own, without what the test
    // runner changed for this process.
    QProcessEnvironment childEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PATH"), QString::fromLocal8Bit(m_path));
        const QString runtime = m_dir.filePath(QStringLiteral("runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        return env;
    }

    struct Run {
        bool finished;
        int exitCode;
        QStringList errorLines;
    };
    Run runProgram(const QStringList &arguments, const QProcessEnvironment &env, const QString &path = program)
    {
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(path, arguments);
        // A guard against a hang, not a measure of speed.
        const bool finished = process.waitForStarted(10000) && process.waitForFinished(30000);
        if (!finished) {
            process.kill();
            process.waitForFinished();
        }
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        return {finished, process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                err.split(u'\n', Qt::SkipEmptyParts)};
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_path = qgetenv("PATH");
        // Nothing on the path opens an address: no xdg-open, no browser.
        const QString empty = m_dir.filePath(QStringLiteral("empty-path"));
        QVERIFY(QDir().mkpath(empty));
        qputenv("PATH", empty.toLocal8Bit());
        qunsetenv("BROWSER");
        qunsetenv("DEFAULT_BROWSER");
    }

    // First, while nothing has loaded a picture yet.
    void startsWithoutItsPictures()
    {
        removePictures();
        auto splash = std::make_unique<SplashWindow>();
        splash->showNow();
        QVERIFY(splash->isVisible());
        QVERIFY(splash->findChild<QLabel *>(QStringLiteral("picture"))->pixmap().isNull());
        splash.reset();

        std::unique_ptr<MainWindow> main = startProgram();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        platform::AnimatedLogo *logo = main->ui().logo;
        QCOMPARE(logo->frameCount(), 0);
        QVERIFY(!logo->isRunning());
        main->openLoveScale();
        auto *test = windowOf<lovescale::LoveScaleWindow>(main.get());
        QVERIFY(test->isVisible());
        QTest::mouseClick(test->ui().answerButton1, Qt::LeftButton);
        QCOMPARE(test->run().question, 2);
        test->close();
        QVERIFY(main->isVisible());
        main.reset();
        restorePictures();
    }

    void brokenLogo_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QFile gif(QStringLiteral(":/pictures/logo.gif"));
        QVERIFY(gif.open(QIODevice::ReadOnly));
        const QByteArray logo = gif.readAll();
        QByteArray noise(4096, '\0');
        for (qsizetype i = 0; i < noise.size(); ++i)
            noise[i] = char((i * 7919) % 251);
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not a picture") << noise;
        QTest::newRow("a GIF header and nothing else") << QByteArray("GIF89a\x19\x00\x19\x00", 10);
        QTest::newRow("a GIF cut short") << logo.left(logo.size() / 3);
    }

    void brokenLogo()
    {
        QFETCH(QByteArray, content);
        const QString path = m_dir.filePath(QStringLiteral("logo.gif"));
        QFile::remove(path);
        if (!content.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        QWidget window;
        window.resize(60, 60);
        auto *logo = new platform::AnimatedLogo(&window);
        logo->setGeometry(10, 10, 25, 25);
        QVERIFY(logo->load(QStringLiteral(":/pictures/logo.gif"), 8));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!plainImage(logo->grab().toImage()));

        // A broken picture after a good one: the old frames go too.
        const bool loaded = logo->load(path, 8);
        if (!loaded) {
            QCOMPARE(logo->frameCount(), 0);
            QVERIFY(!logo->isRunning());
            QVERIFY(plainImage(logo->grab().toImage()));
        } else {
            // What could be read of a cut-short picture plays.
            QVERIFY(content.startsWith("GIF"));
            QVERIFY(logo->frameCount() >= 1);
            QVERIFY(logo->currentFrame() < logo->frameCount());
        }
        QTest::qWait(250); // let it try to animate
        logo->repaint();
    }

    void addressesThatCannotOpen_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("opener"); // a stand-in xdg-open on the path
        // Without an opener first: once Qt has found one it keeps using it.
        for (bool opener : {false, true}) {
            const char *how = opener ? "xdg-open there" : "nothing to open with";
            QTest::addRow("main, home page, %s", how) << "main" << "homePageLink" << opener;
            QTest::addRow("main, other topics, %s", how) << "main" << "otherTopicsLink" << opener;
            QTest::addRow("About, e-mail, %s", how) << "about" << "emailLink" << opener;
            QTest::addRow("About, download, %s", how) << "about" << "downloadLinkEnd" << opener;
        }
    }

    void addressesThatCannotOpen()
    {
        QFETCH(QString, window);
        QFETCH(QString, label);
        QFETCH(bool, opener);
        // The offscreen platform opens no address at all; the desktop
        // platforms hand them to xdg-open (ctest runs this on Xvfb too).
        const bool desktop = QGuiApplication::platformName() != u"offscreen";
        if (opener && !desktop)
            QSKIP("the offscreen platform opens no addresses");
        const QString record = m_dir.filePath(QStringLiteral("opened.txt"));
        QFile::remove(record);
        const QString bin = m_dir.filePath(QStringLiteral("opener-bin"));
        if (opener) {
            QVERIFY(QDir().mkpath(bin));
            QFile script(bin + QStringLiteral("/xdg-open"));
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write(QStringLiteral("#!/bin/sh\necho \"$1\" >> '%1'\n").arg(record).toLocal8Bit());
            script.close();
            QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        qputenv("PATH", (opener ? bin : m_dir.filePath(QStringLiteral("empty-path"))).toLocal8Bit());

        std::unique_ptr<MainWindow> main = startProgram();
        QWidget *w = main.get();
        if (window == u"about") {
            main->showAbout();
            w = windowOf<AboutWindow>(main.get());
        }
        QVERIFY(QTest::qWaitForWindowExposed(w, patience));
        auto *link = w->findChild<platform::LinkLabel *>(label);
        QVERIFY(link);
        const auto note = [] {
            const platform::Note *note = platform::Note::current();
            return note && note->isVisible() ? note->text() : QString();
        };
        QTest::mouseClick(link, Qt::LeftButton);
        if (opener) {
            // Opened: no note, and the address reached the opener.
            QVERIFY(note().isEmpty());
            const auto opened = [&record] {
                QFile f(record);
                return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()).trimmed() : QString();
            };
            QTRY_COMPARE_WITH_TIMEOUT(opened(), link->address(), patience);
        } else {
            // The link says, where the person looks, why nothing opened.
            QCOMPARE(note(), platform::Addresses::failureMessage(link->address()));
            QVERIFY(note().contains(link->address()));
            // The person's next key ends it.
            QTest::keyClick(w, Qt::Key_Shift);
            QVERIFY(note().isEmpty());
            // The menu's home page item gives the same note, under its menu.
            if (window == u"main") {
                main->ui().homePageAction->trigger();
                QCOMPARE(note(), platform::Addresses::failureMessage(main->ui().homePageLink->address()));
                const QRect menu = main->menuBar()->actionGeometry(main->ui().helpMenu->menuAction());
                const QRect shown = platform::Note::current()->geometry();
                QVERIFY2(shown.top() > main->menuBar()->mapToGlobal(menu.bottomLeft()).y(), "the note is not under its menu");
                // What the note stays through and what ends it: tst_note.
            }
        }
        QVERIFY(w->isVisible());
        // A handler the program registered takes the address instead.
        UrlRecorder opened;
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(opened.urls, QList<QUrl>{QUrl(link->address())});
        QVERIFY(note().isEmpty());
    }

    // Laying out a status bar's panels again starts from its left edge.
    void statusBarLaidOutAgain()
    {
        platform::StatusBar bar;
        bar.resize(400, 19);
        bar.setPanelWidths({160, 300, 50});
        bar.setPanelWidths({100, 50});
        QCOMPARE(bar.panelCount(), 2);
        QCOMPARE(bar.panel(0)->geometry().left(), 0);
        QCOMPARE(bar.panel(1)->geometry().left(), 100);
        QCOMPARE(bar.panel(1)->geometry().right(), 399);
    }

    void noDisplay_data()
    {
        QTest::addColumn<QString>("display"); // empty: unset
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("saying");
        QTest::newRow("no X server at DISPLAY") << ":4242" << "" << "«:4242»";
        QTest::newRow("no X server, X asked for") << ":4242" << "xcb" << "«:4242»";
        QTest::newRow("DISPLAY unset") << "" << "" << "DISPLAY не задан";
        QTest::newRow("DISPLAY unset, X asked for") << "" << "xcb" << "DISPLAY не задан";
    }

    void noDisplay()
    {
        QFETCH(QString, display);
        QFETCH(QString, platform);
        QFETCH(QString, saying);
        if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X4242")))
            QSKIP("an X server runs at :4242 here");
        QProcessEnvironment env = childEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        if (!display.isEmpty())
            env.insert(QStringLiteral("DISPLAY"), display);
        if (!platform.isEmpty())
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        const Run run = runProgram({}, env);
        QVERIFY2(run.finished, "the program did not end");
        QVERIFY(run.exitCode != 0);
        QCOMPARE(run.errorLines.size(), 1);
        QVERIFY2(run.errorLines.first().startsWith(u"mirveta: "), qPrintable(run.errorLines.first()));
        QVERIFY2(run.errorLines.first().contains(saying), qPrintable(run.errorLines.first()));
    }

    // An X server that nothing else uses (xvfb-run, a bare xinit) resets
    // itself whenever its last client leaves, and a client that connects
    // meanwhile waits for the reset. The program's first look at the display
    // must not be that last client: its connection stays open until Qt's is.
    void loneXServerKeepsAClient()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"),
                                                            QString::fromLocal8Bit(m_path).split(u':'));
        if (xvfb.isEmpty())
            QSKIP("no Xvfb here");
        QProcess server;
        // -displayfd 1: the display's number on stdout; -audit 4: each
        // client's coming and going on stderr.
        server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-audit"),
                                              QStringLiteral("4"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                              QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("800x600x24")});
        QVERIFY(server.waitForStarted(patience));
        QByteArray number;
        while (!number.endsWith('\n') && server.waitForReadyRead(patience))
            number += server.readAllStandardOutput();
        bool isNumber = false;
        number.trimmed().toInt(&isNumber);
        QVERIFY2(isNumber, "Xvfb said no display number");

        QProcessEnvironment env = childEnvironment();
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("DISPLAY"), u':' + QString::fromLatin1(number.trimmed()));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("MIRVETA_BENCH"), QStringLiteral("exit")); // quits once the main window is painted
        const Run run = runProgram({}, env, QStringLiteral(MIRVETA_MEASURED_PROGRAM));
        server.terminate();
        server.waitForFinished(patience);
        QVERIFY2(run.finished, "the program did not end");
        QCOMPARE(run.exitCode, 0);

        // Clients connected at each line of the audit; it may reach nought
        // only at the very end, when the program has gone.
        const QList<QByteArray> lines = server.readAllStandardError().split('\n');
        int clients = 0;
        int connections = 0;
        int leftAlone = 0;
        for (const QByteArray &line : lines) {
            if (line.contains(" connected from ")) {
                ++clients;
                ++connections;
            } else if (line.endsWith(" disconnected")) {
                if (--clients == 0)
                    ++leftAlone;
            }
        }
        QVERIFY2(connections >= 1, "the program never connected");
        QCOMPARE(clients, 0);
        QCOMPARE(leftAlone, 1);
    }

    void argumentsAreIgnored_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("help and a platform that does not exist")
            << QStringList{QStringLiteral("--help"), QStringLiteral("-platform"), QStringLiteral("nonexistent"),
                           QStringLiteral("foo")};
        QTest::newRow("a style sheet that does not exist")
            << QStringList{QStringLiteral("-stylesheet"), QStringLiteral("/nonexistent.qss")};
        QTest::newRow("a plugin that does not exist")
            << QStringList{QStringLiteral("-plugin"), QStringLiteral("nonexistent"), QStringLiteral("-reverse")};
        QTest::newRow("odd bytes") << QStringList{QString::fromUtf8("\xd0\x9c\xd0\xb8\xd1\x80"), QString(), QStringLiteral("-")};
    }

    void argumentsAreIgnored()
    {
        QFETCH(QStringList, arguments);
        QProcessEnvironment env = childEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The program with its start-up probe quits by itself once the main
        // window has been painted; it starts up exactly as the program does.
        env.insert(QStringLiteral("MIRVETA_BENCH"), QStringLiteral("exit"));
        const Run run = runProgram(arguments, env, QStringLiteral(MIRVETA_MEASURED_PROGRAM));
        QVERIFY2(run.finished, "the program did not end");
        QCOMPARE(run.exitCode, 0);
        // Nothing but the start-up timings: no word from Qt about the arguments.
        QVERIFY(run.errorLines.filter(QStringLiteral("event=main-painted")).size() == 1);
        for (const QString &line : run.errorLines)
            QVERIFY2(line.startsWith(u"bench "), qPrintable(line));
    }
};

QTEST_MAIN(FaultsTest)
#include "tst_faults.moc"
