#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// A small TrueType face of the tests' own, built in memory, with the faults
// the made-over bold face puts right. Its glyphs, in a 2048 em, y up:
//   «o»  a ring whose hole is wound like the ring (filled by the nonzero rule);
//   «i»  a stem and a dot above it, the dot wound against the stem;
//   «l»  the stem alone, wound right;
//   «0»  a ring with a hole wound right and an island in the hole wound like
//        the hole, where it should be wound like the ring;
//   the space and .notdef have no ink.
// Contours start at an on-curve point or, in the ring of «o», an off-curve
// one; coordinates go by one byte, by two and by none (the same again).
class TestFace
{
public:
    static QByteArray make(const QString &family, int unitsPerEm = 2048, bool longOffsets = false);

    static constexpr QStringView text = u" oil0";
    enum Glyph { notdef, space, ring, dotted, stem, island, glyphCount };
    static constexpr int designEm = 2048;

    // Where a table lies, read back from a face's directory; record -1 if
    // the face has none of the name.
    struct Table {
        qsizetype record = -1;
        qsizetype offset = 0;
        qsizetype length = 0;
    };
    static Table table(const QByteArray &face, QByteArrayView tag);
    // A glyph's data as loca places it, empty if it cannot be read.
    static QByteArray glyph(const QByteArray &face, int index);

    // Where the fields the broken cases change lie, from the start of what
    // holds them.
    static constexpr qsizetype recordTag = 0, recordOffset = 8, recordLength = 12; // a directory record
    static constexpr qsizetype headIndexToLocFormat = 50, maxpNumGlyphs = 4;
    static constexpr qsizetype glyphEndPoints = 10; // then the instructions' length
    // The shortest a table may be to hold every field a made-over face
    // needs: all of head and hhea, maxp's count, OS/2 up to fsSelection.
    static constexpr qsizetype headLength = 54, hheaLength = 36, maxpLength = 6, os2Length = 64;

    static void put16(QByteArray &data, qsizetype at, quint16 value);
    static void put32(QByteArray &data, qsizetype at, quint32 value);
    static quint16 u16(const QByteArray &data, qsizetype at);
    static quint32 u32(const QByteArray &data, qsizetype at);
};
