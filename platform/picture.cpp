#include "platform/picture.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QPixmap>

#include <condition_variable>
#include <mutex>
#include <thread>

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

// Pictures read on a worker thread for the main thread to take. QImage is
// safe to hand between threads; QPixmap is made on the main thread only.
class ReadAhead
{
public:
    ~ReadAhead() { finish(); }

    void start(const QStringList &fileNames)
    {
        finish();
        m_ready.clear(); // nothing left over from an earlier start-up
        m_pending = fileNames;
        if (!m_pending.isEmpty())
            m_worker = std::thread(&ReadAhead::work, this);
    }

    // fileName's frames if it was asked for, once it has been read.
    bool take(const QString &fileName, QList<Picture::Frame> *frames)
    {
        std::unique_lock lock(m_mutex);
        if (!m_pending.contains(fileName) && !m_ready.contains(fileName))
            return false;
        m_read.wait(lock, [&] { return m_ready.contains(fileName); });
        *frames = m_ready.take(fileName);
        return true;
    }

private:
    void finish()
    {
        if (m_worker.joinable())
            m_worker.join();
    }

    void work()
    {
        for (;;) {
            QString fileName;
            {
                const std::lock_guard lock(m_mutex);
                if (m_pending.isEmpty())
                    return;
                fileName = m_pending.constFirst();
            }
            QList<Picture::Frame> frames = decode(fileName);
            {
                const std::lock_guard lock(m_mutex);
                m_pending.removeFirst();
                m_ready.insert(fileName, std::move(frames));
            }
            m_read.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_read;
    QStringList m_pending; // in reading order; the first is being read
    QHash<QString, QList<Picture::Frame>> m_ready;
    std::thread m_worker;
};

ReadAhead &readAhead()
{
    static ReadAhead instance;
    return instance;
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

void Picture::readAhead(const QStringList &fileNames)
{
    QStringList all = fileNames;
    if (qGuiApp && qGuiApp->devicePixelRatio() > 1) {
        for (const QString &fileName : fileNames) {
            if (const QString sharper = doubleSizeName(fileName); QFileInfo::exists(sharper))
                all.append(sharper);
        }
    }
    all.removeDuplicates();
    platform::readAhead().start(all);
}

QList<Picture::Frame> Picture::frames(const QString &fileName)
{
    QList<Frame> frames;
    if (!platform::readAhead().take(fileName, &frames))
        frames = decode(fileName);
    return frames;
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
