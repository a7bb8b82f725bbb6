/*
 * Checks the GUID helpers against fixed expectations: the byte order of the RFC form, the version
 * and variant bits of random, name-based and time-ordered GUIDs, and which namespace spellings are
 * accepted. The time-ordered tests give TGuidV7Generator the TestClock function, which returns
 * g_clock. Each test sets the clock before building a generator, then moves it between calls to
 * Next to make the clock stand still, step back or advance. Ordering is checked with Below, which
 * compares RFC bytes. Resume seeds the generator's last time and counter, so counter overflow is
 * reached without drawing every value in between.
 */
#include <QSet>
#include <QTest>

#include "guidversions.h"
#include "v7timefield.h"

#include <vector>

class TestGuidVersions : public QObject
{
    Q_OBJECT

private slots:
    void rfcByteOrderIsTheTextOrder();
    void randomGuidsCarryVersion4();
    void randomData3KeepsTheVariantOnly();
    void nameBased_data();
    void nameBased();
    void namespaces_data();
    void namespaces();
    void timeOrderedLayout();
    void timeOrderedRisesWhenTheClockStands();
    void timeOrderedRisesWhenTheClockStepsBack();
    void timeOrderedCounterRunsOutIntoTheNextMillisecond();
    void timeOrderedNewMillisecondRestartsTheCounter();
    void runSourceDrawsNoMoreThanTheRunNeeds_data();
    void runSourceDrawsNoMoreThanTheRunNeeds();
};

namespace {

// The clock that every generator built with TestClock reads. A change made between two Next calls
// is seen by the second call, so tests assign it directly.
quint64 g_clock = 0;
quint64 TestClock()
{
    return g_clock;
}

// Test texts are fixed, so a parse failure means a broken test. qFatal stops the whole run rather
// than handing later checks a zero GUID.
TGuid Parse(const char *text)
{
    TGuid guid{};
    if (!TryGuidTextToGuid(text, guid))
        qFatal("bad GUID text in a test: %s", text);
    return guid;
}

// The 16 bytes compared in text order: what sorting the text does.
bool Below(const TGuid &a, const TGuid &b)
{
    quint8 x[16], y[16];
    GuidToRfcBytes(a, x);
    GuidToRfcBytes(b, y);
    return std::lexicographical_compare(x, x + 16, y, y + 16);
}

} // namespace

void TestGuidVersions::rfcByteOrderIsTheTextOrder()
{
    const TGuid sample = Parse("01020304-0506-0708-090A-0B0C0D0E0F10");
    quint8 bytes[16];
    GuidToRfcBytes(sample, bytes);
    // Text bytes 01 to 10 hex come out as 1 to 16 in order, so the RFC form is the text read left
    // to right. The same sample has version nibble 0 (the 0 of 0708). Its byte 8 is 0x09, whose
    // top bits 00 are not the RFC variant 10.
    for (int i = 0; i < 16; ++i)
        QCOMPARE(int(bytes[i]), i + 1);
    QCOMPARE(GuidFromRfcBytes(bytes), sample);
    QCOMPARE(GuidVersion(sample), 0);
    QVERIFY(!HasRfcVariant(sample));
}

void TestGuidVersions::randomGuidsCarryVersion4()
{
    std::vector<TGuid> guids(5000);
    FillRandomGuids(guids.data(), guids.size(), false);
    QSet<QString> seen;
    for (const TGuid &g : guids) {
        QCOMPARE(GuidVersion(g), 4);
        QVERIFY(HasRfcVariant(g));
        seen.insert(GuidToRegistryText(g));
    }
    // With 5000 GUIDs, the count of distinct registry texts equals the count drawn, so no GUID
    // repeats within one fill.
    QCOMPARE(seen.size(), qsizetype(guids.size()));
}

void TestGuidVersions::randomData3KeepsTheVariantOnly()
{
    std::vector<TGuid> guids(2000);
    FillRandomGuids(guids.data(), guids.size(), true);
    QSet<int> versionDigits;
    for (const TGuid &g : guids) {
        QVERIFY(HasRfcVariant(g));
        versionDigits.insert(GuidVersion(g));
    }
    // With the flag set only the variant is forced. Over 2000 GUIDs the version nibble takes more
    // than eight of its sixteen values; a forced version would hold it at one.
    QVERIFY2(versionDigits.size() > 8, "the third group should take any value");
}

