// ULIDs read and written against a decoder of this test's own: Crockford's
// base 32 taken digit by digit into a 130-bit number, bit by bit.

#include <QRandomGenerator>
#include <QTest>

#include "guid.h"
#include "guidlines.h"
#include "guidtemplate.h"
#include "guidulid.h"
#include "guidversions.h"

#include <algorithm>
#include <array>

namespace {

// The ULID's 16 bytes, most significant first, or nothing for a text that
// is no ULID. Bits are shifted one at a time through a 17-byte number.
std::optional<std::array<quint8, 16>> DecodeUlid(const QByteArray &text)
{
    // Crockford's 32 digits without I, L, O and U; a character's index here is its digit value.
    static const QByteArray alphabet("0123456789ABCDEFGHJKMNPQRSTVWXYZ");
    if (text.size() != 26)
        return std::nullopt;
    // 26 digits carry 130 bits, shifted into 136; any bit above 127 ends up in number[0].
    std::array<quint8, 17> number{}; // one byte more than needed: bits 128 and 129 land there
    for (char c : text) {
        c = char(QChar::toUpper(char16_t(c)));
        if (c == 'I' || c == 'L')
            c = '1';
        else if (c == 'O')
            c = '0';
        const qsizetype value = alphabet.indexOf(c);
        if (value < 0)
            return std::nullopt;
        // Each digit's five bits enter most significant first; every bit shifts the whole number
        // left by one, carrying from byte 16 up to byte 0.
        for (int bit = 4; bit >= 0; --bit) {
            int carry = (value >> bit) & 1;
            for (int i = 16; i >= 0; --i) {
                const int next = number[std::size_t(i)] >> 7;
                number[std::size_t(i)] = quint8(number[std::size_t(i)] << 1 | carry);
                carry = next;
            }
        }
    }
    // A set bit 128 or 129 means more than 128 bits, as with a first digit of 8 or more.
    if (number[0] != 0)
        return std::nullopt;
    std::array<quint8, 16> bytes{};
    std::copy(number.begin() + 1, number.end(), bytes.begin());
    return bytes;
}

// GuidToRfcBytes gives the bytes in text order, the order the decoder yields.
std::array<quint8, 16> TextOrderBytes(const TGuid &guid)
{
    quint8 bytes[16];
    GuidToRfcBytes(guid, bytes);
    std::array<quint8, 16> result{};
    std::copy(std::begin(bytes), std::end(bytes), result.begin());
    return result;
}

// Sixteen independent bytes from the seeded generator, so every run tests the same GUIDs.
TGuid RandomGuid(QRandomGenerator &random)
{
    quint8 bytes[16];
    for (quint8 &byte : bytes)
        byte = quint8(random.bounded(256));
    return GuidFromRfcBytes(bytes);
}

} // namespace

class TestGuidUlid : public QObject
{
    Q_OBJECT

private slots:
    void parsing_data();
    void parsing();
    void roundTripsAgainstAnIndependentDecoder();
    void templateWritesTheUlid();
    void versionSevenSortsInOrderOfMaking();
    void ownTime();
};

// An empty expected text means both parsers must refuse the row.
void TestGuidUlid::parsing_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("expected"); // registry form, empty when refused
    // The ULID published as the format's own example, and the GUID of the manual.
    QTest::newRow("valid") << QByteArray("01ARZ3NDEKTSV4RRFFQ69G5FAV")
                           << "{01563E3A-B5D3-D676-4C61-EFB99302BD5B}";
    QTest::newRow("lower case") << QByteArray("01arz3ndektsv4rrffq69g5fav")
                                << "{01563E3A-B5D3-D676-4C61-EFB99302BD5B}";
    QTest::newRow("I L O read as 1 1 0")
        << QByteArray("OIARZ3NDEKTSV4RRFFQ69G5FAV") << "{01563E3A-B5D3-D676-4C61-EFB99302BD5B}";
    QTest::newRow("l and o") << QByteArray("olarz3ndektsv4rrffq69g5fav")
                             << "{01563E3A-B5D3-D676-4C61-EFB99302BD5B}";
    QTest::newRow("largest") << QByteArray("7ZZZZZZZZZZZZZZZZZZZZZZZZZ")
                             << "{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}";
    QTest::newRow("zero") << QByteArray("00000000000000000000000000")
                          << "{00000000-0000-0000-0000-000000000000}";
    // 8 sets bit 128 and Z sets bits 129 to 125, so both overflow 128 bits.
    QTest::newRow("8 in the first place") << QByteArray("81ARZ3NDEKTSV4RRFFQ69G5FAV") << "";
    QTest::newRow("Z in the first place") << QByteArray("Z1ARZ3NDEKTSV4RRFFQ69G5FAV") << "";
    QTest::newRow("25 characters") << QByteArray("01ARZ3NDEKTSV4RRFFQ69G5FA") << "";
    QTest::newRow("27 characters") << QByteArray("01ARZ3NDEKTSV4RRFFQ69G5FAVX") << "";
    QTest::newRow("U is no digit") << QByteArray("01ARZ3NDEKTSV4RRFFQ69G5FAU") << "";
    QTest::newRow("hyphen") << QByteArray("01ARZ3NDEK-SV4RRFFQ69G5FAV") << "";
    QTest::newRow("blank inside") << QByteArray("01ARZ3NDEK SV4RRFFQ69G5FAV") << "";
}

