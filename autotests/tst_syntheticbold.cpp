// The bold face made over from a regular one, read back through Qt: on a
// small face of the test's own (testface.h), whatever fonts are installed,
// and on Wine's Tahoma where it is. Every contour wound the TrueType way, so
// that holes stay open and marks thicken with their letters; the outlines
// otherwise as they were; every glyph with ink wider by what thickening
// adds; filed as a face Qt thickens; broken faces refused, not read past.

#include "testface.h"

#include "platform/text/syntheticbold.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QtTest>

#include <algorithm>

namespace {

const QString family = QStringLiteral("Mirveta Test Face");

// Debian's fonts-wine (under Wine, on its drive Z:).
QByteArray wineTahoma()
{
    QFile file(QStringLiteral(WINE_TAHOMA));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QString tahomaText = QStringLiteral("Сделай первый шаг - йЙёЁЫ velkardo.example");

// Read at one pixel a font unit, without hinting, which would move points.
QRawFont rawFont(const QByteArray &face, int unitsPerEm)
{
    return QRawFont(face, unitsPerEm, QFont::PreferNoHinting);
}

qreal signedArea(const QPolygonF &polygon)
{
    qreal area = 0;
    for (qsizetype i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
        area += polygon[j].x() * polygon[i].y() - polygon[i].x() * polygon[j].y();
    return area / 2;
}

// How many of a glyph's contours are wound against their depth, the number
// of other contours around them: the TrueType way is outer contours
// clockwise and holes counter-clockwise, which in Qt's downward y is a
// positive area for outer contours. -1 if two contours cross, when depth
// means nothing.
int woundWrong(const QPainterPath &outline)
{
    const QList<QPolygonF> contours = outline.toSubpathPolygons();
    int wrong = 0;
    for (qsizetype c = 0; c < contours.size(); ++c) {
        int depth = 0;
        for (qsizetype o = 0; o < contours.size(); ++o) {
            if (o == c)
                continue;
            const auto in = [&](const QPointF &p) { return contours[o].containsPoint(p, Qt::OddEvenFill); };
            const bool all = std::all_of(contours[c].cbegin(), contours[c].cend(), in);
            if (!all && std::any_of(contours[c].cbegin(), contours[c].cend(), in))
                return -1;
            depth += all;
        }
        if ((signedArea(contours[c]) > 0) != (depth % 2 == 0))
            ++wrong;
    }
    return wrong;
}

// The area an outline covers whatever its winding, drawn small enough for
// a quick comparison.
QImage evenOddFill(QPainterPath outline, const QRectF &box)
{
    QImage image(160, 160, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    outline.setFillRule(Qt::OddEvenFill);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(image.width() / box.width(), image.height() / box.height());
    painter.translate(-box.topLeft());
    painter.fillPath(outline, Qt::black);
    return image;
}

QList<quint32> distinct(const QList<quint32> &glyphs)
{
    QList<quint32> seen;
    for (const quint32 glyph : glyphs) {
        if (!seen.contains(glyph))
            seen.append(glyph);
    }
    return seen;
}

constexpr int pixels = 48; // drawn at this size
constexpr QPointF origin(16, 72); // where the baseline starts

QImage drawn(const QString &text, const QFont &font)
{
    QImage image(112, 96, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(origin, text);
    return image;
}

qreal darkness(const QImage &image, const QPoint &at)
{
    return (255 - qGray(image.pixel(at))) / 255.0;
}

// The most two drawings of one size differ by at a pixel, 0 … 1.
qreal difference(const QImage &a, const QImage &b)
{
    qreal most = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            most = qMax(most, qAbs(darkness(a, {x, y}) - darkness(b, {x, y})));
    }
    return most;
}

} // namespace

class SyntheticBoldTest : public QObject
{
    Q_OBJECT

private:
    int m_registered = -1;

    // Each regular face the made-over cases read: the test's own, in both
    // forms of glyph offsets and at another size of em, and Wine's Tahoma.
    static void addFaces()
    {
        QTest::addColumn<QByteArray>("regular");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("unitsPerEm");
        QTest::newRow("own face") << TestFace::make(family) << TestFace::text.toString() << 2048;
        QTest::newRow("own face, long offsets")
            << TestFace::make(family, 2048, true) << TestFace::text.toString() << 2048;
        QTest::newRow("own face, 1000 units") << TestFace::make(family, 1000) << TestFace::text.toString() << 1000;
        QTest::newRow("Wine's Tahoma") << wineTahoma() << tahomaText << 2048;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_registered = QFontDatabase::addApplicationFontFromData(
            platform::SyntheticBold::fromRegular(TestFace::make(family)));
    }

    // Every contour wound the TrueType way, and the outlines otherwise the
    // regular ones: the same area filled by the even-odd rule, which winding
    // does not change.
    void woundOneWay_data() { addFaces(); }

    void woundOneWay()
    {
        QFETCH(QByteArray, regular);
        QFETCH(QString, text);
        QFETCH(int, unitsPerEm);
        if (regular.isEmpty())
            QSKIP("Wine's Tahoma is not installed");
        const QRawFont plain = rawFont(regular, unitsPerEm);
        const QRawFont made = rawFont(platform::SyntheticBold::fromRegular(regular), unitsPerEm);
        QVERIFY(plain.isValid() && made.isValid());
        const QList<quint32> glyphs = distinct(plain.glyphIndexesForString(text));
        QCOMPARE(distinct(made.glyphIndexesForString(text)), glyphs);
        int wrongBefore = 0;
        for (const quint32 glyph : glyphs) {
            const QPainterPath before = plain.pathForGlyph(glyph);
            const QPainterPath after = made.pathForGlyph(glyph);
            const QString which = QStringLiteral("glyph %1").arg(glyph);
            wrongBefore += qMax(0, woundWrong(before));
            QVERIFY2(woundWrong(after) == 0, qPrintable(which));
            if (!before.isEmpty()) {
                const QRectF box = before.boundingRect();
                // Edges drawn the other way round may shade their pixels a
                // little differently.
                const qreal differs = difference(evenOddFill(after, box), evenOddFill(before, box));
                QVERIFY2(differs < 0.02, qPrintable(which + QStringLiteral(" differs by %1").arg(differs)));
            }
        }
        // The face has faults to put right.
        QVERIFY(wrongBefore > 0);
    }

    // Every glyph with ink wider by just what thickening adds at the
    // screen's scale (1/24 em, of the unscaled size), blank ones as they
    // were; the widest and average advance grown with them.
    void advancesGrown_data()
    {
        QTest::addColumn<QByteArray>("regular");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("unitsPerEm");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<int>("growth");
        const QByteArray own = TestFace::make(family);
        const QString text = TestFace::text.toString();
        QTest::newRow("own face at 1") << own << text << 2048 << 1.0 << 85;
        QTest::newRow("own face at 1.25") << own << text << 2048 << 1.25 << 68;
        QTest::newRow("own face at 1.5") << own << text << 2048 << 1.5 << 57;
        QTest::newRow("own face at 2") << own << text << 2048 << 2.0 << 43;
        QTest::newRow("own face, long offsets")
            << TestFace::make(family, 2048, true) << text << 2048 << 1.0 << 85;
        QTest::newRow("own face, 1000 units") << TestFace::make(family, 1000) << text << 1000 << 1.0 << 42;
        QTest::newRow("Wine's Tahoma at 1") << wineTahoma() << tahomaText << 2048 << 1.0 << 85;
        QTest::newRow("Wine's Tahoma at 2") << wineTahoma() << tahomaText << 2048 << 2.0 << 43;
    }

    void advancesGrown()
    {
        QFETCH(QByteArray, regular);
        QFETCH(QString, text);
        QFETCH(int, unitsPerEm);
        QFETCH(qreal, scale);
        QFETCH(int, growth);
        if (regular.isEmpty())
            QSKIP("Wine's Tahoma is not installed");
        QCOMPARE(platform::SyntheticBold::growth(unitsPerEm, scale), growth);
        const QRawFont plain = rawFont(regular, unitsPerEm);
        const QRawFont made = rawFont(platform::SyntheticBold::fromRegular(regular, scale), unitsPerEm);
        QVERIFY(plain.isValid() && made.isValid());
        const QList<quint32> glyphs = plain.glyphIndexesForString(text);
        const QList<QPointF> wide = made.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
        const QList<QPointF> narrow = plain.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const int grown = plain.pathForGlyph(glyphs[i]).isEmpty() ? 0 : growth;
            QVERIFY2(qAbs(wide[i].x() - narrow[i].x() - grown) < 0.01,
                     qPrintable(QStringLiteral("«%1» %2 wide, regular %3").arg(text[i]).arg(wide[i].x()).arg(narrow[i].x())));
        }
        QCOMPARE(made.maxCharWidth(), plain.maxCharWidth() + growth);
        QCOMPARE(made.averageCharWidth(), plain.averageCharWidth() + growth);
    }

    // Qt takes the face, files it under the regular one's family as a bold
    // style, and lighter than bold, so that it thickens it when asked for bold.
    void filedForQtToThicken()
    {
        QVERIFY(m_registered >= 0);
        QCOMPARE(QFontDatabase::applicationFontFamilies(m_registered), QStringList{family});
        QCOMPARE(QFontDatabase::styles(family), QStringList{QStringLiteral("Bold")});
        QCOMPARE(QFontDatabase::weight(family, QStringLiteral("Bold")), platform::SyntheticBold::weightClass);
    }

    // Renamed into a family of the program's own, a regular face and the one
    // made over from it are all Qt files there, under the styles given, with
    // their glyphs as they were; bold text in that family takes the made-over
    // face. Data that is not a face is refused.
    void renamedIntoAFamilyOfItsOwn()
    {
        const QString own = QStringLiteral("Mirveta Renamed Face");
        const QByteArray regular = TestFace::make(family);
        const QByteArray faces[] = {
            platform::SyntheticBold::renamed(regular, own, QStringLiteral("Regular")),
            platform::SyntheticBold::renamed(platform::SyntheticBold::fromRegular(regular), own, QStringLiteral("Bold")),
        };
        for (const QByteArray &face : faces) {
            QVERIFY(!face.isEmpty());
            QCOMPARE(QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFontFromData(face)),
                     QStringList{own});
        }
        QStringList styles = QFontDatabase::styles(own);
        styles.sort();
        QCOMPARE(styles, (QStringList{QStringLiteral("Bold"), QStringLiteral("Regular")}));
        QCOMPARE(QFontDatabase::weight(own, QStringLiteral("Bold")), platform::SyntheticBold::weightClass);
        QFont bold(own);
        bold.setPixelSize(pixels);
        bold.setBold(true);
        QCOMPARE(QFontInfo(bold).family(), own);
        QCOMPARE(QFontInfo(bold).styleName(), QStringLiteral("Bold"));

        const QRawFont before(regular, pixels), after(faces[0], pixels);
        QVERIFY(before.isValid() && after.isValid());
        const QList<quint32> glyphs = before.glyphIndexesForString(TestFace::text.toString());
        QCOMPARE(after.glyphIndexesForString(TestFace::text.toString()), glyphs);
        for (const quint32 glyph : glyphs)
            QCOMPARE(after.pathForGlyph(glyph), before.pathForGlyph(glyph));

        QVERIFY(platform::SyntheticBold::renamed(QByteArray("no face here").repeated(20), own, QStringLiteral("Bold"))
                    .isEmpty());
    }

    // Drawn in bold, each glyph covers at least what it covers drawn
    // regular: FreeType thickens by the winding of the whole glyph, and a
    // contour wound against it gets thinner. The holes stay open.
    void thickenedWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPointF>("blank"); // in font units, y up; null: none
        QTest::newRow("o, its hole") << QStringLiteral("o") << QPointF(700, 700);
        QTest::newRow("i, its dot") << QStringLiteral("i") << QPointF();
        QTest::newRow("l") << QStringLiteral("l") << QPointF();
        QTest::newRow("0, an island in its hole") << QStringLiteral("0") << QPointF(450, 700);
    }

