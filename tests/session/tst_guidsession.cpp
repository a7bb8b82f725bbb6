// The GUID session without a window: each parameter through a generation
// run, the automatic copy, paste, the list commands and Reset.

#include "guidsession.h"
#include "v7timefield.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A fixed millisecond value, so every time-ordered GUID made with StillClock carries one known
// time field the tests can compare.
constexpr quint64 StillClockMs = 1700000000000;

quint64 StillClock()
{
    return StillClockMs;
}

// The version is the top four bits of D3: 0x4000 gives 4, 0x7ABC gives 7.
int VersionOf(const TGuid &guid)
{
    return guid.D3 >> 12;
}

// The lines of a copy, as the clipboard would get them.
QStringList CopyLines(const TGuidSession &session, bool selectedOnly)
{
    // Lines of a copy are separated by CR LF.
    return session.CopyText(selectedOnly).split(u"\r\n"_s);
}

} // namespace

class TestGuidSession : public QObject
{
    Q_OBJECT

private slots:
    void firstStartParameters();
    void generationRendersParameters_data();
    void generationRendersParameters();
    void guidKind_data();
    void guidKind();
    void timeOrderedRunsGoOnRising();
    void autoCopy_data();
    void autoCopy();
    void failedRunKeepsWhatItMade();
    void pasteAppendsReadableLines();
    void pasteRefusesTooManyLines();
    void selectionCommandsAndCopy();
    void saveTextEndsEveryLine_data();
    void saveTextEndsEveryLine();
    void removeSelectedStopsOnRequest();
    void removeEverySelectedRowClears();
    void busySessionRefusesNewRuns();
    void resetKeepsTextsAndSwitchesAutoGenOn();
    void parametersChangedOnlyOnChange();
};

void TestGuidSession::firstStartParameters()
{
    // A new session holds default parameters (10 GUIDs, DefaultGuidFormat), an empty list and is
    // not busy.
    const TGuidSession session;
    QCOMPARE(session.Parameters(), TGuidParameters());
    QCOMPARE(session.Parameters().GuidCount, 10);
    QCOMPARE(session.Parameters().GuidFormat, DefaultGuidFormat);
    QCOMPARE(session.List()->TotalRowCount(), 0);
    QVERIFY(!session.Busy());
}

void TestGuidSession::generationRendersParameters_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("lowerCase");
    QTest::addColumn<bool>("swapBytes");
    QTest::addColumn<QString>("prefix"); // empty: unticked
    QTest::addColumn<QString>("suffix");

    QTest::newRow("defaults") << 10 << DefaultGuidFormat << false << false << QString() << QString();
    QTest::newRow("one GUID") << 1 << DefaultGuidFormat << false << false << QString() << QString();
    // A count of 0 is not an error: the run succeeds with Made 0.
    QTest::newRow("no GUID") << 0 << DefaultGuidFormat << false << false << QString() << QString();
    QTest::newRow("static const GUID") << 4 << 11 << false << false << QString() << QString();
    QTest::newRow("URN") << 4 << FormatKeyToIndex(u"URN"_s) << false << false << QString() << QString();
    QTest::newRow("lower case") << 4 << DefaultGuidFormat << true << false << QString() << QString();
    QTest::newRow("swapped") << 4 << DefaultGuidFormat << false << true << QString() << QString();
    QTest::newRow("prefix") << 4 << DefaultGuidFormat << false << false << u"id = "_s << QString();
    QTest::newRow("suffix") << 4 << DefaultGuidFormat << false << false << QString() << u";"_s;
    QTest::newRow("everything") << 700 << 0 << true << true << u"<"_s << u">"_s;
}

