#include "platform/widgets/style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QStyleOption>

#include <functional>

namespace platform {

namespace {

// An icon made on first use; until then only its being there is known,
// which is all a button's size and layout ask of it.
class DeferredIconEngine final : public QIconEngine
{
public:
    explicit DeferredIconEngine(std::function<QIcon()> make)
        : m_make(std::move(make))
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QIconEngine *clone() const override { return new DeferredIconEngine(*this); }
    QString key() const override { return QStringLiteral("mirveta-deferred"); }
    bool isNull() override { return false; }

private:
    QIcon icon()
    {
        if (!m_made) {
            m_icon = m_make();
            m_made = true;
        }
        return m_icon;
    }

    std::function<QIcon()> m_make;
    QIcon m_icon;
    bool m_made = false;
};

} // namespace

Style::Style()
    : QProxyStyle(QStringLiteral("Fusion"))
{
}

QIcon Style::standardIcon(StandardPixmap standardIcon, const QStyleOption *option, const QWidget *widget) const
{
    switch (standardIcon) {
    case SP_ToolBarHorizontalExtensionButton:
    case SP_ToolBarVerticalExtensionButton: {
        // The icon may outlive the widget that asked, and even this style.
        const QPointer<QWidget> asker(const_cast<QWidget *>(widget));
        const QPointer<QStyle> base(baseStyle());
        const Qt::LayoutDirection direction = option ? option->direction : QGuiApplication::layoutDirection();
        return QIcon(new DeferredIconEngine([base, asker, standardIcon, direction] {
            QStyleOption later;
            later.direction = direction;
            QStyle *style = base ? base.data() : QApplication::style();
            return style->standardIcon(standardIcon, &later, asker.data());
        }));
    }
    default:
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
}

void Style::install()
{
    // Asking QApplication::style() would build the default style only to
    // throw it away; the application deletes its style when it ends.
    static QPointer<Style> installed;
    if (!installed) {
        installed = new Style;
        QApplication::setStyle(installed);
        // Its own colours too: those of the layouts were chosen against
        // this grey, not against a desktop's (dark) colour scheme.
        QApplication::setPalette(installed->standardPalette());
    }
}

} // namespace platform
