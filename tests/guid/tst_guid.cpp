/*
 * Tests the GUID helpers: a seeded linear congruential generator, conversion between TGuid and its
 * 38-character registry text and 16-byte image, byte swapping, and NewGuid with and without
 * compatibility. RandomSeed, RandomDraw, RandomInRange and RandomD3 share one generator state, so
 * each test that checks exact draws reseeds first. NewGuid(false) takes its third group from that
 * same state, while the other bytes come from a replaceable system source. The last test installs
 * a source that throws, checks the EOSError that NewGuid raises, then puts the previous source
 * back.
 */
#include <QSet>
#include <QTest>

#include "guid.h"

// Each private slot is a test run by QTest; a slot ending in _data supplies the rows for the slot
// of the same name.
class TestGuid : public QObject
{
    Q_OBJECT

private slots:
    void randomDrawsForKnownSeed();
    void randomInRange_data();
    void randomInRange();
    void randomD3CoversUpperHalf();
    void registryTextRoundTrip();
    void registryTextOfSample();
    void parseFailures_data();
    void parseFailures();
    void swapBytes();
    void newGuidCompatibleKeepsVersionAndVariant();
    void newGuidIncompatibleReplacesD3Only();
    void newGuidsAreDistinct();
    void systemFailureRaisesOsError_data();
    void systemFailureRaisesOsError();
};

void TestGuid::randomDrawsForKnownSeed()
{
    // The generator is the classic 32-bit linear congruential one:
    // state := state * 134775813 + 1, draw := (state * n) >> 32.
    RandomSeed(0);
    // Seed 0 steps to state 1, and (1 * 65536) >> 32 is 0.
    QCOMPARE(RandomDraw(65536), quint32(0)); // state 1
    QCOMPARE(RandomState(), quint32(1));
    QCOMPARE(RandomDraw(65536), quint32(0x0808)); // state 134775814 = 0x0808_8406
    QCOMPARE(RandomState(), quint32(134775814));

    // Replays the recurrence in a local copy, relying on unsigned 32-bit wraparound to match the
    // generator, over 100 draws of range 1000.
    RandomSeed(12345);
    quint32 state = 12345;
    for (int i = 0; i < 100; ++i) {
        state = state * 134775813u + 1u;
        QCOMPARE(RandomDraw(1000), quint32((quint64(state) * 1000) >> 32));
    }
    // RandomD3 takes one step and returns the upper 16 bits of the new state.
    RandomSeed(12345);
    state = 12345 * 134775813u + 1u;
    QCOMPARE(RandomD3(), quint16(state >> 16));
}

void TestGuid::randomInRange_data()
{
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("fallback");
    QTest::addColumn<int>("expected"); // INT_MIN: any value in range

    QTest::addRow("equal bounds") << 5 << 5 << -1 << 5;
    // When high is below low there is no range to draw from, so the fallback is returned.
    QTest::addRow("high below low") << 6 << 5 << -1 << -1;
    QTest::addRow("full 16-bit range") << 0 << 65535 << -1 << INT_MIN;
    QTest::addRow("negative range") << -10 << -3 << 99 << INT_MIN;
    // The whole int range holds 2^32 values, more than int can count.
    QTest::addRow("whole int range") << INT_MIN << INT_MAX << 0 << INT_MIN;
}

// Seed 777 and 2000 draws: rows with a fixed expected value must give it every time; the other
// rows must stay within [low, high].
void TestGuid::randomInRange()
{
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, fallback);
    QFETCH(int, expected);
    RandomSeed(777);
    for (int i = 0; i < 2000; ++i) {
        const int value = RandomInRange(low, high, fallback);
        if (expected != INT_MIN) {
            QCOMPARE(value, expected);
        } else {
            QVERIFY(value >= low && value <= high);
            // A fallback inside the range is a legal draw, so it is only forbidden when it lies
            // outside.
            if (low <= fallback && fallback <= high)
                continue;
            QVERIFY(value != fallback);
        }
    }
}