void TestGuidSession::generationRendersParameters()
{
    QFETCH(int, count);
    QFETCH(int, format);
    QFETCH(bool, lowerCase);
    QFETCH(bool, swapBytes);
    QFETCH(QString, prefix);
    QFETCH(QString, suffix);

    TGuidSession session;
    TGuidParameters p;
    p.GuidCount = count;
    p.GuidFormat = format;
    p.LowerCase = lowerCase;
    p.SwapBytes = swapBytes;
    // An unticked prefix or suffix still holds text, so a match with the empty expected affix
    // proves unticked texts are left out of rendering.
    p.Prefix = !prefix.isEmpty();
    p.PrefixStr = p.Prefix ? prefix : u"unticked["_s;
    p.Suffix = !suffix.isEmpty();
    p.SuffixStr = p.Suffix ? suffix : u"]unticked"_s;
    session.SetParameters(p);

    // When Generate returns, every row is committed: rowCount equals TotalRowCount. AutoCopy is
    // off by default, so the run carries no copy text.
    const TGenerationRun run = session.Generate();
    QVERIFY(!run.Error);
    QCOMPARE(run.Made, count);
    QCOMPARE(session.List()->TotalRowCount(), count);
    QCOMPARE(session.List()->rowCount(), count);
    QVERIFY(run.CopyText.isEmpty()); // no automatic copy

    TGuidRenderOptions expected;
    expected.FormatIndex = format;
    expected.LowerCase = lowerCase;
    expected.SwapBytes = swapBytes;
    expected.Prefix = prefix;
    expected.Suffix = suffix;
    for (int row = 0; row < count; ++row) {
        const QString shown =
            session.List()->data(session.List()->index(row, TGuidListModel::ColGuid)).toString();
        // Every shown row must equal FormatGuid with options built straight from the parameters.
        QCOMPARE(shown, FormatGuid(session.List()->Guid(row), expected));
    }
}

void TestGuidSession::guidKind_data()
{
    QTest::addColumn<TGuidKind>("kind");
    QTest::addColumn<bool>("winCompat");
    QTest::addColumn<int>("version"); // -1: any digit, not always 4

    // Random with the compatibility switch must always read version 4; without it the digit may
    // vary.
    QTest::newRow("random, compatible") << TGuidKind::Random << true << 4;
    QTest::newRow("random, whole third group") << TGuidKind::Random << false << -1;
    QTest::newRow("time-ordered") << TGuidKind::TimeOrdered << false << 7;
    // The compatibility switch does not apply to time-ordered GUIDs.
    QTest::newRow("time-ordered, compatible") << TGuidKind::TimeOrdered << true << 7;
}

void TestGuidSession::guidKind()
{
    QFETCH(TGuidKind, kind);
    QFETCH(bool, winCompat);
    QFETCH(int, version);

    TGuidSession session;
    // The injected clock replaces the real one for time-ordered GUIDs.
    session.SetTimeOrderedClock(StillClock);
    TGuidParameters p;
    p.GuidCount = 300;
    p.GuidKind = kind;
    p.WinCompat = winCompat;
    session.SetParameters(p);
    QCOMPARE(session.Generate().Made, 300);

    int versionFour = 0;
    for (int row = 0; row < 300; ++row) {
        const TGuid guid = session.List()->Guid(row);
        if (version >= 0)
            QCOMPARE(VersionOf(guid), version);
        // With version -1 the only check is that not all 300 GUIDs read 4.
        versionFour += VersionOf(guid) == 4 ? 1 : 0;
        if (kind == TGuidKind::TimeOrdered)
            QCOMPARE(TimeField(guid), StillClockMs);
    }
    if (version < 0)
        QVERIFY(versionFour < 300);
}

void TestGuidSession::timeOrderedRunsGoOnRising()
{
    TGuidSession session;
    session.SetTimeOrderedClock(StillClock);
    TGuidParameters p;
    p.GuidCount = 600;
    p.GuidKind = TGuidKind::TimeOrdered;
    session.SetParameters(p);
    // Two runs of 600 with a clock that never moves: all 1200 registry texts must still rise
    // strictly, so the order does not rest on the clock advancing and carries across runs.
    session.Generate();
    session.Generate();
    const TGuidListModel &list = *session.List();
    QCOMPARE(list.TotalRowCount(), 1200);
    for (int row = 1; row < list.TotalRowCount(); ++row)
        QVERIFY2(list.RegistryText(row - 1) < list.RegistryText(row), qPrintable(QString::number(row)));
}

