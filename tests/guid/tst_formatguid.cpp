/*
 * Qt Test cases for GUID formatting. FormatGuidText renders a GUID given as text in one format of
 * the table, with lower-case, byte-swap, prefix and suffix options. FormatGuid renders a parsed
 * TGuid, and FormatKeyToIndex maps a format key to its index. Each data function builds named rows
 * that its test fetches and compares. The later tests tie the paths together: text and value
 * renderings must agree, and a value of all F digits must meet GuidFormatLengthBound exactly.
 */
#include <QSet>
#include <QTest>

#include "guid.h"

#include "formatguidtext.h"
#include "sampleoutputs.h"

namespace {
// Every byte differs (01 up to 10), so any reordering shows in the output: a swap turns the first
// three fields into 04030201-0605-0807 and leaves the last eight bytes in place.
const QString Sample = QStringLiteral("{01020304-0506-0708-090A-0B0C0D0E0F10}");
}

class TestFormatGuid : public QObject
{
    Q_OBJECT

private slots:
    void sampleInEveryFormat_data();
    void sampleInEveryFormat();
    void chooserSamplesMatchOutputWhereTheySay();
    void options_data();
    void options();
    void wordFormatsOverTheWholeRange_data();
    void wordFormatsOverTheWholeRange();
    void longestRenderings_data();
    void longestRenderings();
    void lengthBoundIsTheLongestRendering_data();
    void lengthBoundIsTheLongestRendering();
    void everyKeyOfTheTable();
    void notAGuid_data();
    void notAGuid();
    void swapOfNonGuidRaises();
    void formatKeys_data();
    void formatKeys();
    void valueRendersAsText_data();
    void valueRendersAsText();
};

void TestFormatGuid::sampleInEveryFormat_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    const QStringList outputs = SampleGuidOutputs();
    // Row i expects entry i of SampleGuidOutputs, so that list has to follow the table's index
    // order.
    for (int i = 0; i < outputs.size(); ++i)
        QTest::addRow("%d %s", i, qPrintable(GuidFormatName(i))) << i << outputs.at(i);
    // An index outside 0 to GuidFormatCount-1 at either end returns the text unchanged.
    QTest::addRow("index -1 leaves the text") << -1 << Sample;
    QTest::addRow("index past the table leaves the text") << GuidFormatCount << Sample;
}

void TestFormatGuid::sampleInEveryFormat()
{
    QFETCH(int, index);
    QFETCH(QString, expected);
    QCOMPARE(FormatGuidText(Sample, index, false, false, QString(), QString()), expected);
}

void TestFormatGuid::chooserSamplesMatchOutputWhereTheySay()
{
    for (int i = 0; i < GuidFormatCount; ++i) {
        QVERIFY(!GuidFormatName(i).isEmpty());
        const QString output = FormatGuidText(Sample, i, false, false, QString(), QString());
        // Those five samples separate the members with a bare comma; the output
        // always uses ", ".
        if (i == 6 || i == 7 || (i >= 9 && i <= 11))
            QCOMPARE(GuidFormatSample(i).replace(QStringLiteral(", "), QStringLiteral(",")),
                     QString(output).replace(QStringLiteral(", "), QStringLiteral(",")));
        else
            QCOMPARE(GuidFormatSample(i), output);
    }
    // Two names are pinned to their indices, so a reordered table fails here as well as in the
    // sample rows.
    QCOMPARE(GuidFormatName(0), QStringLiteral("Registry {xx-xx}"));
    QCOMPARE(GuidFormatName(18), QStringLiteral("HEX 128-bit"));
    // A name past the table is empty rather than an error.
    QVERIFY(GuidFormatName(GuidFormatCount).isEmpty());
}