// The library parser and the test's decoder must agree on acceptance, and on the bytes whenever a
// GUID is read.
void TestGuidUlid::parsing()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, expected);
    TGuid guid{};
    const bool read = TryUlidTextToGuid(std::string_view(text.constData(), std::size_t(text.size())), guid);
    QCOMPARE(read, !expected.isEmpty());
    QCOMPARE(DecodeUlid(text).has_value(), !expected.isEmpty());
    if (read) {
        QCOMPARE(GuidToRegistryText(guid), expected);
        QCOMPARE(TextOrderBytes(guid), *DecodeUlid(text));
    }
    // Pasted lines and quorvale-cli -i take a ULID as any GUID text.
    QCOMPARE(GuidFromLine(" " + text + "\t").has_value(), !expected.isEmpty());
}

void TestGuidUlid::roundTripsAgainstAnIndependentDecoder()
{
    // Seed 42 makes the 2000 GUIDs the same in every run; a failure can be repeated.
    QRandomGenerator random(42);
    for (int i = 0; i < 2000; ++i) {
        const TGuid guid = RandomGuid(random);
        const QString upper = GuidToUlidText(guid);
        QCOMPARE(upper.size(), UlidTextLength);
        // A 128-bit value leaves the top two of 130 bits clear, so the first digit is at most 7.
        QVERIFY(upper.front() <= u'7');
        QCOMPARE(*DecodeUlid(upper.toLatin1()), TextOrderBytes(guid));
        QCOMPARE(GuidToUlidText(guid, true), upper.toLower());
        TGuid back{};
        QVERIFY(TryUlidTextToGuid(upper.toStdString(), back));
        QCOMPARE(back, guid);
    }
}

// The lower-case rendering still decodes because DecodeUlid upper-cases each character first.
void TestGuidUlid::templateWritesTheUlid()
{
    auto parsed = ParseGuidTemplate(u"{ulid}");
    const TGuidTemplate &ulid = std::get<TGuidTemplate>(parsed);
    QRandomGenerator random(7);
    for (int i = 0; i < 200; ++i) {
        const TGuid guid = RandomGuid(random);
        QCOMPARE(*DecodeUlid(ulid.Render(guid, false, false).toLatin1()), TextOrderBytes(guid));
        // Swap bytes moves the first three groups as in every other form.
        QCOMPARE(*DecodeUlid(ulid.Render(guid, true, true).toLatin1()), TextOrderBytes(SwapGuidBytes(guid)));
    }
}

void TestGuidUlid::versionSevenSortsInOrderOfMaking()
{
    quint64 now = 1700000000000;
    // The clock never advances, so all 5000 identifiers share one millisecond, and only the
    // generator's own ordering keeps them sorted.
    TGuidV7Generator generator([] { return quint64(1700000000000); });
    QStringList ulids;
    for (int i = 0; i < 5000; ++i)
        ulids.append(GuidToUlidText(generator.Next()));
    QStringList sorted = ulids;
    sorted.sort();
    // Sorting the texts must not move anything: text order is the order of making.
    QCOMPARE(sorted, ulids);
    TGuid first{};
    QVERIFY(TryUlidTextToGuid(ulids.first().toStdString(), first));
    // The ULID's timestamp must be the fixed clock value the generator was given.
    QCOMPARE(UlidMilliseconds(first), now);
}

void TestGuidUlid::ownTime()
{
    TGuid guid{};
    QVERIFY(TryUlidTextToGuid("01ARZ3NDEKTSV4RRFFQ69G5FAV", guid));
    QCOMPARE(UlidMilliseconds(guid), quint64(1469922850259)); // 2016-07-30T23:54:10.259Z
}

QTEST_APPLESS_MAIN(TestGuidUlid)
#include "tst_guidulid.moc"
