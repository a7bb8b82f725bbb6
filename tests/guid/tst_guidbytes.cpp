/*
 * Checks that RenderGuidBytes, which writes a GUID's text into a char buffer, gives the same text
 * as FormatGuidText applied to the registry text. Every format index is combined with each setting
 * of the lower-case and swap options. TryGuidTextToGuid is tested on the text forms it accepts and
 * rejects. SomeGuids builds the shared inputs: the sample GUID, all zeros, all ones and 200
 * pseudo-random GUIDs. Every accepted text in the parsing table spells the sample GUID, so a valid
 * parse is checked against SampleGuidText.
 */
#include <QTest>

#include "formatguidtext.h"
#include "guid.h"

#include <random>

class TestGuidBytes : public QObject
{
    Q_OBJECT

private slots:
    void sameTextAsFormatGuid_data();
    void sameTextAsFormatGuid();
    void indexOutsideTheTableConvertsNothing();
    void guidText_data();
    void guidText();
};

namespace {

// A fixed mt19937 seed keeps the list the same on every run.
QList<TGuid> SomeGuids()
{
    QList<TGuid> guids;
    TGuid sample{};
    TryRegistryTextToGuid(QString::fromUtf16(SampleGuidText), sample);
    guids.append(sample);
    guids.append(TGuid{}); // all zero: the shortest word formats
    // All bits set gives the longest hex forms and upper-case letters in every group.
    TGuid ones;
    ones.D1 = 0xFFFFFFFF;
    ones.D2 = ones.D3 = 0xFFFF;
    std::fill(ones.D4, ones.D4 + 8, quint8(0xFF));
    guids.append(ones);
    std::mt19937 random(20240611);
    for (int i = 0; i < 200; ++i) {
        TGuid g;
        g.D1 = random();
        g.D2 = quint16(random());
        g.D3 = quint16(random());
        for (quint8 &b : g.D4)
            b = quint8(random() >> (i % 24)); // leading zero bytes now and then
        guids.append(g);
    }
    return guids;
}

} // namespace

void TestGuidBytes::sameTextAsFormatGuid_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("lowerCase");
    QTest::addColumn<bool>("swapBytes");
    // Four rows per index: bit 0 of options selects lower case and bit 1 selects byte swapping.
    for (int i = 0; i < GuidFormatCount; ++i)
        for (int options = 0; options < 4; ++options)
            QTest::addRow("%d%s%s", i, options & 1 ? " lower" : "", options & 2 ? " swap" : "")
                << i << bool(options & 1) << bool(options & 2);
}

void TestGuidBytes::sameTextAsFormatGuid()
{
    QFETCH(int, index);
    QFETCH(bool, lowerCase);
    QFETCH(bool, swapBytes);
    for (const TGuid &guid : SomeGuids()) {
        // The text is read back by length from the returned end, so no terminator is needed; the
        // end must stay within the buffer.
        char buffer[MaxGuidBytesLength];
        const char *end = RenderGuidBytes(buffer, guid, index, lowerCase, swapBytes);
        QVERIFY(end - buffer <= MaxGuidBytesLength);
        const QString expected =
            FormatGuidText(GuidToRegistryText(guid), index, lowerCase, swapBytes, QString(), QString());
        QCOMPARE(QString::fromLatin1(buffer, end - buffer), expected);
    }
}

void TestGuidBytes::indexOutsideTheTableConvertsNothing()
{
    // The registry form, as FormatGuid leaves it; case and swap still apply.
    const TGuid sample = {0x0102030A, 0x0B06, 0x0708, {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10}};
    char buffer[MaxGuidBytesLength];
    const char *end = RenderGuidBytes(buffer, sample, -1, false, false);
    QCOMPARE(QByteArray(buffer, end - buffer), QByteArray("{0102030A-0B06-0708-090A-0B0C0D0E0F10}"));
    // GuidFormatCount is one past the last index, so like -1 it falls outside the table. Swapping
    // turns D1 0x0102030A into 0a030201.
    end = RenderGuidBytes(buffer, sample, GuidFormatCount, true, true);
    QCOMPARE(QByteArray(buffer, end - buffer), QByteArray("{0a030201-060b-0807-090a-0b0c0d0e0f10}"));
}

void TestGuidBytes::guidText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::addRow("registry form") << QByteArray("{01020304-0506-0708-090A-0B0C0D0E0F10}") << true;
    QTest::addRow("lower case") << QByteArray("{01020304-0506-0708-090a-0b0c0d0e0f10}") << true;
    // Registry form with or without braces, and 32 digits without hyphens, are accepted.
    QTest::addRow("without braces") << QByteArray("01020304-0506-0708-090a-0B0C0D0E0F10") << true;
    QTest::addRow("32 hex digits") << QByteArray("0102030405060708090a0b0c0d0e0f10") << true;
    QTest::addRow("one brace") << QByteArray("{01020304-0506-0708-090A-0B0C0D0E0F10") << false;
    QTest::addRow("hyphen moved") << QByteArray("0102030-40506-0708-090A-0B0C0D0E0F10") << false;
    QTest::addRow("not hex") << QByteArray("0102030405060708090a0b0c0d0e0f1g") << false;
    QTest::addRow("31 digits") << QByteArray("0102030405060708090a0b0c0d0e0f1") << false;
    QTest::addRow("blank inside") << QByteArray("01020304-0506-0708-090A 0B0C0D0E0F10") << false;
    // Only matching braces or matching parentheses are allowed; square brackets and a brace closed
    // by a parenthesis are rejected.
    QTest::addRow("square brackets") << QByteArray("[01020304-0506-0708-090A-0B0C0D0E0F10]") << false;
    QTest::addRow("parentheses") << QByteArray("(01020304-0506-0708-090A-0B0C0D0E0F10)") << true;
    QTest::addRow("brace and parenthesis") << QByteArray("{01020304-0506-0708-090A-0B0C0D0E0F10)") << false;
    // The URN prefix is matched in any case but must be followed by the hyphenated form without
    // brackets.
    QTest::addRow("URN") << QByteArray("urn:uuid:01020304-0506-0708-090a-0b0c0d0e0f10") << true;
    QTest::addRow("URN, any case") << QByteArray("URN:Uuid:01020304-0506-0708-090A-0B0C0D0E0F10") << true;
    QTest::addRow("URN with braces") << QByteArray("urn:uuid:{01020304-0506-0708-090A-0B0C0D0E0F10}")
                                     << false;
    QTest::addRow("URN of 32 digits") << QByteArray("urn:uuid:0102030405060708090A0B0C0D0E0F10") << false;
    QTest::addRow("other URN") << QByteArray("urn:uuix:01020304-0506-0708-090A-0B0C0D0E0F10") << false;
    QTest::addRow("empty") << QByteArray() << false;
}

void TestGuidBytes::guidText()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    TGuid guid{};
    // The view is built with an explicit length, so an empty QByteArray becomes an empty view.
    QCOMPARE(TryGuidTextToGuid(std::string_view(text.constData(), std::size_t(text.size())), guid), valid);
    if (valid)
        QCOMPARE(GuidToRegistryText(guid), QString::fromUtf16(SampleGuidText));
}

QTEST_GUILESS_MAIN(TestGuidBytes)
#include "tst_guidbytes.moc"