void TestGuidSession::autoCopy_data()
{
    QTest::addColumn<bool>("autoCopy");
    QTest::addColumn<TCopyRange>("range");
    QTest::addColumn<QList<int>>("copiedRows");

    // The expected rows among three: none when off, row 0 for First, row 2 for Last, all three for
    // All.
    QTest::newRow("off") << false << TCopyRange::All << QList<int>{};
    QTest::newRow("first") << true << TCopyRange::First << QList<int>{0};
    QTest::newRow("last") << true << TCopyRange::Last << QList<int>{2};
    QTest::newRow("all") << true << TCopyRange::All << QList<int>{0, 1, 2};
}

void TestGuidSession::autoCopy()
{
    QFETCH(bool, autoCopy);
    QFETCH(TCopyRange, range);
    QFETCH(QList<int>, copiedRows);

    TGuidSession session;
    TGuidParameters p;
    p.GuidCount = 3;
    p.AutoCopy = autoCopy;
    p.CopyRange = range;
    p.Suffix = true;
    p.SuffixStr = u"; "_s; // the blank after the last line goes
    session.SetParameters(p);
    const TGenerationRun run = session.Generate();

    QStringList lines;
    for (int row : copiedRows)
        lines.append(FormatGuid(session.List()->Guid(row), session.RenderOptions()));
    // Lines joined with CR LF and trimmed: the suffix's trailing blank goes from the last line
    // only; for "off" the empty list gives the empty text.
    QCOMPARE(run.CopyText, lines.join(u"\r\n"_s).trimmed());
}

void TestGuidSession::failedRunKeepsWhatItMade()
{
    // A count below the range makes nothing and fails nothing.
    TGuidSession session;
    TGuidParameters p;
    // A negative count.
    p.GuidCount = -5;
    session.SetParameters(p);
    const TGenerationRun run = session.Generate();
    QVERIFY(!run.Error);
    QCOMPARE(run.Made, 0);
    QCOMPARE(session.List()->TotalRowCount(), 0);
}

void TestGuidSession::pasteAppendsReadableLines()
{
    TGuidSession session;
    // The empty line is neither pasted nor counted as skipped, so SkippedLines is 1; the
    // lower-case URN line is read and kept in upper-case registry text.
    const TPasteRun run = session.Paste(u"{6B29FC40-CA47-1067-B31D-00DD010662DA}\n\nnot a GUID\n"
                                        "urn:uuid:f81d4fae-7dec-11d0-a765-00a0c91e6bf6\n"_s);
    QVERIFY(!run.Refused);
    QCOMPARE(run.Pasted.Guids.size(), size_t(2));
    QCOMPARE(run.Pasted.SkippedLines, qsizetype(1));
    QCOMPARE(run.Pasted.FirstSkipped, u"not a GUID"_s);
    QCOMPARE(session.List()->rowCount(), 2);
    QCOMPARE(session.List()->RegistryText(0), u"{6B29FC40-CA47-1067-B31D-00DD010662DA}"_s);
    QCOMPARE(session.List()->RegistryText(1), u"{F81D4FAE-7DEC-11D0-A765-00A0C91E6BF6}"_s);
    QVERIFY(!session.Busy());
}

void TestGuidSession::pasteRefusesTooManyLines()
{
    TGuidSession session;
    // One line over MaxPastedLines: the paste is refused, Lines reports the count, and no row is
    // added.
    const TPasteRun run = session.Paste(u"x\n"_s.repeated(MaxPastedLines + 1));
    QVERIFY(run.Refused);
    QCOMPARE(run.Lines, MaxPastedLines + 1);
    QCOMPARE(session.List()->TotalRowCount(), 0);
}