    void thickenedWhole()
    {
        QFETCH(QString, text);
        QFETCH(QPointF, blank);
        QFont font(family);
        font.setPixelSize(pixels);
        font.setHintingPreference(QFont::PreferNoHinting);
        QCOMPARE(QFontInfo(font).family(), family);
        const QImage regular = drawn(text, font);
        font.setBold(true);
        const QImage bold = drawn(text, font);
        int inked = 0;
        for (int y = 0; y < regular.height(); ++y) {
            for (int x = 0; x < regular.width(); ++x) {
                if (darkness(regular, {x, y}) < 0.9)
                    continue;
                ++inked;
                QVERIFY2(darkness(bold, {x, y}) >= 0.5,
                         qPrintable(QStringLiteral("(%1, %2) %3 dark, regular %4")
                                        .arg(x)
                                        .arg(y)
                                        .arg(darkness(bold, {x, y}))
                                        .arg(darkness(regular, {x, y}))));
            }
        }
        QVERIFY(inked > 0);
        QVERIFY(bold != regular);
        if (!blank.isNull()) {
            const qreal unit = qreal(pixels) / TestFace::designEm;
            const QPoint at = (origin + QPointF(blank.x(), -blank.y()) * unit).toPoint();
            QCOMPARE_LT(darkness(regular, at), 0.1);
            QCOMPARE_LT(darkness(bold, at), 0.1);
        }
    }

