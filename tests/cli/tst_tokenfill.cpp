// The token search of --fill on its own, fed in reads of every small size,
// so that a token split over two reads, or over several, is met at every
// position it can take.

#include <QTest>

#include "tokenfill.h"

#include <algorithm>

// Checks the --fill token filler on its own, across every read size up to a little over the input
// length.
class TestTokenFill : public QObject
{
    Q_OBJECT

private slots:
    void replacesEveryTokenWhateverTheReads_data();
    void replacesEveryTokenWhateverTheReads();
    void refusalStopsTheScan();
};

namespace {

// Feeds input to a filler in reads of at most readSize bytes (the filler's
// block), writing "<>" for each token.
QByteArray Filled(const QByteArray &input, const QByteArray &token, std::size_t readSize)
{
    // readSize is the filler's block; ReadRoom says how many bytes may be written next, and
    // ReadPlace says where.
    TTokenFiller filler(token, readSize);
    QByteArray out;
    // Passes plain bytes to the output; returning true lets the scan continue.
    const auto text = [&out](const char *data, std::size_t size) {
        out.append(data, qsizetype(size));
        return true;
    };
    const auto mark = [&out] {
        out.append("<>");
        return true;
    };
    for (qsizetype at = 0; at < input.size();) {
        // Each read is capped by both the filler's room and the input left, so the last read can
        // be shorter than the others.
        const std::size_t got = std::min(filler.ReadRoom(), std::size_t(input.size() - at));
        std::copy_n(input.constData() + at, got, filler.ReadPlace());
        // A refused scan returns "refused", which then fails the comparison in place of a partial
        // result.
        if (!filler.Scan(got, text, mark))
            return QByteArray("refused");
        at += qsizetype(got);
    }
    // Called once after the last read, with only the text callback.
    filler.Finish(text);
    return out;
}

} // namespace

void TestTokenFill::replacesEveryTokenWhateverTheReads_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("plain") << QByteArray("a NEWGUID b\n") << QByteArray("NEWGUID") << QByteArray("a <> b\n");
    QTest::newRow("no token") << QByteArray("NEWGUI NEWGUIx EWGUID") << QByteArray("NEWGUID")
                              << QByteArray("NEWGUI NEWGUIx EWGUID");
    QTest::newRow("ends in half a token")
        << QByteArray("xNEWGU") << QByteArray("NEWGUID") << QByteArray("xNEWGU");
    QTest::newRow("back to back") << QByteArray("NEWGUIDNEWGUID") << QByteArray("NEWGUID")
                                  << QByteArray("<><>");
    QTest::newRow("start and end") << QByteArray("NEWGUID\r\nNEWGUID") << QByteArray("NEWGUID")
                                   << QByteArray("<>\r\n<>");
    // Left to right without overlap, as sed's s///g.
    QTest::newRow("overlapping") << QByteArray("aaaaa") << QByteArray("aa") << QByteArray("<><>a");
    // In "NENEWGUIDD" the first "NE" is not followed by the rest of the token, and the match
    // starts at offset 2, leaving "NE<>D".
    QTest::newRow("false start") << QByteArray("NENEWGUIDD") << QByteArray("NEWGUID") << QByteArray("NE<>D");
    QTest::newRow("one byte") << QByteArray("a@b@@") << QByteArray("@") << QByteArray("a<>b<><>");
    // Lengths are given explicitly because the data holds a zero byte.
    QTest::newRow("bytes of any value")
        << QByteArray("\xe9\0\xff$$\r\xe9", 7) << QByteArray("$$") << QByteArray("\xe9\0\xff<>\r\xe9", 7);
    // Empty input means no Scan call at all, with read sizes 1 and 2.
    QTest::newRow("empty input") << QByteArray() << QByteArray("X") << QByteArray();
}

void TestTokenFill::replacesEveryTokenWhateverTheReads()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, token);
    QFETCH(QByteArray, expected);
    // Tries every read size from one byte to two bytes more than the input; for "plain" (12 bytes)
    // that is sizes 1 to 14.
    for (std::size_t readSize = 1; readSize <= std::size_t(input.size()) + 2; ++readSize)
        QCOMPARE(Filled(input, token, readSize), expected);
}

void TestTokenFill::refusalStopsTheScan()
{
    // A 16-byte block takes the whole 5-byte input in a single Scan.
    TTokenFiller filler(QByteArray("T"), 16);
    const QByteArray input("aTbTc");
    std::copy_n(input.constData(), input.size(), filler.ReadPlace());
    int tokens = 0;
    QByteArray out;
    const bool scanned = filler.Scan(
        std::size_t(input.size()),
        [&out](const char *data, std::size_t size) {
            out.append(data, qsizetype(size));
            return true;
        },
        [&tokens] { return ++tokens < 1; });
    QVERIFY(!scanned);
    QCOMPARE(tokens, 1);
    QCOMPARE(out, QByteArray("a"));
}

QTEST_GUILESS_MAIN(TestTokenFill)
#include "tst_tokenfill.moc"