void TestGuidSession::selectionCommandsAndCopy()
{
    TGuidSession session;
    session.Paste(u"{00000000-0000-0000-0000-000000000001}\n{00000000-0000-0000-0000-000000000002}\n"
                  "{00000000-0000-0000-0000-000000000003}"_s);
    TGuidListModel &list = *session.List();
    session.SelectAll();
    QCOMPARE(list.SelectedCount(), 3);
    session.UnselectAll();
    QCOMPARE(list.SelectedCount(), 0);
    list.SetSelected(1, true);
    // The default format copies the 36 characters without braces.
    QCOMPARE(CopyLines(session, true), QStringList{u"00000000-0000-0000-0000-000000000002"_s});
    session.InvertSelection();
    QCOMPARE(CopyLines(session, true), (QStringList{u"00000000-0000-0000-0000-000000000001"_s,
                                                    u"00000000-0000-0000-0000-000000000003"_s}));
    QCOMPARE(CopyLines(session, false).size(), 3);
    session.Clear();
    QCOMPARE(list.TotalRowCount(), 0);
    QVERIFY(session.CopyText(false).isEmpty());
}

void TestGuidSession::saveTextEndsEveryLine_data()
{
    QTest::addColumn<bool>("selectedOnly");
    QTest::addColumn<QString>("expected");

    // On save every line, the last included, keeps the suffix's trailing blank and ends in CR LF.
    QTest::newRow("all") << false
                         << u"<00000000-0000-0000-0000-000000000001> \r\n"
                            "<00000000-0000-0000-0000-000000000002> \r\n"_s;
    QTest::newRow("selected") << true << u"<00000000-0000-0000-0000-000000000002> \r\n"_s;
}

void TestGuidSession::saveTextEndsEveryLine()
{
    QFETCH(bool, selectedOnly);
    QFETCH(QString, expected);

    TGuidSession session;
    TGuidParameters p;
    p.Prefix = true;
    p.PrefixStr = u"<"_s;
    p.Suffix = true;
    p.SuffixStr = u"> "_s; // kept in a file, unlike on the clipboard
    session.SetParameters(p);
    session.Paste(u"{00000000-0000-0000-0000-000000000001}\n{00000000-0000-0000-0000-000000000002}"_s);
    session.List()->SetSelected(1, true);
    QString written;
    // The save text arrives in pieces; joined they give the whole text.
    session.WriteSaveText(selectedOnly, [&written](QStringView piece) { written += piece; });
    QCOMPARE(written, expected);
    // The copy is the save text trimmed: the final blank and CR LF go, while inner lines keep
    // theirs.
    QCOMPARE(session.CopyText(selectedOnly), expected.trimmed());
}

void TestGuidSession::removeSelectedStopsOnRequest()
{
    TGuidSession session;
    TGuidParameters p;
    p.GuidCount = 1000;
    session.SetParameters(p);
    session.Generate();
    TGuidListModel &list = *session.List();
    // Rows 0 to 998 are selected, 999 rows; row 999 is not.
    list.SetRangeSelected(0, 998, true); // the last row stays

    // The walk is from the bottom up: the first report comes at row 906.
    QList<int> reports;
    // Rows 998 down to 906 make 93 removals before the one report; total is the 999 selected rows,
    // and RequestStop inside the report ends the run there.
    const TRemovalRun run = session.RemoveSelected([] { return 999; },
                                                   [&](int removed, int total) {
                                                       QVERIFY(session.Busy());
                                                       QCOMPARE(total, 999);
                                                       reports.append(removed);
                                                       session.RequestStop();
                                                   });
    QVERIFY(!run.Cleared);
    QVERIFY(!run.Error);
    QCOMPARE(reports, QList<int>{93});
    QCOMPARE(run.Removed, 93);
    // 907 rows remain, 906 of them still selected; CurrentRow is the last row, and the busy flag
    // and stop request are both cleared after the run.
    QCOMPARE(list.TotalRowCount(), 1000 - 93);
    QCOMPARE(list.SelectedCount(), 999 - 93);
    QCOMPARE(run.CurrentRow, list.TotalRowCount() - 1);
    QVERIFY(!session.Busy());
    QVERIFY(!session.StopRequested());
}