    // Data that is not a whole TrueType face, or lacks what a made-over face
    // needs, is refused, not read past.
    void brokenFacesRefused_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not a face") << QByteArray("<html>no font here</html>").repeated(20);
        QTest::newRow("header only") << QByteArray::fromHex("00010000ffff000000000000");
        const QByteArray face = TestFace::make(family);
        QVERIFY(!platform::SyntheticBold::fromRegular(face).isEmpty());
        for (const qsizetype length : {qsizetype(12), qsizetype(100), face.size() / 2, face.size() - 1})
            QTest::addRow("cut at %lld", qlonglong(length)) << face.left(length);
        const auto changed = [&face](QByteArrayView tag, qsizetype field, quint32 value, bool wide = false) {
            QByteArray data = face;
            const TestFace::Table table = TestFace::table(face, tag);
            if (wide)
                TestFace::put32(data, table.offset + field, value);
            else
                TestFace::put16(data, table.offset + field, quint16(value));
            return data;
        };
        const auto directory = [&face](QByteArrayView tag, qsizetype field, quint32 value) {
            QByteArray data = face;
            TestFace::put32(data, TestFace::table(face, tag).record + field, value);
            return data;
        };
        for (const char *tag : {"head", "hhea", "maxp", "OS/2", "hmtx", "loca", "glyf"})
            QTest::addRow("without %s", tag) << directory(tag, TestFace::recordTag, 0x6e6f6e65); // "none"
        for (const auto &[tag, length] : {std::pair("head", TestFace::headLength), std::pair("hhea", TestFace::hheaLength),
                                          std::pair("maxp", TestFace::maxpLength), std::pair("OS/2", TestFace::os2Length)})
            QTest::addRow("%s too short", tag) << directory(tag, TestFace::recordLength, quint32(length - 1));
        QTest::newRow("a table past the end") << directory("post", TestFace::recordOffset, quint32(face.size() - 8));
        QTest::newRow("a table's length past the end")
            << directory("glyf", TestFace::recordLength, quint32(face.size()));
        const TestFace::Table loca = TestFace::table(face, "loca"), glyf = TestFace::table(face, "glyf");
        QTest::newRow("more glyphs than loca places")
            << changed("maxp", TestFace::maxpNumGlyphs, TestFace::glyphCount + 1);
        QTest::newRow("loca going back") << changed("loca", 2 * TestFace::stem, 0);
        QTest::newRow("loca past glyf") << changed("loca", 2 * TestFace::glyphCount, quint32(glyf.length / 2 + 1));
        QTest::newRow("hmtx shorter than its metrics")
            << directory("hmtx", TestFace::recordLength, quint32(4 * TestFace::glyphCount - 1));
        QVERIFY(loca.length == 2 * (TestFace::glyphCount + 1));
    }

    void brokenFacesRefused()
    {
        QFETCH(QByteArray, data);
        QVERIFY(platform::SyntheticBold::fromRegular(data).isEmpty());
    }

    // A glyph wound right, or one that cannot be read, is kept as it was,
    // its hinting with it, and the rest of the face made over around it.
    void glyphsKept_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("glyph");
        const QByteArray face = TestFace::make(family);
        const TestFace::Table glyf = TestFace::table(face, "glyf"), loca = TestFace::table(face, "loca");
        const auto start = [&](int glyph) { return glyf.offset + 2 * qsizetype(TestFace::u16(face, loca.offset + 2 * glyph)); };
        const auto changed = [&](int glyph, qsizetype field, quint16 value) {
            QByteArray data = face;
            TestFace::put16(data, start(glyph) + field, value);
            return data;
        };
        QTest::newRow("wound right") << face << int(TestFace::stem);
        // The ring's two contours end at points 7 and 11.
        QTest::newRow("contours ending out of order") << changed(TestFace::ring, TestFace::glyphEndPoints + 2, 7)
                                                      << int(TestFace::ring);
        QTest::newRow("more points than the glyph holds")
            << changed(TestFace::ring, TestFace::glyphEndPoints + 2, 0x7fff) << int(TestFace::ring);
        QTest::newRow("instructions past the glyph's end")
            << changed(TestFace::ring, TestFace::glyphEndPoints + 4, 0xffff) << int(TestFace::ring);
        QByteArray cut = face;
        const qsizetype half = (start(TestFace::island + 1) - start(TestFace::island)) / 4 * 2;
        TestFace::put16(cut, loca.offset + 2 * (TestFace::island + 1),
                        quint16((start(TestFace::island) - glyf.offset + half) / 2));
        QTest::newRow("the glyph cut in half") << cut << int(TestFace::island);
    }

    void glyphsKept()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, glyph);
        const QByteArray made = platform::SyntheticBold::fromRegular(data);
        QVERIFY(!made.isEmpty());
        QCOMPARE(TestFace::glyph(made, glyph), TestFace::glyph(data, glyph));
        // The dot of «i» is still turned round.
        QVERIFY(TestFace::glyph(made, TestFace::dotted) != TestFace::glyph(data, TestFace::dotted));
    }
};

QTEST_MAIN(SyntheticBoldTest)
#include "tst_syntheticbold.moc"