void TestGuidVersions::nameBased_data()
{
    QTest::addColumn<int>("hash");
    QTest::addColumn<QString>("nameSpace");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("expected");
    // RFC 9562, appendices A.2 and A.4.
    QTest::addRow("v3 www.example.com")
        << int(TNameHash::Md5) << QStringLiteral("@dns") << QByteArray("www.example.com")
        << QStringLiteral("{5DF41881-3AED-3515-88A7-2F4A814CF09E}");
    QTest::addRow("v5 www.example.com")
        << int(TNameHash::Sha1) << QStringLiteral("@dns") << QByteArray("www.example.com")
        << QStringLiteral("{2ED6657D-E927-568B-95E1-2665A8AEA6A2}");
    // The @dns namespace given as GUID text yields the same v5 result as the @dns alias row, so
    // the alias and its GUID are interchangeable.
    QTest::addRow("namespace as a GUID")
        << int(TNameHash::Sha1) << QStringLiteral("{6BA7B810-9DAD-11D1-80B4-00C04FD430C8}")
        << QByteArray("www.example.com") << QStringLiteral("{2ED6657D-E927-568B-95E1-2665A8AEA6A2}");
}

void TestGuidVersions::nameBased()
{
    QFETCH(int, hash);
    QFETCH(QString, nameSpace);
    QFETCH(QByteArray, name);
    QFETCH(QString, expected);
    TGuid ns{};
    QVERIFY(TryNamespaceToGuid(nameSpace, ns));
    const TGuid guid = NameBasedGuid(TNameHash(hash), ns, name);
    QCOMPARE(GuidToRegistryText(guid), expected);
    // The version follows the hash: Md5 gives 3 and Sha1 gives 5.
    QCOMPARE(GuidVersion(guid), hash == int(TNameHash::Md5) ? 3 : 5);
    QVERIFY(HasRfcVariant(guid));
}

void TestGuidVersions::namespaces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // empty: refused
    QTest::addRow("@dns") << QStringLiteral("@dns")
                          << QStringLiteral("{6BA7B810-9DAD-11D1-80B4-00C04FD430C8}");
    QTest::addRow("@URL") << QStringLiteral("@URL")
                          << QStringLiteral("{6BA7B811-9DAD-11D1-80B4-00C04FD430C8}");
    QTest::addRow("@oid") << QStringLiteral("@oid")
                          << QStringLiteral("{6BA7B812-9DAD-11D1-80B4-00C04FD430C8}");
    // Spaces around an alias are trimmed.
    QTest::addRow("@x500") << QStringLiteral(" @x500 ")
                           << QStringLiteral("{6BA7B814-9DAD-11D1-80B4-00C04FD430C8}");
    // Thirty-two hex digits in lower case, with no dashes or braces, are accepted and read in text
    // order.
    QTest::addRow("32 digits") << QStringLiteral("0102030405060708090a0b0c0d0e0f10")
                               << QStringLiteral("{01020304-0506-0708-090A-0B0C0D0E0F10}");
    // An alias needs its leading @, and unknown aliases are refused.
    QTest::addRow("dns without @") << QStringLiteral("dns") << QString();
    QTest::addRow("unknown name") << QStringLiteral("@isbn") << QString();
    QTest::addRow("empty") << QString() << QString();
    // One character outside Latin-1 makes otherwise valid text fail.
    QTest::addRow("not Latin-1") << QStringLiteral("01020304-0506-0708-090A-0B0C0D0E0F1\u0416") << QString();
}

void TestGuidVersions::namespaces()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    TGuid ns{};
    // Acceptance is read from the return value alone; ns is compared only when the text is
    // accepted.
    QCOMPARE(TryNamespaceToGuid(text, ns), !expected.isEmpty());
    if (!expected.isEmpty())
        QCOMPARE(GuidToRegistryText(ns), expected);
}

void TestGuidVersions::timeOrderedLayout()
{
    // The 48-bit time 0x0123456789AB fills the first twelve hex digits, so the text starts
    // 01234567-89AB and is followed by version digit 7.
    g_clock = 0x0123456789AB;
    TGuidV7Generator generator(&TestClock);
    const TGuid g = generator.Next();
    QCOMPARE(GuidVersion(g), 7);
    QVERIFY(HasRfcVariant(g));
    QCOMPARE(TimeField(g), quint64(0x0123456789AB));
    QVERIFY(GuidToRegistryText(g).startsWith(QStringLiteral("{01234567-89AB-7")));
    // A new millisecond starts the counter below half its range, leaving room to count.
    QVERIFY(generator.LastCounter() < (quint64(1) << (TGuidV7Generator::CounterBits - 1)));

    // The default constructor uses the system clock. The time field is bracketed by clock reads
    // taken before and after Next.
    TGuidV7Generator systemClock;
    const quint64 before = platform::UnixTimeMilliseconds();
    const quint64 made = TimeField(systemClock.Next());
    QVERIFY(made >= before && made <= platform::UnixTimeMilliseconds());
}