void TestGuid::randomD3CoversUpperHalf()
{
    // Without compatibility the third group must reach all 16 bits, so values
    // with a first digit other than 4 (and above 0x7FFF) turn up.
    RandomSeed(1);
    // high records a draw with the top bit set, low one below 0x4000; 200 draws from seed 1 must
    // produce both.
    bool high = false, low = false;
    for (int i = 0; i < 200; ++i) {
        const quint16 v = RandomD3();
        high = high || v >= 0x8000;
        low = low || v < 0x4000;
    }
    QVERIFY(high);
    QVERIFY(low);
}

void TestGuid::registryTextRoundTrip()
{
    // NewGuid(false) makes the version digit vary as well, so the round trip covers all of the
    // third group.
    RandomSeed(42);
    for (int i = 0; i < 100; ++i) {
        const TGuid g = NewGuid(false);
        const QString text = GuidToRegistryText(g);
        // 38 characters: two braces, 32 hex digits and four hyphens.
        QCOMPARE(text.size(), 38);
        TGuid back{};
        QVERIFY(TryRegistryTextToGuid(text, back));
        QVERIFY(back == g);
        // Parsing accepts lower-case hex as well.
        QVERIFY(TryRegistryTextToGuid(text.toLower(), back));
        QVERIFY(back == g);
    }
}

void TestGuid::registryTextOfSample()
{
    TGuid g{};
    // The input is lower case, but GuidToRegistryText writes upper case, so the text coming back
    // differs only in case.
    QVERIFY(TryRegistryTextToGuid(QStringLiteral("{01020304-0506-0708-090a-0b0c0d0e0f10}"), g));
    QCOMPARE(g.D1, quint32(0x01020304));
    QCOMPARE(g.D2, quint16(0x0506));
    QCOMPARE(g.D3, quint16(0x0708));
    for (int i = 0; i < 8; ++i)
        QCOMPARE(g.D4[i], quint8(9 + i));
    QCOMPARE(GuidToRegistryText(g), QStringLiteral("{01020304-0506-0708-090A-0B0C0D0E0F10}"));

    quint8 image[16];
    GuidToBytes(g, image);
    // The image stores D1, D2 and D3 least significant byte first and D4 in order: D1 0x01020304
    // becomes 4, 3, 2, 1.
    const quint8 expected[16] = {4, 3, 2, 1, 6, 5, 8, 7, 9, 10, 11, 12, 13, 14, 15, 16};
    QVERIFY(std::equal(image, image + 16, expected));
    QVERIFY(GuidFromBytes(image) == g);
}

void TestGuid::parseFailures_data()
{
    QTest::addColumn<QString>("text");
    QTest::addRow("empty") << QString();
    QTest::addRow("no braces") << QStringLiteral("01020304-0506-0708-090A-0B0C0D0E0F10");
    QTest::addRow("no closing brace") << QStringLiteral("{01020304-0506-0708-090A-0B0C0D0E0F10 ");
    QTest::addRow("square brackets") << QStringLiteral("[01020304-0506-0708-090A-0B0C0D0E0F10]");
    QTest::addRow("hyphen moved") << QStringLiteral("{0102030-40506-0708-090A-0B0C0D0E0F10}");
    QTest::addRow("non-hex letter") << QStringLiteral("{01020304-0506-0708-090A-0B0C0D0E0F1G}");
    QTest::addRow("blank digit") << QStringLiteral("{01020304-0506-0708-090A-0B0C0D0E0F1 }");
    QTest::addRow("sign in digits") << QStringLiteral("{+1020304-0506-0708-090A-0B0C0D0E0F10}");
    // A full-width digit is a Unicode digit but not hex ASCII, and must be rejected.
    QTest::addRow("full-width digit") << QString::fromUtf16(u"{01020304-0506-0708-090A-0B0C0D0E0F1\uFF10}");
    // The length must be exactly 38: one extra brace or one missing digit fails.
    QTest::addRow("too long") << QStringLiteral("{01020304-0506-0708-090A-0B0C0D0E0F10}}");
    QTest::addRow("too short") << QStringLiteral("{01020304-0506-0708-090A-0B0C0D0E0F1}");
}

