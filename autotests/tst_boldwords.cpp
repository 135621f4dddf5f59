// Bold words drawn whole: between the letters of a bold word no wider gap
// opens than the regular face leaves at the same size, and the marks over
// «й» and «ё» come out as dark as the letters under them. Judged from the
// pixels of the program's own bold texts, on a screen at the scale
// QT_SCALE_FACTOR sets (CTest runs this at 1, 1.25, 1.5 and 2). The bold
// face the program makes from the regular one is read back in
// tst_syntheticbold.

#include "helpers.h"

#include "platform/text/fonts.h"
#include "platform/text/helpfile.h"
#include "platform/widgets/helpviewer.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QtTest>

namespace {

const QString helpSource = QStringLiteral(HELP_SOURCE);

// A text drawn black on white at the screen's scale, with room around it
// for overhangs and marks above the ascent.
QImage drawn(const QString &text, const QFont &font)
{
    const QFontMetricsF fm(font);
    const qreal margin = fm.height() / 2;
    const qreal scale = qApp->devicePixelRatio();
    const QSizeF size(fm.horizontalAdvance(text) + 2 * margin, fm.height() + 2 * margin);
    QImage image((size * scale).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Every property the font's own: a font taken from a text format leaves
    // unset what its widget gives it on screen, and an image would give the
    // program's default font's instead.
    QFont whole = font;
    whole.setResolveMask(QFont::AllPropertiesResolved);
    painter.setFont(whole);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(margin, margin + fm.ascent()), text);
    return image;
}

qreal darkness(const QImage &image, int x, int y)
{
    return (255 - qGray(image.pixel(x, y))) / 255.0;
}

// How dark each column of pixels gets at its darkest, 0 … 1.
QList<qreal> columns(const QImage &image)
{
    QList<qreal> dark(image.width(), 0.0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            dark[x] = qMax(dark[x], darkness(image, x, y));
    }
    return dark;
}

// The widest gap between the letters of one word, in pixels of the screen.
// Columns at least half dark are ink; between two of them the gap is the
// blank part of every column from one to the other, so that a gap measures
// the same wherever its edges fall on the pixel grid.
qreal widestGap(const QString &word, const QFont &font)
{
    const QList<qreal> dark = columns(drawn(word, font));
    qreal widest = 0;
    qsizetype last = -1;
    for (qsizetype x = 0; x < dark.size(); ++x) {
        if (dark[x] < 0.5)
            continue;
        if (last >= 0 && x > last + 1) {
            qreal gap = 0;
            for (qsizetype i = last; i <= x; ++i)
                gap += 1 - dark[i];
            widest = qMax(widest, gap);
        }
        last = x;
    }
    return widest;
}

QFont regularOf(QFont font)
{
    font.setBold(false);
    return font;
}

// The first row with ink at all, from the top.
int topRow(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (darkness(image, x, y) > 0.1)
                return y;
        }
    }
    return image.height();
}

// The darkest pixel and the ink of the rows above a given one.
struct Ink {
    qreal darkest = 0;
    qreal total = 0;
};

Ink inkAbove(const QImage &image, int row)
{
    Ink ink;
    for (int y = 0; y < row; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const qreal d = darkness(image, x, y);
            ink.darkest = qMax(ink.darkest, d);
            ink.total += d;
        }
    }
    return ink;
}

// A bold text on screen and the font it is drawn in.
struct BoldText {
    QString where;
    QString text;
    QFont font;
};

QString describe(const QFont &font)
{
    return QStringLiteral("%1 %2px%3").arg(font.family()).arg(font.pixelSize()).arg(font.italic() ? u" italic" : u"");
}

} // namespace

class BoldWordsTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindow> m_main;
    QList<BoldText> m_texts;

    void addLabels(const QString &where, const QWidget *window)
    {
        for (const QLabel *label : window->findChildren<QLabel *>()) {
            if (label->font().bold() && !label->text().isEmpty() && label->pixmap().isNull())
                m_texts.append({where + QStringLiteral(": ") + label->objectName(), label->text(), label->font()});
        }
    }

    // Every bold run of the help, in the font the viewer gives it.
    void addHelp()
    {
        platform::HelpFile file;
        QVERIFY(file.load(helpSource));
        platform::HelpViewer viewer;
        viewer.openFile(QStringLiteral("Lovehelp.hlp"), helpSource);
        auto *browser = viewer.findChild<QTextBrowser *>();
        QVERIFY(browser);
        for (int topic : file.numbers()) {
            viewer.showTopic(topic);
            addLabels(QStringLiteral("help %1").arg(topic), &viewer);
            const QTextDocument *document = browser->document();
            for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
                for (auto it = block.begin(); !it.atEnd(); ++it) {
                    const QTextFragment fragment = it.fragment();
                    const QFont font = fragment.charFormat().font().resolve(document->defaultFont());
                    if (font.bold() && !fragment.text().trimmed().isEmpty())
                        m_texts.append({QStringLiteral("help %1").arg(topic), fragment.text(), font});
                }
            }
        }
    }

    // The distinct bold fonts the program draws text in.
    QList<QFont> boldFonts() const
    {
        QList<QFont> fonts;
        for (const BoldText &text : m_texts) {
            if (!fonts.contains(text.font))
                fonts.append(text.font);
        }
        return fonts;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_main = startProgram();
        addLabels(QStringLiteral("main"), m_main.get());
        addLabels(QStringLiteral("about"), windowOf<AboutWindow>(m_main.get()));
        addLabels(QStringLiteral("love scale"), windowOf<lovescale::LoveScaleWindow>(m_main.get()));
        addLabels(QStringLiteral("multiple choice"), windowOf<multiplechoice::MultipleChoiceWindow>(m_main.get()));
        addLabels(QStringLiteral("yes-no"), windowOf<yesno::YesNoWindow>(m_main.get()));
        addHelp();
        QVERIFY2(m_texts.size() > 20, "too few bold texts found");
    }

    void scale()
    {
        const QByteArray wanted = qgetenv("QT_SCALE_FACTOR");
        QCOMPARE(qApp->devicePixelRatio(), wanted.isEmpty() ? 1.0 : wanted.toDouble());
    }

    // No gap between the letters of a bold word is wider than the widest the
    // regular face leaves inside the words of the same size, nor clearly
    // wider than in the same word in the regular face, give or take where
    // the letters fall on the pixel grid.
    void wordsStayWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QFont>("font");
        QTest::addColumn<qreal>("regularWidest");
        QHash<QString, qreal> regular;
        for (const BoldText &bold : std::as_const(m_texts)) {
            for (const QString &word : bold.text.split(u' ', Qt::SkipEmptyParts)) {
                qreal &widest = regular[describe(bold.font)];
                widest = qMax(widest, widestGap(word, regularOf(bold.font)));
            }
        }
        QSet<QString> seen;
        for (const BoldText &bold : std::as_const(m_texts)) {
            const QString face = describe(bold.font);
            if (!seen.contains(bold.text + face)) {
                seen.insert(bold.text + face);
                QTest::addRow("%s: %s", qPrintable(bold.where), qPrintable(bold.text))
                    << bold.text << bold.font << regular.value(face);
            }
        }
    }

    void wordsStayWhole()
    {
        QFETCH(QString, text);
        QFETCH(QFont, font);
        QFETCH(qreal, regularWidest);
        // A gap under a pixel of the unscaled screen reads as none.
        const qreal pixel = qApp->devicePixelRatio();
        for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
            const qreal bold = widestGap(word, font);
            const qreal regular = widestGap(word, regularOf(font));
            const QString gaps = QStringLiteral("%1, «%2»: a gap of %3 px, in the regular face %4 px, at most %5 px")
                                     .arg(describe(font), word)
                                     .arg(bold, 0, 'f', 2)
                                     .arg(regular, 0, 'f', 2)
                                     .arg(regularWidest, 0, 'f', 2);
            QVERIFY2(bold <= regularWidest + 0.25, qPrintable(gaps));
            QVERIFY2(bold <= qMax(regular, pixel) + 0.75, qPrintable(gaps));
        }
    }

    // The breve and the diaeresis are thickened with their letters: as dark
    // as the letter's strokes, and, in the bold made from Wine's Tahoma,
    // heavier than in the regular face (a drawn bold face, the stand-in
    // where Wine's faces are missing, may keep its marks as they were).
    void marksAsHeavyAsLetters_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("marked");
        for (const QFont &font : boldFonts()) {
            for (const auto &[letter, marked] : {std::pair(u"и", u"й"), std::pair(u"И", u"Й"), std::pair(u"е", u"ё"),
                                                   std::pair(u"Е", u"Ё")}) {
                QTest::addRow("%s: %s", qPrintable(describe(font)), qPrintable(QString::fromUtf16(marked)))
                    << font << QString::fromUtf16(letter) << QString::fromUtf16(marked);
            }
        }
    }

    void marksAsHeavyAsLetters()
    {
        QFETCH(QFont, font);
        QFETCH(QString, letter);
        QFETCH(QString, marked);
        const auto mark = [&](const QFont &f) { return inkAbove(drawn(marked, f), topRow(drawn(letter, f))); };
        const Ink bold = mark(font);
        const Ink regular = mark(regularOf(font));
        const QImage plain = drawn(letter, font);
        const qreal stems = inkAbove(plain, plain.height()).darkest;
        QVERIFY2(bold.darkest >= 0.85 * stems,
                 qPrintable(QStringLiteral("mark %1 dark, strokes %2").arg(bold.darkest).arg(stems)));
        if (platform::Fonts::boldMadeOver() && QFontInfo(font).family() == platform::Fonts::drawnFamily(QStringLiteral("Tahoma")))
            QVERIFY2(bold.total > 1.2 * regular.total,
                     qPrintable(QStringLiteral("mark ink bold %1, regular %2").arg(bold.total).arg(regular.total)));
    }
};

QTEST_MAIN(BoldWordsTest)
#include "tst_boldwords.moc"