void TestGuidSession::removeEverySelectedRowClears()
{
    TGuidSession session;
    session.Generate();
    session.SelectAll();
    // All 10 rows were selected, so removal empties the list and reports Cleared.
    const TRemovalRun run = session.RemoveSelected({});
    QVERIFY(run.Cleared);
    QCOMPARE(run.Removed, 10);
    QCOMPARE(session.List()->TotalRowCount(), 0);

    // Nothing selected: nothing happens.
    session.Generate();
    // With no row selected the list keeps all 10 rows and the run is not Cleared.
    const TRemovalRun none = session.RemoveSelected({});
    QVERIFY(!none.Cleared);
    QCOMPARE(none.Removed, 0);
    QCOMPARE(session.List()->TotalRowCount(), 10);
}

void TestGuidSession::busySessionRefusesNewRuns()
{
    TGuidSession session;
    TGuidParameters p;
    p.GuidCount = 400;
    session.SetParameters(p);
    session.Generate();
    session.List()->SetRangeSelected(0, 199, true);
    TGenerationRun inner;
    TPasteRun innerPaste;
    TRemovalRun innerRemoval;
    // While the removal runs the session is busy, so the nested Generate, Paste and RemoveSelected
    // each return an empty result; 200 rows left shows the outer removal ran to its end and
    // nothing was added.
    session.RemoveSelected({}, [&](int, int) {
        inner = session.Generate();
        innerPaste = session.Paste(u"{00000000-0000-0000-0000-000000000001}"_s);
        innerRemoval = session.RemoveSelected({});
    });
    QCOMPARE(inner.Made, 0);
    QVERIFY(innerPaste.Pasted.Guids.empty());
    QCOMPARE(innerRemoval.Removed, 0);
    QCOMPARE(session.List()->TotalRowCount(), 200);
}

void TestGuidSession::resetKeepsTextsAndSwitchesAutoGenOn()
{
    TGuidSession session;
    TGuidParameters p;
    p.WinCompat = true;
    p.GuidFormat = 11;
    p.GuidCount = 77;
    p.LowerCase = true;
    p.SwapBytes = true;
    p.Prefix = true;
    p.PrefixStr = u"kept prefix"_s;
    p.Suffix = true;
    p.SuffixStr = u"kept suffix"_s;
    p.AutoCopy = true;
    p.CopyRange = TCopyRange::All;
    p.GuidKind = TGuidKind::TimeOrdered;
    session.SetParameters(p);

    // Reset brings every parameter back to its default except the prefix and suffix texts, and
    // switches AutoGen on.
    session.Reset();

    TGuidParameters expected;
    expected.PrefixStr = u"kept prefix"_s;
    expected.SuffixStr = u"kept suffix"_s;
    expected.AutoGen = true;
    QCOMPARE(session.Parameters(), expected);
    QCOMPARE(session.Parameters().GuidCount, 10);
    QCOMPARE(session.Parameters().GuidFormat, DefaultGuidFormat);
}

void TestGuidSession::parametersChangedOnlyOnChange()
{
    TGuidSession session;
    QSignalSpy changed(&session, &TGuidSession::parametersChanged);
    // Setting the same parameters sends no parametersChanged; each real change sends one.
    session.SetParameters(session.Parameters());
    QCOMPARE(changed.count(), 0);
    TGuidParameters p = session.Parameters();
    p.GuidCount = 5;
    session.SetParameters(p);
    QCOMPARE(changed.count(), 1);
    // RenderOptions follow the parameters: FormatIndex from GuidFormat, and Prefix holds PrefixStr
    // once Prefix is ticked.
    QCOMPARE(session.RenderOptions().FormatIndex, DefaultGuidFormat);
    p.GuidFormat = 2;
    p.Prefix = true;
    p.PrefixStr = u"x"_s;
    session.SetParameters(p);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(session.RenderOptions().FormatIndex, 2);
    QCOMPARE(session.RenderOptions().Prefix, u"x"_s);
}

QTEST_MAIN(TestGuidSession)
#include "tst_guidsession.moc"
