/*
 * Builds a small TrueType font in memory from a fixed list of outlines, and reads tables and
 * glyphs back out of such a font. make() scales each outline and encodes it into glyf, gathering
 * loca, hmtx, the overall box and the maxima on the way; the tables that state those totals come
 * after that loop, and the directory that places every table comes last. The order of outlines()
 * is the glyph numbering, which the character map, loca and hmtx all share. For reading, glyph()
 * finds its tables through table(). Numbers are big-endian throughout: the append helpers grow the
 * data, while put16 and put32 overwrite it in place.
 */
#include "testface.h"

#include <QList>
#include <QMap>

#include <algorithm>
#include <cmath>

namespace {

// A contour point in design units. An off-curve point is the control point of a quadratic curve;
// the default lets straight-sided contours be written as bare x, y pairs.
struct Point {
    int x, y;
    bool onCurve = true;
};

// One glyph before scaling. No contours means no ink, but the advance still counts.
struct Outline {
    char16_t character; // 0: not mapped
    int advance;
    QList<QList<Point>> contours;
};

// Outer contours wound clockwise and holes counter-clockwise is the TrueType
// way; the faults are marked.
const QList<Outline> &outlines()
{
    // A glyph's place here is its number, and TestFace::Glyph names the same order, so a glyph
    // added or moved must change in both.
    static const QList<Outline> list = {
        {0, 1024, {}},
        {u' ', 512, {}},
        {u'o',
         1400,
         {{{100, 0, false}, {100, 700}, {100, 1400, false}, {700, 1400}, {1300, 1400, false}, {1300, 700},
           {1300, 0, false}, {700, 0}},
          {{500, 500}, {500, 900}, {900, 900}, {900, 500}}}}, // clockwise: wrong
        {u'i',
         700,
         {{{200, 0}, {200, 1400}, {500, 1400}, {500, 0}},
          {{350, 1600}, {500, 1600, false}, {500, 1750}, {500, 1900, false}, {350, 1900}, {200, 1900, false},
           {200, 1750}, {200, 1600, false}}}}, // counter-clockwise: wrong
        {u'l', 700, {{{200, 0}, {200, 1400}, {500, 1400}, {500, 0}}}},
        {u'0',
         1600,
         {{{100, 0}, {100, 1400}, {1500, 1400}, {1500, 0}},
          {{300, 200}, {1300, 200}, {1300, 1200}, {300, 1200}},
          {{600, 500}, {1000, 500}, {1000, 900}, {600, 900}}}}, // counter-clockwise: wrong
    };
    return list;
}

// High byte first. Negative values go out in two's complement: -500 becomes fe 0c.
void append16(QByteArray &data, int value)
{
    data.append(char((value >> 8) & 0xff));
    data.append(char(value & 0xff));
}

void append32(QByteArray &data, quint32 value)
{
    append16(data, int(value >> 16));
    append16(data, int(value & 0xffff));
}

// One 16-bit unit for each QChar, so a character beyond the BMP goes out as its surrogate pair.
void appendUtf16(QByteArray &data, const QString &text)
{
    for (const QChar c : text)
        append16(data, c.unicode());
}

// Glyph flags.
constexpr quint8 onCurve = 0x01, xShort = 0x02, yShort = 0x04, repeat = 0x08, xSameOrPositive = 0x10,
                 ySameOrPositive = 0x20;

// Hinting instructions that change nothing: set the vectors to y, then to x.
const QByteArray instructions = QByteArray::fromHex("0001");

struct Box {
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// Writes a simple glyph: contour count, box, contour ends, instructions, flags, then all the x
// steps and all the y steps. A glyph without contours gives no bytes and leaves box as the caller
// had it.
QByteArray encodeGlyph(const QList<QList<Point>> &contours, Box &box)
{
    QByteArray glyph;
    if (contours.isEmpty())
        return glyph;
    QList<Point> points;
    for (const QList<Point> &contour : contours)
        points += contour;
    // Starts from the first point, not from zeros: the stem of «i» begins at x 200, and a box
    // grown from 0 would give it a false left edge.
    box = {points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Point &p : std::as_const(points))
        box = {std::min(box.xMin, p.x), std::min(box.yMin, p.y), std::max(box.xMax, p.x), std::max(box.yMax, p.y)};
    append16(glyph, int(contours.size()));
    for (const int v : {box.xMin, box.yMin, box.xMax, box.yMax})
        append16(glyph, v);
    // An end is the index of a contour's last point counted over the whole glyph, hence the start
    // at -1: the 8 and 4 points of «o» give 7 and 11.
    int end = -1;
    for (const QList<Point> &contour : contours)
        append16(glyph, end += int(contour.size()));
    append16(glyph, int(instructions.size()));
    glyph += instructions;

    QList<quint8> flags;
    QByteArray xs, ys;
    // Stores one step in the fewest bytes and returns the flag bits that tell how. No step takes
    // no bytes; a step under 256 takes one, its sign kept in the flag; a longer one takes two,
    // signed, with neither bit set. From (200, 0) to (200, 1400) x adds nothing and y adds 05 78.
    const auto coordinate = [](QByteArray &out, int delta, quint8 shortBit, quint8 sameOrPositive) -> quint8 {
        if (delta == 0)
            return sameOrPositive;
        if (std::abs(delta) < 256) {
            out.append(char(std::abs(delta)));
            return shortBit | (delta > 0 ? sameOrPositive : 0);
        }
        append16(out, delta);
        return 0;
    };
    // Steps run on from one contour to the next; only the glyph's very first point is measured
    // from the origin.
    Point previous{0, 0};
    for (const Point &p : std::as_const(points)) {
        flags.append((p.onCurve ? onCurve : 0) | coordinate(xs, p.x - previous.x, xShort, xSameOrPositive)
                     | coordinate(ys, p.y - previous.y, yShort, ySameOrPositive));
        previous = p;
    }
    // Runs of one flag as the flag and a count.
    for (qsizetype i = 0; i < flags.size();) {
        // The count byte holds the repeats after the first flag, so a run stops at 256 to keep run
        // - 1 within 255.
        qsizetype run = 1;
        while (i + run < flags.size() && flags[i + run] == flags[i] && run < 256)
            ++run;
        if (run > 1) {
            glyph.append(char(flags[i] | repeat));
            glyph.append(char(run - 1));
        } else {
            glyph.append(char(flags[i]));
        }
        i += run;
    }
    glyph += xs + ys;
    // Short loca entries hold half the offset, so every glyph must begin at an even one.
    if (glyph.size() % 2)
        glyph.append('\0');
    return glyph;
}

// The character map in format 4, with one segment for each mapped character and a closing one.
// Glyphs whose character is 0 are left out.
QByteArray cmap()
{
    QList<std::pair<int, int>> codes; // character, glyph
    for (qsizetype g = 0; g < outlines().size(); ++g) {
        if (outlines()[g].character)
            codes.append({outlines()[g].character, int(g)});
    }
    // Format 4 is searched by character code, so segments must ascend. The glyph numbers do not:
    // «0» is glyph 5 but comes before «i», glyph 3.
    std::sort(codes.begin(), codes.end());
    codes.append({0xffff, 0}); // the closing segment: maps to .notdef
    const int segments = int(codes.size());
    // The largest power of two segments, in bytes, and its exponent. Six segments take 12 bytes an
    // array: searchRange is 8, entrySelector 2, and the remainder written below 4.
    int searchRange = 2, entrySelector = 0;
    while (searchRange * 2 <= 2 * segments) {
        searchRange *= 2;
        ++entrySelector;
    }
    QByteArray table;
    append16(table, 0); // version
    append16(table, 1); // one encoding: Windows Unicode BMP
    append16(table, 3);
    append16(table, 1);
    append32(table, 12);
    append16(table, 4); // format
    // 16 fixed bytes, the reserved word among them, and four arrays of two bytes a segment: 64 for
    // six segments.
    append16(table, 16 + 8 * segments);
    append16(table, 0); // language
    append16(table, 2 * segments);
    append16(table, searchRange);
    append16(table, entrySelector);
    append16(table, 2 * segments - searchRange);
    for (const auto &[c, g] : std::as_const(codes))
        append16(table, c);
    append16(table, 0); // reserved
    // The start codes repeat the end codes, as each segment covers a single character.
    for (const auto &[c, g] : std::as_const(codes))
        append16(table, c);
    // The glyph is the character plus this delta, modulo 65536: for «o», 2 - 111 is stored as
    // 65427. The closing 0xffff takes 1, which wraps round to glyph 0.
    for (const auto &[c, g] : std::as_const(codes))
        append16(table, c == 0xffff ? 1 : (g - c) & 0xffff);
    // Range offsets of 0 make the delta alone decide the glyph, so no glyph array follows.
    for (qsizetype i = 0; i < codes.size(); ++i)
        append16(table, 0);
    return table;
}

// The family and style names, each stored for two platforms. Records must stay in order of
// platform, then name id.
QByteArray name(const QString &family)
{
    struct Record {
        int platform, encoding, language, id;
        QString text;
    };
    const QList<Record> records = {
        {1, 0, 0, 1, family}, // Macintosh, Roman: one byte a letter
        {1, 0, 0, 2, QStringLiteral("Regular")},
        {3, 1, 0x409, 1, family}, // Windows, Unicode: UTF-16
        {3, 1, 0x409, 2, QStringLiteral("Regular")},
    };
    QByteArray strings, table;
    append16(table, 0);
    append16(table, int(records.size()));
    // Where the strings begin: a 6-byte header and four 12-byte records put them at 54.
    append16(table, int(6 + 12 * records.size()));
    for (const Record &r : records) {
        QByteArray text;
        if (r.platform == 1)
            text = r.text.toLatin1();
        else
            appendUtf16(text, r.text);
        // Length and offset are in bytes, and the offset is the size of the strings so far, so the
        // text may be added only after its record. "Regular" takes 7 bytes for Macintosh and 14
        // for Windows.
        for (const int v : {r.platform, r.encoding, r.language, r.id, int(text.size()), int(strings.size())})
            append16(table, v);
        strings += text;
    }
    return table + strings;
}

} // namespace

QByteArray TestFace::make(const QString &family, int unitsPerEm, bool longOffsets)
{
    // Rounds to the nearest unit: at 1000 units per em, 1400 becomes 684 (683.59).
    const auto scaled = [unitsPerEm](int v) { return int(std::lround(double(v) * unitsPerEm / designEm)); };
    QByteArray glyf, loca, hmtx;
    Box fontBox;
    int widest = 0, maxPoints = 0, maxContours = 0;
    qint64 advances = 0;
    for (const Outline &outline : outlines()) {
        // A copy, since the outlines are shared by every call and must keep their design units.
        QList<QList<Point>> contours = outline.contours;
        int points = 0;
        for (QList<Point> &contour : contours) {
            for (Point &p : contour)
                p = {scaled(p.x), scaled(p.y), p.onCurve};
            points += int(contour.size());
        }
        maxPoints = std::max(maxPoints, points);
        maxContours = std::max(maxContours, int(contours.size()));
        Box box;
        // Taken before the glyph is added, so this is where it starts. A glyph without ink gets
        // the same offset as the next one.
        if (longOffsets)
            append32(loca, quint32(glyf.size()));
        else
            append16(loca, int(glyf.size() / 2));
        glyf += encodeGlyph(contours, box);
        fontBox = {std::min(fontBox.xMin, box.xMin), std::min(fontBox.yMin, box.yMin),
                   std::max(fontBox.xMax, box.xMax), std::max(fontBox.yMax, box.yMax)};
        const int advance = scaled(outline.advance);
        append16(hmtx, advance);
        // The left bearing equals the box's left edge, as the flags in head promise.
        append16(hmtx, box.xMin);
        widest = std::max(widest, advance);
        advances += advance;
    }
    // One entry more than there are glyphs: the last glyph's length is the difference from this
    // one.
    if (longOffsets)
        append32(loca, quint32(glyf.size()));
    else
        append16(loca, int(glyf.size() / 2));
    const int glyphs = int(outlines().size());
    const int ascent = scaled(1900), descent = scaled(-500);

    QByteArray head;
    append32(head, 0x00010000); // version
    append32(head, 0x00010000); // revision
    append32(head, 0); // checksum adjustment, which nothing here reads
    append32(head, 0x5f0f3cf5); // magic
    append16(head, 0x0003); // baseline at 0, left bearing at the origin
    append16(head, unitsPerEm);
    head += QByteArray(16, '\0'); // created, modified
    for (const int v : {fontBox.xMin, fontBox.yMin, fontBox.xMax, fontBox.yMax})
        append16(head, v);
    append16(head, 0); // macStyle: regular
    append16(head, 8); // smallest readable size
    append16(head, 2); // direction hint
    append16(head, longOffsets ? 1 : 0);
    append16(head, 0); // glyph data format

    QByteArray hhea;
    append32(hhea, 0x00010000);
    for (const int v : {ascent, descent, 0, widest, 0, 0, fontBox.xMax, 1, 0, 0, 0, 0, 0, 0, 0, glyphs})
        append16(hhea, v); // … advanceWidthMax, bearings, extent, caret, reserved, format, numberOfHMetrics

    QByteArray maxp;
    append32(maxp, 0x00010000);
    for (const int v : {glyphs, maxPoints, maxContours, 0, 0, 2, 0, 0, 0, 0, 8, int(instructions.size()), 0, 0})
        append16(maxp, v);

    QByteArray os2;
    append16(os2, 4); // version
    append16(os2, int(advances / glyphs)); // xAvgCharWidth
    append16(os2, 400); // usWeightClass
    append16(os2, 5); // usWidthClass
    // Fills up to byte 62, where fsSelection belongs, whatever was written before it.
    os2 += QByteArray(62 - os2.size(), '\0'); // fsType … vendor
    append16(os2, 0x40); // fsSelection: regular
    append16(os2, 0x20); // first character
    append16(os2, 'o'); // last
    for (const int v : {ascent, descent, 0, ascent, -descent})
        append16(os2, v); // typographic and Windows ascent, descent, gap
    append32(os2, 1); // code pages: Latin 1
    append32(os2, 0);
    for (const int v : {scaled(1000), scaled(1400), 0, int(' '), 1})
        append16(os2, v); // x-height, cap height, default and break characters, context

    QByteArray post;
    append32(post, 0x00030000); // no glyph names
    append32(post, 0); // italic angle
    append16(post, scaled(-200));
    append16(post, scaled(100));
    post += QByteArray(20, '\0');

    // The directory must be sorted by tag, and the map's byte order does that: "OS/2" comes first,
    // capitals sorting before small letters.
    QMap<QByteArray, QByteArray> tables{{"OS/2", os2}, {"cmap", cmap()}, {"glyf", glyf}, {"head", head},
                                        {"hhea", hhea}, {"hmtx", hmtx}, {"loca", loca}, {"maxp", maxp},
                                        {"name", name(family)}, {"post", post}};
    QByteArray face;
    append32(face, 0x00010000);
    const int count = int(tables.size());
    // As in cmap(), with 16-byte records: ten tables give a searchRange of 128, an entrySelector
    // of 3 and a remainder of 32.
    int searchRange = 16, entrySelector = 0;
    while (searchRange * 2 <= 16 * count) {
        searchRange *= 2;
        ++entrySelector;
    }
    append16(face, count);
    append16(face, searchRange);
    append16(face, entrySelector);
    append16(face, 16 * count - searchRange);
    // The tables follow the directory: with ten of them the first lies at 172, a multiple of 4, so
    // padding data alone keeps them all aligned.
    qsizetype at = 12 + 16 * count;
    QByteArray data;
    for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
        face += it.key();
        append32(face, 0); // checksum, which nothing here reads
        append32(face, quint32(at + data.size()));
        append32(face, quint32(it->size()));
        data += *it;
        // Padding comes after the length is recorded, so the directory states the table's true
        // size.
        data += QByteArray((4 - data.size() % 4) % 4, '\0');
    }
    return face + data;
}