void TestFormatGuid::options_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<bool>("swap");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("expected");

    QTest::addRow("lower registry") << Sample << 0 << true << false << QString() << QString()
                                    << QStringLiteral("{01020304-0506-0708-090a-0b0c0d0e0f10}");
    // Lower case touches only the hex digits; the macro name and the <<...>> placeholders keep
    // their case.
    QTest::addRow("lower OLE keeps fixed words")
        << Sample << 9 << true << false << QString() << QString()
        << QStringLiteral("IMPLEMENT_OLECREATE(<<class>>, <<external_name>>, 0x01020304, 0x0506, 0x0708, "
                          "0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f, 0x10);");
    QTest::addRow("lower const GUID")
        << Sample << 11 << true << false << QString() << QString()
        << QStringLiteral("static const GUID <<name>> = {0x01020304, 0x0506, 0x0708, {0x09, 0x0a, 0x0b, "
                          "0x0c, 0x0d, 0x0e, 0x0f, 0x10}};");
    QTest::addRow("lower URN") << Sample << 5 << true << false << QString() << QString()
                               << QStringLiteral("urn:uuid:01020304-0506-0708-090a-0b0c0d0e0f10");
    // The prefix is added after lowering, so HEXTORAW keeps its capitals.
    QTest::addRow("prefix keeps capitals")
        << Sample << 4 << true << false << QStringLiteral("HEXTORAW('") << QStringLiteral("')")
        << QStringLiteral("HEXTORAW('0102030405060708090a0b0c0d0e0f10')");
    QTest::addRow("swap registry") << Sample << 0 << false << true << QString() << QString()
                                   << QStringLiteral("{04030201-0605-0807-090A-0B0C0D0E0F10}");
    // Swapped, the sixteen bytes lie in memory as 01 02 ... 10, and INT32 reads them as four
    // little-endian words: 0x04030201 = 67305985, 0x08070605 = 134678021, and so on.
    QTest::addRow("swap INT32") << Sample << 13 << false << true << QString() << QString()
                                << QStringLiteral("67305985-134678021-202050057-269422093");
    // HEX128 reads the same sixteen memory bytes as one little-endian number and prints it from
    // the most significant byte, so 10 comes first and 01 last.
    QTest::addRow("swap HEX128") << Sample << 18 << false << true << QString() << QString()
                                 << QStringLiteral("100F0E0D0C0B0A090807060504030201");
    // A swap parses the text and renders the value again, so the digits come out upper case even
    // though the input was lower.
    QTest::addRow("swap of lower-case input is upper")
        << Sample.toLower() << 3 << false << true << QString() << QString()
        << QStringLiteral("04030201-0605-0807-090A-0B0C0D0E0F10");
    // Without a swap, the bracket format edits the text itself, so lower-case digits stay as they
    // were typed.
    QTest::addRow("lower-case input stays as typed")
        << Sample.toLower() << 1 << false << false << QString() << QString()
        << QStringLiteral("[01020304-0506-0708-090a-0b0c0d0e0f10]");
    // Format 14 parses the text: memory bytes 04 03 02 01 06 05 08 07 ... give the words
    // 0x01020304, 0x07080506, 0x0C0B0A09 and 0x100F0E0D, all upper case.
    QTest::addRow("lower-case input parsed upper")
        << Sample.toLower() << 14 << false << false << QString() << QString()
        << QStringLiteral("01020304-07080506-0C0B0A09-100F0E0D");
    // The order is swap first, then lower case of the digits, then the prefix and suffix around
    // the result.
    QTest::addRow("swap, lower, prefix and suffix in order")
        << Sample << 7 << true << true << QStringLiteral("GUID X = {") << QStringLiteral("};")
        << QStringLiteral(
               "GUID X = {0x04030201, 0x0605, 0x0807, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f, 0x10};");
    // Blanks at the edges of the affixes are kept, not trimmed.
    QTest::addRow("blank-edged prefix and suffix kept")
        << Sample << 3 << false << false << QStringLiteral("  ") << QStringLiteral("  ")
        << QStringLiteral("  01020304-0506-0708-090A-0B0C0D0E0F10  ");
    // Even with an index that selects no format, lower case and the affixes still apply to the
    // unchanged text.
    QTest::addRow("out of range still lower and affixed")
        << Sample << 42 << true << false << QStringLiteral("<") << QStringLiteral(">")
        << QStringLiteral("<{01020304-0506-0708-090a-0b0c0d0e0f10}>");
    // Non-ASCII letters in the prefix are kept as given, not lowered.
    QTest::addRow("non-ASCII prefix")
        << Sample << 4 << true << false << QString::fromUtf16(u"ÄÖ ") << QString()
        << QString::fromUtf16(u"ÄÖ 0102030405060708090a0b0c0d0e0f10");
}

