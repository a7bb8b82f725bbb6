// GUIDs read from text one per line: which lines hold a GUID, where lines
// end, and what a pasted text gives (GUIDs, skipped lines, the first one
// shown, a stop part way).

#include <QTest>

#include "guidlines.h"

using namespace Qt::StringLiterals;

namespace {

const char *const Sample = "{01020304-0506-0708-090A-0B0C0D0E0F10}";

QString RegistryText(const std::optional<TGuid> &guid)
{
    return guid ? GuidToRegistryText(*guid) : QString();
}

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
    QTest::addRow("blanks around") << " \t\v\f{01020304-0506-0708-090A-0B0C0D0E0F10}\t "_ba << sample;
    QTest::addRow("empty") << QByteArray() << QString();
    QTest::addRow("mixed brackets") << "{01020304-0506-0708-090A-0B0C0D0E0F10)"_ba << QString();
    QTest::addRow("text after") << "{01020304-0506-0708-090A-0B0C0D0E0F10};"_ba << QString();
    QTest::addRow("blank inside") << "{01020304-0506-0708-090A-0B0C0D0E0F1 }"_ba << QString();
    QTest::addRow("not hex") << "{0102030G-0506-0708-090A-0B0C0D0E0F10}"_ba << QString();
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
    QTest::addRow("LF, CR LF and CR") << "a\nb\r\nc\rd"_ba << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
    QTest::addRow("CR then CR LF") << "a\r\r\nb"_ba << QStringList{u"a"_s, QString(), u"b"_s};
    QTest::addRow("LF then CR") << "a\n\rb"_ba << QStringList{u"a"_s, QString(), u"b"_s};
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
    const TPastedGuids pasted = ReadGuidLines(text);
    QCOMPARE(pasted.Guids.size(), std::size_t(3000));
    QCOMPARE(pasted.SkippedLines, 1);
    QCOMPARE(pasted.FirstSkipped, u"tail"_s);
    QCOMPARE(CountNonBlankLines(text), 3001);
}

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

void TestGuidLines::skippedLineIsShownShort_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("shown");
    const QByteArray forty(40, 'x');
    QTest::addRow("40 characters whole") << forty << QString::fromLatin1(forty);
    QTest::addRow("41 characters cut") << forty + 'y' << QString::fromLatin1(forty) + u"..."_s;
    QTest::addRow("a long line cut") << forty + QByteArray(100000, 'y')
                                     << QString::fromLatin1(forty) + u"..."_s;
    QTest::addRow("control characters as blanks") << "a\tb\x01"
                                                     "c"_ba
                                                  << u"a b c"_s;
    QTest::addRow("UTF-8 counted in characters")
        << QByteArray("\xC5\x81").repeated(41) << QString(40, QChar(0x141)) + u"..."_s;
}

void TestGuidLines::skippedLineIsShownShort()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, shown);
    const TPastedGuids pasted = ReadGuidLines("\n" + line + "\nmore\n");
    QCOMPARE(pasted.SkippedLines, 2);
    QCOMPARE(pasted.FirstSkipped, shown);
}

void TestGuidLines::stopEndsTheReading()
{
    QByteArray text;
    for (qsizetype i = 0; i < 3 * PasteLinesPerStep; ++i)
        text += QByteArray(Sample) + '\n';
    int asked = 0;
    const TPastedGuids pasted = ReadGuidLines(text, [&asked] { return ++asked < 2; });
    QVERIFY(pasted.Stopped);
    QCOMPARE(asked, 2);
    QCOMPARE(qsizetype(pasted.Guids.size()), 2 * PasteLinesPerStep);

    asked = 0;
    QVERIFY(!ReadGuidLines(text, [&asked] { return ++asked > 0; }).Stopped);
    QCOMPARE(asked, 3);
}

QTEST_GUILESS_MAIN(TestGuidLines)
#include "tst_guidlines.moc"