// Looks the tag up record by record, stopping short of records that run past the end of the face.
// Offset and length are returned as the directory states them.
TestFace::Table TestFace::table(const QByteArray &face, QByteArrayView tag)
{
    if (face.size() < 12)
        return {};
    for (int i = 0, count = u16(face, 4); i < count; ++i) {
        const qsizetype record = 12 + 16 * qsizetype(i);
        if (record + 16 <= face.size() && QByteArrayView(face.constData() + record, 4) == tag)
            return {record, u32(face, record + recordOffset), u32(face, record + recordLength)};
    }
    return {};
}

QByteArray TestFace::glyph(const QByteArray &face, int index)
{
    const Table head = table(face, "head"), loca = table(face, "loca"), glyf = table(face, "glyf");
    if (head.length < headLength || loca.record < 0 || glyf.record < 0)
        return {};
    const bool longOffsets = u16(face, head.offset + headIndexToLocFormat) != 0;
    const auto offset = [&](int i) -> qsizetype {
        return longOffsets ? u32(face, loca.offset + 4 * i) : 2 * qsizetype(u16(face, loca.offset + 2 * i));
    };
    // Both this glyph's entry and the next are needed. Six glyphs make seven entries, 14 bytes
    // when short, so index 5 just fits and 6 gives an empty result.
    if (loca.length < (index + 2) * (longOffsets ? 4 : 2))
        return {};
    return face.mid(glyf.offset + offset(index), offset(index + 1) - offset(index));
}

// Overwrites two bytes that must already be there; the size of the data does not change.
void TestFace::put16(QByteArray &data, qsizetype at, quint16 value)
{
    data[at] = char(value >> 8);
    data[at + 1] = char(value & 0xff);
}

void TestFace::put32(QByteArray &data, qsizetype at, quint32 value)
{
    put16(data, at, quint16(value >> 16));
    put16(data, at + 2, quint16(value & 0xffff));
}

quint16 TestFace::u16(const QByteArray &data, qsizetype at)
{
    // Through quint8 because char may be signed: a byte of 0xf5 would otherwise spread its sign
    // over the high byte.
    return quint16((quint8(data[at]) << 8) | quint8(data[at + 1]));
}

quint32 TestFace::u32(const QByteArray &data, qsizetype at)
{
    // Widened before the shift, as a quint16 would be promoted to int and its top bit shifted into
    // the sign.
    return (quint32(u16(data, at)) << 16) | u16(data, at + 2);
}