void TestFormatGuid::options()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(bool, lower);
    QFETCH(bool, swap);
    QFETCH(QString, prefix);
    QFETCH(QString, suffix);
    QFETCH(QString, expected);
    QCOMPARE(FormatGuidText(text, index, lower, swap, prefix, suffix), expected);
}

void TestFormatGuid::wordFormatsOverTheWholeRange_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    const QString zero = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
    const QString ones = QStringLiteral("{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}");
    // Format 12 prints D1, D2 and D3 as unsigned decimals, then each of the last eight bytes as
    // three digits: two zero bytes give 000000 and six give eighteen zeros.
    QTest::addRow("INT unsigned D1") << QStringLiteral("{FFFFFFFF-0000-0000-0000-000000000000}") << 12
                                     << QStringLiteral("4294967295-0-0-000000-000000000000000000");
    // The decimal 128-bit form of zero is a single 0, but the hex form keeps a full byte, 00.
    QTest::addRow("zero INT128") << zero << 17 << QStringLiteral("0");
    QTest::addRow("zero HEX128") << zero << 18 << QStringLiteral("00");
    QTest::addRow("zero INT32") << zero << 13 << QStringLiteral("0-0-0-0");
    QTest::addRow("zero INT64") << zero << 15 << QStringLiteral("0-0");
    QTest::addRow("zero HEX64") << zero << 16 << QStringLiteral("0000000000000000-0000000000000000");
    QTest::addRow("max INT128") << ones << 17 << QStringLiteral("340282366920938463463374607431768211455");
    QTest::addRow("max HEX128") << ones << 18 << QStringLiteral("FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF");
    QTest::addRow("max INT64") << ones << 15 << QStringLiteral("18446744073709551615-18446744073709551615");
    QTest::addRow("max INT32") << ones << 13 << QStringLiteral("4294967295-4294967295-4294967295-4294967295");
    QTest::addRow("max INT") << ones << 12
                             << QStringLiteral("4294967295-65535-65535-255255-255255255255255255");
    // A zero top byte (the last byte of the text) is dropped whole, leaving 30 digits.
    QTest::addRow("HEX128 drops a zero top byte") << QStringLiteral("{01020304-0506-0708-090A-0B0C0D0E0F00}")
                                                  << 18 << QStringLiteral("0F0E0D0C0B0A090708050601020304");
    // Digits are dropped only by whole zero bytes, so the top byte 0F keeps its leading 0.
    QTest::addRow("HEX128 keeps a leading zero digit")
        << QStringLiteral("{01020304-0506-0708-090A-0B0C0D0E0F0F}") << 18
        << QStringLiteral("0F0F0E0D0C0B0A090708050601020304");
    QTest::addRow("HEX128 of one") << QStringLiteral("{00000001-0000-0000-0000-000000000000}") << 18
                                   << QStringLiteral("01");
    // Byte 8 in memory (the first byte of the fourth group) is bit 64, so 01 there gives 2^64.
    QTest::addRow("INT128 of 2^64") << QStringLiteral("{00000000-0000-0000-0100-000000000000}") << 17
                                    << QStringLiteral("18446744073709551616");
    QTest::addRow("INT128 of 10^27 boundary") << QStringLiteral("{E8000000-803C-9FD0-3C2E-3B0300000000}")
                                              << 17 << QStringLiteral("1000000000000000000000000000");
    QTest::addRow("INT128 with every chunk non-zero")
        << QStringLiteral("{EB1F0AD2-CBCC-B4DE-7AC4-865AA84C3B4B}") << 17
        << QStringLiteral("100000000000000000012345678901234567890");
    // 0x80 in the last byte sets bit 127, so the result is 2^127 and the high bit is read as
    // unsigned.
    QTest::addRow("INT128 top bit") << QStringLiteral("{00000000-0000-0000-0000-000000000080}") << 17
                                    << QStringLiteral("170141183460469231731687303715884105728");
}

