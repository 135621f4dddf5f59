// What start-up costs, checked by what it loads and reads rather than by the
// clock (benchmarks/ has the clock): the program's pictures are read as the
// format their names give, so image plugins it has no use for stay unloaded,
// and what it reads that way is what Qt's guessing reads.

#include "helpers.h"

#include "platform/widgets/picture.h"
#include "platform/widgets/style.h"
#include "testwindows/multiplechoicewindow.h"
#include "shell/aboutwindow.h"
#include "ui_mainwindow.h"

#include <QFile>
#include <QIcon>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <cstdlib>
#include <utility>

namespace {

// The image-format plugins mapped into this process.
QStringList loadedImagePlugins()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no /proc/self/maps)")};
    const QRegularExpression plugin(QStringLiteral("/imageformats/([^/\\s]+)$"));
    QStringList names;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        if (const auto match = plugin.match(QString::fromLocal8Bit(line.trimmed())); match.hasMatch())
            names.append(match.captured(1));
    }
    names.removeDuplicates();
    names.sort();
    return names;
}

QImage pixels(const QIcon &icon, QSize size)
{
    return icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class StartupTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // First, while nothing in this process has read a picture yet.
    void loadsOnlyTheImagePluginsItUses()
    {
        // Plugins are files of their own where Qt is shared (Linux); the
        // Windows program has the ones it needs built in.
#ifdef QT_STATIC
        QSKIP("Qt's plugins are built into the program here");
#endif
        std::unique_ptr<MainWindow> main = startProgram();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        // Every window drawn once, with its menu and help button, opened as
        // the main window opens it.
        main->ui().testsMenu->popup(main->mapToGlobal(QPoint(0, 0)));
        main->ui().testsMenu->hide();
        const std::pair<void (MainWindow::*)(), QWidget *> windows[] = {
            {&MainWindow::openMultipleChoice, windowOf<multiplechoice::MultipleChoiceWindow>(main.get())},
            {&MainWindow::showAbout, windowOf<AboutWindow>(main.get())},
        };
        for (const auto &[open, window] : windows) {
            (main.get()->*open)();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            window->close();
            main->show();
        }
        // The splash is a JPEG and the logo a GIF; everything else is PNG,
        // which Qt reads itself.
        QCOMPARE(loadedImagePlugins(), QStringList({QStringLiteral("libqgif.so"), QStringLiteral("libqjpeg.so")}));
    }

    void picturesReadAsQtReadsThem_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QSize>("size");
        QTest::newRow("menu picture") << QStringLiteral(":/pictures/menu-help.png") << QSize(16, 16);
        QTest::newRow("help glyph") << QStringLiteral(":/pictures/help-glyph.png") << QSize(15, 16);
        QTest::newRow("window icon") << QStringLiteral(":/pictures/icon-48.png") << QSize(48, 48);
        QTest::newRow("splash") << QStringLiteral(":/pictures/splash.jpg") << QSize(130, 138);
    }

    void picturesReadAsQtReadsThem()
    {
        QFETCH(QString, fileName);
        QFETCH(QSize, size);
        const QImage image = platform::Picture::read(fileName);
        QCOMPARE(image.size(), size);
        QCOMPARE(image, QImage(fileName));
        QCOMPARE(pixels(platform::Picture::icon(fileName), size), pixels(QIcon(fileName), size));
    }

    void picturesAreNotGuessed()
    {
        QVERIFY(platform::Picture::read(QStringLiteral(":/pictures/no-such-picture.png")).isNull());
        QVERIFY(platform::Picture::icon(QStringLiteral(":/pictures/no-such-picture.png")).isNull());
        // A PNG under a JPEG's name is not read as a PNG.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString misnamed = dir.filePath(QStringLiteral("picture.jpg"));
        QVERIFY(QFile::copy(QStringLiteral(":/pictures/menu-help.png"), misnamed));
        QVERIFY(platform::Picture::read(misnamed).isNull());
    }

    // The overflow button's icon, made when first drawn, is the desktop
    // style's own.
    void overflowIconIsTheStylesOwn_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("horizontal") << int(QStyle::SP_ToolBarHorizontalExtensionButton);
        QTest::newRow("vertical") << int(QStyle::SP_ToolBarVerticalExtensionButton);
    }

    void overflowIconIsTheStylesOwn()
    {
        QFETCH(int, which);
        const auto pixmap = QStyle::StandardPixmap(which);
        platform::Style style;
        const QIcon deferred = style.standardIcon(pixmap);
        const QIcon own = style.baseStyle()->standardIcon(pixmap);
        QVERIFY(!deferred.isNull());
        QCOMPARE(deferred.availableSizes(), own.availableSizes());
        for (const QSize size : {QSize(8, 16), QSize(16, 16), QSize(32, 32)})
            QCOMPARE(pixels(deferred, size), pixels(own, size));
    }

    void menuBarOverflowStillShowsItsIcon()
    {
        QMenuBar bar;
        for (int i = 0; i < 12; ++i)
            bar.addMenu(QStringLiteral("Меню %1").arg(i));
        bar.resize(120, bar.sizeHint().height());
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        const auto buttons = bar.findChildren<QToolButton *>();
        QCOMPARE(buttons.size(), 1);
        QToolButton *button = buttons.first();
        QVERIFY(button->isVisible());
        QVERIFY(!button->icon().pixmap(QSize(16, 16)).isNull());
        // What a person sees: the button drawn with the style's chevrons, ink
        // that stands out from the button's face (a corner pixel). (Its icon
        // is not compared pixel for pixel with one asked for apart: from Qt 6.8
        // on the bar has the style make it for the bar, with pixmaps of other
        // sizes; and each system's theme draws its chevrons in its own grey.)
        const QImage shown = button->grab().toImage();
        const int face = qGray(shown.pixel(0, 0));
        int ink = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                ink += std::abs(qGray(shown.pixel(x, y)) - face) > 64;
        }
        QVERIFY2(ink >= 8, qPrintable(QStringLiteral("%1 inked pixels on the overflow button").arg(ink)));
    }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
