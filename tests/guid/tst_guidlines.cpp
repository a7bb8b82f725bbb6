// GUIDs read from text one per line: which lines hold a GUID, where lines
// end, and what a pasted text gives (GUIDs, skipped lines, the first one
// shown, a stop part way).

#include <QTest>

#include "guidlines.h"

using namespace Qt::StringLiterals;

namespace {

// One GUID in registry text, used as the expected value and as line content.
const char *const Sample = "{01020304-0506-0708-090A-0B0C0D0E0F10}";

// No GUID becomes an empty QString, matching the empty expected column.
QString RegistryText(const std::optional<TGuid> &guid)
{
    return guid ? GuidToRegistryText(*guid) : QString();
}

// The callback returns true on every line so ForEachLine goes on to the end of the text.
QStringList Lines(const QByteArray &text)
{
    QStringList lines;
    ForEachLine(text, [&lines](QByteArrayView line) {
        lines << QString::fromLatin1(line);
        return true;
    });
    return lines;
}

QStringList RegistryTexts(const std::vector<TGuid> &guids)
{
    QStringList texts;
    for (const TGuid &guid : guids)
        texts << GuidToRegistryText(guid);
    return texts;
}

} // namespace

class TestGuidLines : public QObject
{
    Q_OBJECT

private slots:
    void guidFromLine_data();
    void guidFromLine();
    void lineEnds_data();
    void lineEnds();
    void loneCarriageReturnsInALongText();
    void mixedText();
    void skippedLineIsShownShort_data();
    void skippedLineIsShownShort();
    void quotableLineText_data();
    void quotableLineText();
    void stopEndsTheReading();
};

void TestGuidLines::guidFromLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("expected"); // empty: no GUID
    const QString sample = QString::fromLatin1(Sample);
    QTest::addRow("braces") << QByteArray(Sample) << sample;
    QTest::addRow("parentheses") << "(01020304-0506-0708-090a-0b0c0d0e0f10)"_ba << sample;
    QTest::addRow("bare") << "01020304-0506-0708-090A-0B0C0D0E0F10"_ba << sample;
    QTest::addRow("URN any case") << "URN:uuid:01020304-0506-0708-090a-0b0c0d0e0f10"_ba << sample;
    QTest::addRow("32 hex digits") << "0102030405060708090a0b0c0d0e0f10"_ba << sample;
    // Space, tab, vertical tab and form feed on either side are trimmed.
    QTest::addRow("blanks around") << " \t\v\f{01020304-0506-0708-090A-0B0C0D0E0F10}\t "_ba << sample;
    QTest::addRow("empty") << QByteArray() << QString();
    QTest::addRow("mixed brackets") << "{01020304-0506-0708-090A-0B0C0D0E0F10)"_ba << QString();
    // Anything after the GUID other than blanks makes the line fail.
    QTest::addRow("text after") << "{01020304-0506-0708-090A-0B0C0D0E0F10};"_ba << QString();
    QTest::addRow("blank inside") << "{01020304-0506-0708-090A-0B0C0D0E0F1 }"_ba << QString();
    QTest::addRow("not hex") << "{0102030G-0506-0708-090A-0B0C0D0E0F10}"_ba << QString();
    // Only ASCII blanks are trimmed, so a UTF-8 no-break space in front of the GUID makes the line
    // fail.
    QTest::addRow("no-break space around") << "\xC2\xA0"
                                              "01020304-0506-0708-090A-0B0C0D0E0F10"_ba
                                           << QString();
    QTest::addRow("C initialiser") << "{0x01020304, 0x0506, 0x0708, {0x09, 0x0A}}"_ba << QString();
}

void TestGuidLines::guidFromLine()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, expected);
    QCOMPARE(RegistryText(GuidFromLine(line)), expected);
}

void TestGuidLines::lineEnds_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("lines");
    // LF, CR LF and a lone CR each end a line.
    QTest::addRow("LF, CR LF and CR") << "a\nb\r\nc\rd"_ba << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
    // CR then CR LF is two line ends, leaving an empty line between a and b.
    QTest::addRow("CR then CR LF") << "a\r\r\nb"_ba << QStringList{u"a"_s, QString(), u"b"_s};
    // LF then CR is not taken as one pair: it also gives two line ends.
    QTest::addRow("LF then CR") << "a\n\rb"_ba << QStringList{u"a"_s, QString(), u"b"_s};
    // A line end after the last line does not open an empty line, but a second one leaves a blank
    // line.
    QTest::addRow("end after the last line") << "a\r\n"_ba << QStringList{u"a"_s};
    QTest::addRow("blank last line") << "a\n\n"_ba << QStringList{u"a"_s, QString()};
    QTest::addRow("one line end") << "\r\n"_ba << QStringList{QString()};
    QTest::addRow("empty") << QByteArray() << QStringList{};
}

void TestGuidLines::lineEnds()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, lines);
    QCOMPARE(Lines(text), lines);
}