void TestFormatGuid::wordFormatsOverTheWholeRange()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(QString, expected);
    QCOMPARE(FormatGuidText(text, index, false, false, QString(), QString()), expected);
}

void TestFormatGuid::notAGuid_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("expected");
    const QString plain = QStringLiteral("Not{A}-GUID-{x}");
    QTest::addRow("0 plain") << plain << 0 << false << plain;
    QTest::addRow("1 brackets") << plain << 1 << false << QStringLiteral("Not[A]-GUID-{x}");
    QTest::addRow("2 parens") << plain << 2 << false << QStringLiteral("Not(A)-GUID-{x}");
    QTest::addRow("3 braces removed") << plain << 3 << false << QStringLiteral("NotA-GUID-{x}");
    // With a non-GUID text, format 4 removes the braces and the hyphens, and lower case applies to
    // the whole text.
    QTest::addRow("4 hyphens too") << plain << 4 << true << QStringLiteral("notaguid{x}");
    QTest::addRow("5 urn") << plain << 5 << false << QStringLiteral("urn:uuid:NotA-GUID-{x}");
    QTest::addRow("6 unchanged") << plain << 6 << false << plain;
    QTest::addRow("7 unchanged, lower") << plain << 7 << true << plain.toLower();
    // Format 8 wraps the raw text in [' and '].
    QTest::addRow("8 delphi") << plain << 8 << false << QStringLiteral("['Not{A}-GUID-{x}']");
    QTest::addRow("9 wrapped") << plain << 9 << false
                               << QStringLiteral(
                                      "IMPLEMENT_OLECREATE(<<class>>, <<external_name>>, Not{A}-GUID-{x});");
    QTest::addRow("10 wrapped, lower body")
        << plain << 10 << true << QStringLiteral("DEFINE_GUID(<<name>>, not{a}-guid-{x});");
    // Format 11 leaves a non-GUID text unchanged even when lower case is asked for, unlike format
    // 10 in the row above.
    QTest::addRow("11 unchanged, never lowered") << plain << 11 << true << plain;
    QTest::addRow("17 unchanged") << plain << 17 << false << plain;
    // Empty text stays empty whichever format is chosen.
    QTest::addRow("empty 3") << QString() << 3 << false << QString();
    QTest::addRow("empty 17") << QString() << 17 << false << QString();
}

void TestFormatGuid::notAGuid()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(bool, lower);
    QFETCH(QString, expected);
    QCOMPARE(FormatGuidText(text, index, lower, false, QString(), QString()), expected);
}

void TestFormatGuid::swapOfNonGuidRaises()
{
    // A swap needs a real GUID: the call must throw EConvertError with the text quoted in the
    // message, and returning normally fails the test.
    try {
        FormatGuidText(QStringLiteral("hello"), 0, false, true, QString(), QString());
        QFAIL("no error raised");
    } catch (const EConvertError &error) {
        QCOMPARE(error.Message(), QStringLiteral("'hello' is not a valid GUID value"));
    }
}