void TestGuid::parseFailures()
{
    QFETCH(QString, text);
    // Pre-filled with non-zero values so that a failed parse is seen to leave the output
    // untouched.
    TGuid g{0xDEADBEEF, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
    const TGuid before = g;
    QVERIFY(!TryRegistryTextToGuid(text, g));
    QVERIFY(g == before);
}

void TestGuid::swapBytes()
{
    TGuid g{};
    QVERIFY(TryRegistryTextToGuid(QStringLiteral("{01020304-0506-0708-090A-0B0C0D0E0F10}"), g));
    // Swapping reverses the bytes of D1, D2 and D3 and leaves D4 alone, so swapping twice must
    // return the input.
    const TGuid swapped = SwapGuidBytes(g);
    QCOMPARE(GuidToRegistryText(swapped), QStringLiteral("{04030201-0605-0807-090A-0B0C0D0E0F10}"));
    RandomSeed(9);
    for (int i = 0; i < 100; ++i) {
        const TGuid any = NewGuid(false);
        QVERIFY(SwapGuidBytes(SwapGuidBytes(any)) == any);
    }
}

void TestGuid::newGuidCompatibleKeepsVersionAndVariant()
{
    for (int i = 0; i < 1000; ++i) {
        const QString text = GuidToRegistryText(NewGuid(true));
        // Index 15 is the first digit of the third group (the version) and index 20 the first
        // digit of the fourth (the variant).
        QCOMPARE(text.at(15), QLatin1Char('4'));
        QVERIFY(QStringLiteral("89AB").contains(text.at(20)));
    }
}

void TestGuid::newGuidIncompatibleReplacesD3Only()
{
    RandomSeed(2024);
    QSet<QChar> versionDigits;
    for (int i = 0; i < 1000; ++i) {
        const TGuid g = NewGuid(false);
        const QString text = GuidToRegistryText(g);
        versionDigits.insert(text.at(15));
        // Only D3 is replaced, so D4 keeps the variant bits from the system bytes.
        QVERIFY(QStringLiteral("89AB").contains(text.at(20))); // variant stays the system's
    }
    // More than 8 distinct version digits over 1000 GUIDs shows that the whole third group varies.
    QVERIFY(versionDigits.size() > 8);

    // The third group is exactly the next RandomD3 draw.
    RandomSeed(5);
    const quint16 expected = RandomD3();
    RandomSeed(5);
    QCOMPARE(NewGuid(false).D3, expected);
}

void TestGuid::newGuidsAreDistinct()
{
    // Crosses several refills of the random block: no bytes may be reused.
    QSet<QString> seen;
    for (int i = 0; i < 5000; ++i)
        seen.insert(GuidToRegistryText(NewGuid(true)));
    // Equal texts would collapse in the set, so the count must stay at 5000.
    QCOMPARE(seen.size(), 5000);
}

namespace {
// Error code thrown by FailingSource; set by the test before the source is installed.
int g_failCode = 0;
// Has the shape of a system source that fills 16 bytes, but always throws an OS error built from
// g_failCode.
void FailingSource(unsigned char (&)[16])
{
    throw platform::MakeOSError(g_failCode);
}
} // namespace

void TestGuid::systemFailureRaisesOsError_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("messageStart");
    // A non-zero code gives a header with the code, followed by the system's text for that code;
    // code 0 gives only a generic sentence.
    QTest::addRow("with code") << 5 << QStringLiteral("System Error.  Code: 5.\r\n");
    QTest::addRow("code zero") << 0 << QStringLiteral("A call to an OS function failed");
}

void TestGuid::systemFailureRaisesOsError()
{
    QFETCH(int, code);
    QFETCH(QString, messageStart);
    g_failCode = code;
    // SetSystemGuidSource returns the source it replaces, so it can be restored afterwards.
    const TSystemGuidSource previous = SetSystemGuidSource(&FailingSource);
    bool raised = false;
    try {
        NewGuid(true);
    } catch (const EOSError &error) {
        raised = true;
        QCOMPARE(error.Code(), code);
        QVERIFY2(error.Message().startsWith(messageStart), qPrintable(error.Message()));
        if (code != 0)
            QCOMPARE(error.Message(), messageStart + platform::SystemErrorMessage(code));
        else
            QCOMPARE(error.Message(), messageStart);
    }
    // Restored before the remaining checks, so the last line draws from the real source again.
    SetSystemGuidSource(previous);
    QVERIFY(raised);
    QCOMPARE(GuidToRegistryText(NewGuid(true)).at(15), QLatin1Char('4'));
}

QTEST_GUILESS_MAIN(TestGuid)
#include "tst_guid.moc"