void TestGuidLines::loneCarriageReturnsInALongText()
{
    // Lines ended by CR alone, with a LF far behind them: every line is
    // still found where it ends.
    QByteArray text;
    for (int i = 0; i < 3000; ++i)
        text += QByteArray(Sample) + '\r';
    text += "tail\n";
    // All 3000 GUID lines ended by CR are read; only the final line, tail, is skipped.
    const TPastedGuids pasted = ReadGuidLines(text);
    QCOMPARE(pasted.Guids.size(), std::size_t(3000));
    QCOMPARE(pasted.SkippedLines, 1);
    QCOMPARE(pasted.FirstSkipped, u"tail"_s);
    // CountNonBlankLines counts the GUID lines and the tail: 3001.
    QCOMPARE(CountNonBlankLines(text), 3001);
}

// Eight lines: four hold GUIDs, including the one with leading spaces and the last one, which has
// no line end. The empty line and the blanks-only line are neither read nor skipped. The prose
// line and the brace without its closing partner are skipped. The output is upper case whatever
// the input case.
void TestGuidLines::mixedText()
{
    const QByteArray text = "  {11111111-2222-3333-4444-555555555555}\r\n"
                            "\r\n"
                            "not a GUID at all\n"
                            "urn:uuid:aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee\n"
                            " \t \n"
                            "{11111111-2222-3333-4444-555555555555\n"
                            "ffffffffeeeeddddccccbbbbbbbbbbbb\r"
                            "(01020304-0506-0708-090A-0B0C0D0E0F10)"_ba;
    const TPastedGuids pasted = ReadGuidLines(text);
    QCOMPARE(RegistryTexts(pasted.Guids), (QStringList{u"{11111111-2222-3333-4444-555555555555}"_s,
                                                       u"{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}"_s,
                                                       u"{FFFFFFFF-EEEE-DDDD-CCCC-BBBBBBBBBBBB}"_s,
                                                       u"{01020304-0506-0708-090A-0B0C0D0E0F10}"_s}));
    QCOMPARE(pasted.SkippedLines, 2);
    QCOMPARE(pasted.FirstSkipped, u"not a GUID at all"_s);
    QVERIFY(!pasted.Stopped);
    QCOMPARE(CountNonBlankLines(text), 6);
}

// The first skipped line is quoted: up to 40 characters and then three dots, with control
// characters and a byte-order mark escaped.
void TestGuidLines::skippedLineIsShownShort_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("shown");
    const QByteArray forty(40, 'x');
    QTest::addRow("40 characters whole") << forty << QString::fromLatin1(forty);
    QTest::addRow("41 characters cut") << forty + 'y' << QString::fromLatin1(forty) + u"..."_s;
    QTest::addRow("a long line cut") << forty + QByteArray(100000, 'y')
                                     << QString::fromLatin1(forty) + u"..."_s;
    QTest::addRow("control characters escaped") << "a\tb\x01"
                                                   "c"_ba
                                                << u"a\\tb\\u0001c"_s;
    QTest::addRow("a line of a byte-order mark alone") << "\xEF\xBB\xBF"_ba << u"\\uFEFF"_s;
    // The byte-order mark is not removed, so it makes the GUID line after it a skipped line.
    QTest::addRow("byte-order mark before a GUID")
        << "\xEF\xBB\xBF"_ba + Sample << u"\\uFEFF"_s + QLatin1String(Sample);
    // 41 two-byte characters are 82 bytes, but are cut after 40 characters.
    QTest::addRow("UTF-8 counted in characters")
        << QByteArray("\xC5\x81").repeated(41) << QString(40, QChar(0x141)) + u"..."_s;
}

void TestGuidLines::skippedLineIsShownShort()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, shown);
    // Empty lines are not skipped, so the row's line and more make SkippedLines 2, and the row's
    // line is the first skipped.
    const TPastedGuids pasted = ReadGuidLines("\n" + line + "\nmore\n");
    QCOMPARE(pasted.SkippedLines, 2);
    QCOMPARE(pasted.FirstSkipped, shown);
}