void TestFormatGuid::formatKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("index");
    // Keys are trimmed of blanks, tabs and line ends. They match whole, so HEX differs from HEXH,
    // and they ignore ASCII case.
    QTest::addRow("blank-edged hex128") << QStringLiteral(" hex128 ") << 18;
    QTest::addRow("braced hex") << QStringLiteral("{hex}") << 0;
    QTest::addRow("HEXHCB") << QStringLiteral("HEXHCB") << 0;
    QTest::addRow("reg") << QStringLiteral("reg") << 0;
    QTest::addRow("HEX is not HEXH") << QStringLiteral("HEX") << 4;
    QTest::addRow("HEXH") << QStringLiteral("hexh") << 3;
    QTest::addRow("tabs and newlines trimmed") << QStringLiteral("\tConstGuid\r\n") << 11;
    QTest::addRow("int") << QStringLiteral("Int") << 12;
    // A blank inside the key is not trimmed, so the key matches nothing.
    QTest::addRow("blank inside") << QStringLiteral("HEX 128") << -1;
    QTest::addRow("empty") << QString() << -1;
    // A key is never read as an index number.
    QTest::addRow("number") << QStringLiteral("3") << -1;
    QTest::addRow("dotted i is not I") << QString::fromUtf16(u"\u0130NT") << -1;
}

void TestFormatGuid::formatKeys()
{
    QFETCH(QString, key);
    QFETCH(int, index);
    QCOMPARE(FormatKeyToIndex(key), index);
}

void TestFormatGuid::longestRenderings_data()
{
    // Every field at its largest value has the most digits it can have.
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("length");
    QTest::addRow("Pascal fields") << 6 << 63;
    QTest::addRow("C++ members") << 7 << 74;
    QTest::addRow("IMPLEMENT_OLECREATE") << 9 << 126;
    QTest::addRow("DEFINE_GUID") << 10 << 98;
    QTest::addRow("static const GUID") << 11 << 108;
    QTest::addRow("INT") << 12 << 48;
    QTest::addRow("INT 32-bit") << 13 << 43;
    QTest::addRow("INT 64-bit") << 15 << 41;
    QTest::addRow("INT 128-bit") << 17 << 39;
    QTest::addRow("HEX 128-bit") << 18 << 32;
}

void TestFormatGuid::longestRenderings()
{
    QFETCH(int, index);
    QFETCH(int, length);
    const QString ones = QStringLiteral("{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}");
    // The length must not depend on case or swap; swapping all-F bytes changes nothing.
    for (const bool lowerCase : {false, true}) {
        for (const bool swap : {false, true}) {
            const QString text = FormatGuidText(ones, index, lowerCase, swap, QString(), QString());
            QCOMPARE(text.size(), length);
            QVERIFY(!text.contains(QChar(0)));
        }
    }
}

void TestFormatGuid::lengthBoundIsTheLongestRendering_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < GuidFormatCount; ++i)
        QTest::addRow("%d %s", i, qPrintable(GuidFormatName(i))) << i;
}

