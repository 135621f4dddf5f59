#include "platform/widgets/picture.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QPixmap>

namespace platform {

namespace {

QList<Picture::Frame> decode(const QString &fileName)
{
    // Without the guessing, a reader would try a missing file and complain
    // on the console; one with no file just reads nothing.
    if (!QFileInfo::exists(fileName))
        return {};
    QByteArray format = QFileInfo(fileName).suffix().toLower().toLatin1();
    if (format == "jpg")
        format = "jpeg";
    QImageReader reader(fileName, format);
    reader.setAutoDetectImageFormat(false);
    QList<Picture::Frame> frames;
    QImage image;
    while (reader.read(&image))
        frames.append({image, reader.nextImageDelay()});
    return frames;
}

} // namespace

QString Picture::doubleSizeName(const QString &fileName)
{
    const QFileInfo info(fileName);
    QString name = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("@2x");
    if (!info.suffix().isEmpty())
        name += QLatin1Char('.') + info.suffix();
    return name;
}

QList<Picture::Frame> Picture::frames(const QString &fileName)
{
    return decode(fileName);
}

QImage Picture::read(const QString &fileName)
{
    const QList<Frame> all = frames(fileName);
    return all.isEmpty() ? QImage() : all.constFirst().image;
}

QIcon Picture::icon(const QString &fileName)
{
    // The same glyph serves several windows: read it once.
    static QHash<QString, QImage> readBefore;
    const auto cached = [](const QString &name) {
        QImage image = readBefore.value(name);
        if (image.isNull()) {
            image = read(name);
            if (!image.isNull())
                readBefore.insert(name, image);
        }
        return image;
    };
    QIcon icon;
    if (const QImage image = cached(fileName); !image.isNull())
        icon.addPixmap(QPixmap::fromImage(image));
    // Like QIcon, the double-size drawing only where a screen is scaled.
    if (qGuiApp->devicePixelRatio() > 1) {
        if (const QImage image = cached(doubleSizeName(fileName)); !image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace platform