void TestGuidLines::quotableLineText_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("shown");
    QTest::addRow("plain text") << "{0102-abc} x"_ba << 40 << u"{0102-abc} x"_s;
    QTest::addRow("empty") << QByteArray() << 40 << QString();
    QTest::addRow("tab, CR and LF") << "a\tb\rc\nd"_ba << 40 << u"a\\tb\\rc\\nd"_s;
    QTest::addRow("other control characters") << "\x01\x1B[2J\x7F"_ba << 40 << u"\\u0001\\u001B[2J\\u007F"_s;
    QTest::addRow("C1 control character") << "\xC2\x85"_ba << 40 << u"\\u0085"_s;
    // Format, space, separator, non-character and private-use characters are also escaped rather
    // than shown.
    QTest::addRow("byte-order mark") << "\xEF\xBB\xBF{x}"_ba << 40 << u"\\uFEFF{x}"_s;
    QTest::addRow("no-break space") << "\xC2\xA0x"_ba << 40 << u"\\u00A0x"_s;
    QTest::addRow("ideographic space") << "\xE3\x80\x80x"_ba << 40 << u"\\u3000x"_s;
    QTest::addRow("zero-width space and joiner")
        << "a\xE2\x80\x8B\xE2\x80\x8D"_ba << 40 << u"a\\u200B\\u200D"_s;
    QTest::addRow("right-to-left override") << "\xE2\x80\xAE"
                                               "abc"_ba
                                            << 40 << u"\\u202Eabc"_s;
    QTest::addRow("line separator") << "\xE2\x80\xA8"_ba << 40 << u"\\u2028"_s;
    QTest::addRow("non-character") << "\xEF\xBF\xBF"_ba << 40 << u"\\uFFFF"_s;
    QTest::addRow("private use") << "\xEE\x80\x80"_ba << 40 << u"\\uE000"_s;
    // A character beyond the BMP is escaped with \U and eight digits.
    QTest::addRow("tag character beyond the BMP") << "\xF3\xA0\x80\x81"_ba << 40 << u"\\U000E0001"_s;
    // Visible letters and symbols, including one beyond the BMP, are kept as they are.
    QTest::addRow("visible letters stay")
        << "\xC5\x81\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80"_ba << 40 << u"\u0141\u00E4\u20AC\U0001F600"_s;
    QTest::addRow("backslash and quotation mark") << "\\uFEFF \"x\""_ba << 40 << u"\\\\uFEFF \\\"x\\\""_s;
    // Bytes that are not valid UTF-8 (stray, truncated, overlong or encoding a surrogate) are each
    // written as \x and two hex digits.
    QTest::addRow("invalid byte") << "a\xFF"
                                     "b"_ba
                                  << 40 << u"a\\xFFb"_s;
    QTest::addRow("truncated sequence") << "a\xE2\x82"_ba << 40 << u"a\\xE2\\x82"_s;
    QTest::addRow("overlong form") << "\xC0\xAF"_ba << 40 << u"\\xC0\\xAF"_s;
    QTest::addRow("surrogate in UTF-8") << "\xED\xA0\x80"_ba << 40 << u"\\xED\\xA0\\x80"_s;
    // maxLength counts characters: exactly maxLength characters are shown whole, and one more cuts
    // the text and adds three dots.
    QTest::addRow("exactly the length") << "abcde"_ba << 5 << u"abcde"_s;
    QTest::addRow("cut after the length") << "abcdef"_ba << 5 << u"abcde..."_s;
    // A cut never splits a multi-byte character.
    QTest::addRow("cut between two-byte characters")
        << QByteArray("\xC3\xA4").repeated(7) << 5 << QString(5, QChar(0xE4)) + u"..."_s;
    QTest::addRow("cut between four-byte characters")
        << "\xF0\x9F\x98\x80"_ba.repeated(7) << 6 << u"\U0001F600"_s.repeated(6) + u"..."_s;
    // An escape stands for one character: the length counts characters of
    // the line, not of the quote.
    QTest::addRow("escapes count as one character") << "abcd\xEF\xBB\xBF"_ba << 5 << u"abcd\\uFEFF"_s;
    QTest::addRow("cut before an escape") << "abcd\xEF\xBB\xBF"_ba << 4 << u"abcd..."_s;
    // Each invalid byte counts as one character: two are shown before the dots.
    QTest::addRow("invalid bytes count one each") << "\xFF\xFE\xFD"_ba << 2 << u"\\xFF\\xFE..."_s;
}

// Beyond the direct check, the line is padded with 1000 bytes and cut to
// QuotableLineBytes(maxLength) bytes; that quote must start with the expected text without its
// dots.
void TestGuidLines::quotableLineText()
{
    QFETCH(QByteArray, line);
    QFETCH(int, maxLength);
    QFETCH(QString, shown);
    QCOMPARE(QuotableLineText(line, maxLength), shown);
    // A caller that keeps only QuotableLineBytes of a line sees the same.
    QCOMPARE(QuotableLineText(QByteArray(line + QByteArray(1000, 'z')).first(QuotableLineBytes(maxLength)),
                              maxLength)
                 .startsWith(shown.chopped(shown.endsWith(u"..."_s) ? 3 : 0)),
             true);
}

void TestGuidLines::stopEndsTheReading()
{
    QByteArray text;
    // Three full steps of PasteLinesPerStep lines each.
    for (qsizetype i = 0; i < 3 * PasteLinesPerStep; ++i)
        text += QByteArray(Sample) + '\n';
    int asked = 0;
    // The callback is asked after each step; here it answers false after the second, so the GUIDs
    // read so far are kept and Stopped is set.
    const TPastedGuids pasted = ReadGuidLines(text, [&asked] { return ++asked < 2; });
    QVERIFY(pasted.Stopped);
    QCOMPARE(asked, 2);
    // Two steps of GUIDs are kept.
    QCOMPARE(qsizetype(pasted.Guids.size()), 2 * PasteLinesPerStep);

    asked = 0;
    // A callback that always continues lets all three steps run, is asked once after each,
    // including the last, and leaves Stopped false.
    QVERIFY(!ReadGuidLines(text, [&asked] { return ++asked > 0; }).Stopped);
    QCOMPARE(asked, 3);
}

QTEST_GUILESS_MAIN(TestGuidLines)
#include "tst_guidlines.moc"