void TestFormatGuid::lengthBoundIsTheLongestRendering()
{
    // Every member at its largest value has the most digits it can have, so
    // the bound the buffers are sized by is met exactly, never passed.
    QFETCH(int, index);
    // Every field holds its largest value, so every decimal field has its most digits.
    const TGuid ones = {0xFFFFFFFF, 0xFFFF, 0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    // The bound is read from the table entry GuidFormats[index], not from the rendered text.
    const auto bound = qsizetype(GuidFormatLengthBound(GuidFormats[index]));
    for (const bool lowerCase : {false, true})
        QCOMPARE(FormatGuid(ones, {index, lowerCase, false, QString(), QString(), QString(), nullptr}).size(),
                 bound);
    // Zero may come out shorter (INT128 gives just 0) but must never pass the bound.
    const TGuid zero{};
    QVERIFY(FormatGuid(zero, {index, false, false, QString(), QString(), QString(), nullptr}).size() <=
            bound);
}

void TestFormatGuid::everyKeyOfTheTable()
{
    // No key may belong to two formats, and each key, also in lower case, maps back to its own
    // index.
    QSet<QString> seen;
    for (int i = 0; i < GuidFormatCount; ++i) {
        const QStringList keys = GuidFormatKeys(i);
        QVERIFY2(!keys.isEmpty(), qPrintable(GuidFormatName(i)));
        for (const QString &key : keys) {
            QVERIFY2(!seen.contains(key), qPrintable(key));
            seen.insert(key);
            QCOMPARE(FormatKeyToIndex(key), i);
            QCOMPARE(FormatKeyToIndex(key.toLower()), i);
        }
    }
    // An index outside the table has no keys.
    QVERIFY(GuidFormatKeys(-1).isEmpty());
    QVERIFY(GuidFormatKeys(GuidFormatCount).isEmpty());
}

void TestFormatGuid::valueRendersAsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("lowerCase");
    QTest::addColumn<bool>("swap");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("suffix");
    // Four values: all zero, all F, the sample, and one with mixed letters and digits.
    const QString values[] = {QStringLiteral("{00000000-0000-0000-0000-000000000000}"),
                              QStringLiteral("{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}"), Sample,
                              QStringLiteral("{A1B2C3D4-E5F6-0718-293A-4B5C6D7E8F90}")};
    for (const QString &text : values) {
        // The index runs one step past each end of the table, and the three flag bits give all
        // eight combinations of lower case, swap and affixes.
        for (int index = -1; index <= GuidFormatCount; ++index) {
            for (int flags = 0; flags < 8; ++flags) {
                const bool lower = flags & 1;
                const bool swap = flags & 2;
                const bool affixes = flags & 4;
                // Rows are named by the first eight hex digits of the value, its index and its
                // flags.
                QTest::addRow("%s %d%s%s%s", qPrintable(text.mid(1, 8)), index, lower ? " lower" : "",
                              swap ? " swap" : "", affixes ? " affixes" : "")
                    << text << index << lower << swap << (affixes ? QStringLiteral("Ab <") : QString())
                    << (affixes ? QStringLiteral("> \u00c9Z") : QString());
            }
        }
    }
}

void TestFormatGuid::valueRendersAsText()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(bool, lowerCase);
    QFETCH(bool, swap);
    QFETCH(QString, prefix);
    QFETCH(QString, suffix);
    TGuid guid;
    // The value is parsed from the registry form; every entry of values must parse.
    QVERIFY(TryRegistryTextToGuid(text, guid));

    // Lower-case digits keep the brace and hyphen formats on their text
    // rules, so the value's rendering is checked against those as well.
    const QString fromText =
        FormatGuidText(lowerCase ? text.toLower() : text, index, lowerCase, swap, prefix, suffix);
    TGuidRenderOptions options{
        .FormatIndex = index, .LowerCase = lowerCase, .SwapBytes = swap, .Prefix = prefix, .Suffix = suffix};
    QCOMPARE(FormatGuid(guid, options), fromText);

    // Swapping is a property of the value, whatever the format.
    TGuidRenderOptions unswapped = options;
    unswapped.SwapBytes = false;
    // Swapping the value first and rendering it without a swap must give the same text as a
    // swapped rendering.
    QCOMPARE(FormatGuid(swap ? SwapGuidBytes(guid) : guid, unswapped), fromText);

    // A line end follows the suffix; appending keeps what was there.
    options.LineEnd = QStringLiteral("\r\n");
    QCOMPARE(FormatGuid(guid, options), fromText + QStringLiteral("\r\n"));
    QString lines = QStringLiteral("before\n");
    // Appending must keep what the string already held and add the same text and line end.
    AppendFormattedGuid(lines, guid, options);
    QCOMPARE(lines, QStringLiteral("before\n") + fromText + QStringLiteral("\r\n"));
}

// A GUI-less main: no widgets are needed, so no QApplication is made.
QTEST_GUILESS_MAIN(TestFormatGuid)
#include "tst_formatguid.moc"