void TestGuidVersions::timeOrderedRisesWhenTheClockStands()
{
    // The clock never moves, so all 10000 GUIDs share one millisecond and strict ascent can come
    // only from the counter.
    g_clock = 1700000000000;
    TGuidV7Generator generator(&TestClock);
    std::vector<TGuid> guids(10000);
    generator.Fill(guids.data(), guids.size());
    for (std::size_t i = 1; i < guids.size(); ++i) {
        QVERIFY(Below(guids[i - 1], guids[i]));
        QCOMPARE(TimeField(guids[i]), g_clock);
        QCOMPARE(GuidVersion(guids[i]), 7);
        QVERIFY(HasRfcVariant(guids[i]));
    }
}

void TestGuidVersions::timeOrderedRisesWhenTheClockStepsBack()
{
    g_clock = 1700000000000;
    TGuidV7Generator generator(&TestClock);
    const TGuid first = generator.Next();
    // The clock goes back 5 s. The generator keeps its last time and still rises, so the second
    // GUID carries the first GUID's time.
    g_clock -= 5000;
    const TGuid second = generator.Next();
    QVERIFY(Below(first, second));
    QCOMPARE(TimeField(second), quint64(1700000000000));
}

void TestGuidVersions::timeOrderedCounterRunsOutIntoTheNextMillisecond()
{
    g_clock = 1700000000000;
    TGuidV7Generator generator(&TestClock);
    // last is the counter's top value. Resuming at last - 1 lets one Next reach it and the
    // following Next overflow.
    const quint64 last = (quint64(1) << TGuidV7Generator::CounterBits) - 1;
    generator.Resume(g_clock, last - 1);
    const TGuid atLimit = generator.Next();
    QCOMPARE(generator.LastCounter(), last);
    QCOMPARE(TimeField(atLimit), g_clock);
    // With the counter all ones, text positions 15 to 23 read 7FFF-BFFF: version 7 then counter
    // ones, and variant 10 plus six ones, which gives B then F.
    QVERIFY(GuidToRegistryText(atLimit).mid(15, 9) == QStringLiteral("7FFF-BFFF"));
    const TGuid beyond = generator.Next();
    // The clock has not moved, yet the overflow pushes the time field to g_clock + 1 and restarts
    // the counter low.
    QCOMPARE(TimeField(beyond), g_clock + 1);
    QVERIFY(Below(atLimit, beyond));
    QVERIFY(generator.LastCounter() < (quint64(1) << (TGuidV7Generator::CounterBits - 1)));
}

void TestGuidVersions::timeOrderedNewMillisecondRestartsTheCounter()
{
    g_clock = 1700000000000;
    TGuidV7Generator generator(&TestClock);
    generator.Resume(g_clock, (quint64(1) << TGuidV7Generator::CounterBits) - 10);
    const TGuid before = generator.Next();
    // A real new millisecond restarts the counter low even though only 10 values remained.
    ++g_clock;
    const TGuid after = generator.Next();
    QCOMPARE(TimeField(after), g_clock);
    QVERIFY(Below(before, after));
    QVERIFY(generator.LastCounter() < (quint64(1) << (TGuidV7Generator::CounterBits - 1)));
}

void TestGuidVersions::runSourceDrawsNoMoreThanTheRunNeeds_data()
{
    QTest::addColumn<int>("count");
    QTest::addRow("one") << 1;
    // Counts below, at and just over TGuidRunSource::BlockSize.
    QTest::addRow("one block") << int(TGuidRunSource::BlockSize);
    QTest::addRow("a block and a bit") << int(TGuidRunSource::BlockSize) + 3;
}

// A run leaves the generator at its own last GUID, so the next run goes on
// from there, as it would if every GUID were drawn one by one.
void TestGuidVersions::runSourceDrawsNoMoreThanTheRunNeeds()
{
    QFETCH(int, count);
    g_clock = 1700000000000;
    TGuidV7Generator generator(&TestClock);
    TGuidRunSource run(&generator, std::size_t(count));
    TGuid last{};
    for (int i = 0; i < count; ++i) {
        const TGuid guid = run.Next(false);
        if (i > 0)
            QVERIFY(Below(last, guid));
        last = guid;
    }
    quint8 bytes[16];
    GuidToRfcBytes(last, bytes);
    // Rebuilds the 42 counter bits from the RFC bytes: 4 bits under the version nibble in byte 6,
    // all of byte 7, 6 bits under the variant in byte 8, then bytes 9 to 11. A match with
    // LastCounter means the generator stopped at this GUID and not at the end of a larger block.
    const quint64 counter = quint64(bytes[6] & 0x0F) << 38 | quint64(bytes[7]) << 30 |
                            quint64(bytes[8] & 0x3F) << 24 | quint64(bytes[9]) << 16 |
                            quint64(bytes[10]) << 8 | bytes[11];
    QCOMPARE(generator.LastCounter(), counter);
    // The next direct draw still sorts after the run.
    QVERIFY(Below(last, generator.Next()));
}

QTEST_GUILESS_MAIN(TestGuidVersions)
#include "tst_guidversions.moc"
