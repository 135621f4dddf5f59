// On a screen scaled twice the pictures are drawn from their double-size
// drawings, pixel for pixel, instead of blown up.

#include "platform/widgets/animatedlogo.h"
#include "shell/splashwindow.h"

#include <QApplication>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QtTest>

namespace {

QImage frameOf(const QString &fileName, int frame)
{
    QImageReader reader(fileName);
    QImage image;
    for (int i = 0; i <= frame; ++i) {
        if (!reader.read(&image))
            return {};
    }
    return image;
}

// What a widget shows when it draws the picture 1:1 over its own background.
QImage expected(QWidget *blank, QImage picture)
{
    QImage result = blank->grab().toImage().convertToFormat(QImage::Format_RGB32);
    picture.setDevicePixelRatio(result.devicePixelRatio());
    QPainter painter(&result);
    painter.drawImage(0, 0, picture);
    return result;
}

QImage shown(QWidget *w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class ScaledTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void screenIsScaled() { QCOMPARE(qApp->devicePixelRatio(), 2.0); }

    void logo()
    {
        platform::AnimatedLogo logo, blank;
        logo.resize(25, 25);
        blank.resize(logo.size());
        QVERIFY(logo.load(QStringLiteral(":/pictures/logo.gif"), 8));
        QCOMPARE(logo.currentFrame(), 8);
        const QImage picture = frameOf(QStringLiteral(":/pictures/logo@2x.gif"), 8);
        QCOMPARE(picture.size(), QSize(50, 50));
        QCOMPARE(shown(&logo), expected(&blank, picture));
    }

    void splash()
    {
        SplashWindow window;
        auto *image = window.findChild<QLabel *>(QStringLiteral("picture"));
        QVERIFY(image);
        // The picture is a pixel larger than its frame both ways and fills it.
        const QImage picture(QStringLiteral(":/pictures/splash@2x.jpg"));
        QCOMPARE(picture.size(), QSize(260, 276));
        QImage visible = picture.copy(QRect(QPoint(0, 0), image->size() * 2)).convertToFormat(QImage::Format_RGB32);
        visible.setDevicePixelRatio(2);
        QCOMPARE(shown(image), visible);
    }
};

int main(int argc, char **argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    ScaledTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scaled.moc"
