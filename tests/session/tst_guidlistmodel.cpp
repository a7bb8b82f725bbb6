// The GUID list model: row contract, numbering, selection counts, reordering
// and the two-pass removal.

#include "formatguidtext.h"
#include "guidlistmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {

// Builds a distinct test GUID from one number: D2 follows from d1 (d1 = 0x10 gives D2 = 0x2), D3's
// top four bits are 4, and last sets the final byte so two GUIDs with the same d1 can still
// differ.
TGuid MakeGuid(quint32 d1, quint8 last = 0)
{
    TGuid g{};
    g.D1 = d1;
    g.D2 = quint16(d1 >> 3);
    g.D3 = 0x4000;
    g.D4[7] = last;
    return g;
}

// Lists the Number of each row counted by rowCount, so rows still pending are left out.
QList<quint32> Numbers(const TGuidListModel &model)
{
    QList<quint32> out;
    for (int i = 0; i < model.rowCount(); ++i)
        out.append(model.Number(i));
    return out;
}

// The rendered lines of the wanted rows, one by one.
QStringList RenderedLines(const TGuidListModel &model, bool selectedOnly)
{
    // SkipEmptyParts drops the empty piece after a final separator, so the list size is the number
    // of rendered lines whether or not the text ends in one.
    return model.RenderedText(selectedOnly, QStringLiteral("\n")).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

// init and cleanup give every test function a fresh model and a fresh contract tester.
class TestGuidListModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void appendNumbersRows();
    void pendingRowsAnnouncedTogether();
    void displayTexts();
    void renderedLinesFollowParameters();
    void textInPiecesOfWholeLines_data();
    void textInPiecesOfWholeLines();
    void selectionCounts();
    void invertTwiceRestores();
    void sortByGuidIsRegistryTextOrder();
    void sortByNumberKeepsCurrentRow();
    void moveSelectedRows_data();
    void moveSelectedRows();
    void removalMarksThenCompacts();
    void clearEmpties();

private:
    // Created in init and deleted in cleanup; the tester watches this model.
    TGuidListModel *m_model = nullptr;
    QAbstractItemModelTester *m_tester = nullptr;
    // The render options the model reads through the provider; a test changes these after
    // appending and the model's texts follow, with no call into the model.
    TGuidRenderOptions m_params;
};

void TestGuidListModel::init()
{
    m_model = new TGuidListModel(this);
    m_params = TGuidRenderOptions{};
    // The lambda returns m_params by value each time it is called, so the model sees the current
    // options, not a copy taken here.
    m_model->SetParamsProvider([this] { return m_params; });
    // The tester checks the model's signals and indexes on every change and fails the running test
    // through QtTest when the model breaks the item-model rules.
    m_tester =
        new QAbstractItemModelTester(m_model, QAbstractItemModelTester::FailureReportingMode::QtTest, this);
}

void TestGuidListModel::cleanup()
{
    // Deleted here rather than left to the parent, so the next test function starts clean; the
    // tester goes first because it holds a pointer to the model.
    delete m_tester;
    delete m_model;
}

void TestGuidListModel::appendNumbersRows()
{
    const TGuid first[] = {MakeGuid(1), MakeGuid(2), MakeGuid(3)};
    m_model->AppendGuids(first, 3);
    const TGuid second[] = {MakeGuid(4), MakeGuid(5)};
    m_model->AppendGuids(second, 2);
    QCOMPARE(m_model->rowCount(), 5);
    // Numbering starts at 1 and carries on across calls: the second batch gets 4 and 5, not 1 and
    // 2.
    QCOMPARE(Numbers(*m_model), (QList<quint32>{1, 2, 3, 4, 5}));
    QCOMPARE(m_model->Guid(3), MakeGuid(4));
    QCOMPARE(m_model->RegistryText(0), GuidToRegistryText(MakeGuid(1)));
}

void TestGuidListModel::pendingRowsAnnouncedTogether()
{
    // AppendGuid only queues rows: they already count in TotalRowCount, Number and the rendered
    // text, but rowCount stays 0 until CommitPending announces both with a single rowsInserted.
    QSignalSpy inserted(m_model, &QAbstractItemModel::rowsInserted);
    m_model->AppendGuid(MakeGuid(1));
    m_model->AppendGuid(MakeGuid(2));
    QCOMPARE(m_model->rowCount(), 0);
    QCOMPARE(m_model->TotalRowCount(), 2);
    QCOMPARE(m_model->Number(1), 2u);
    QCOMPARE(RenderedLines(*m_model, false).size(), 2);
    m_model->CommitPending();
    QCOMPARE(m_model->rowCount(), 2);
    QCOMPARE(inserted.count(), 1);
    // An index-based change announces what is pending first.
    m_model->AppendGuid(MakeGuid(3));
    // Row 2 is still pending; setting its selection commits it first, hence rowCount 3 and a
    // second rowsInserted.
    m_model->SetSelected(2, true);
    QCOMPARE(m_model->rowCount(), 3);
    QVERIFY(m_model->IsSelected(2));
    QCOMPARE(inserted.count(), 2);
}

void TestGuidListModel::displayTexts()
{
    std::vector<TGuid> guids(1000, MakeGuid(0x01020304));
    m_model->AppendGuids(guids.data(), qsizetype(guids.size()));
    // Row 999 holds number 1000, shown with a blank between thousands; row 3 holds number 4.
    QCOMPARE(m_model->index(999, TGuidListModel::ColNo).data().toString(), QStringLiteral("1 000"));
    QCOMPARE(m_model->index(3, TGuidListModel::ColNo).data().toString(), QStringLiteral("4"));
    const QString reg = GuidToRegistryText(MakeGuid(0x01020304));
    QCOMPARE(m_model->index(0, TGuidListModel::ColGuid).data(TGuidListModel::RegistryTextRole).toString(),
             reg);
    // With default options the GUID column shows the registry text without braces: mid(1, 36)
    // drops the opening brace and keeps the 36 characters before the closing one.
    QCOMPARE(m_model->index(0, TGuidListModel::ColGuid).data().toString(), reg.mid(1, 36));
    // Changing only m_params switches the shown text to the braced registry form in lower case,
    // proving data() asks the provider each time.
    m_params.FormatIndex = 0;
    m_params.LowerCase = true;
    QCOMPARE(m_model->index(0, TGuidListModel::ColGuid).data().toString(), reg.toLower());
}

void TestGuidListModel::renderedLinesFollowParameters()
{
    const TGuid guids[] = {MakeGuid(10), MakeGuid(20), MakeGuid(30)};
    m_model->AppendGuids(guids, 3);
    // Rows are selected out of order, yet the rendered lines come in row order: row 0 first, then
    // row 2.
    m_model->SetSelected(2, true);
    m_model->SetSelected(0, true);
    m_params.FormatIndex = 4;
    m_params.Prefix = QStringLiteral("<");
    m_params.Suffix = QStringLiteral(">");
    const QStringList lines = RenderedLines(*m_model, true);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0), FormatGuidText(GuidToRegistryText(guids[0]), 4, false, false, QStringLiteral("<"),
                                         QStringLiteral(">")));
    QCOMPARE(lines.at(1), FormatGuidText(GuidToRegistryText(guids[2]), 4, false, false, QStringLiteral("<"),
                                         QStringLiteral(">")));
}

void TestGuidListModel::textInPiecesOfWholeLines_data()
{
    QTest::addColumn<bool>("selectedOnly");
    QTest::addColumn<int>("pieceChars");
    // With 1 character per piece every line overshoots at once, so each line is its own piece; 100
    // characters groups a few lines; a million fits everything in one piece.
    QTest::addRow("all, a line a piece") << false << 1;
    QTest::addRow("all, a few lines a piece") << false << 100;
    QTest::addRow("selected, a few lines a piece") << true << 100;
    QTest::addRow("all, one piece") << false << 1'000'000;
}

void TestGuidListModel::textInPiecesOfWholeLines()
{
    QFETCH(bool, selectedOnly);
    QFETCH(int, pieceChars);
    std::vector<TGuid> guids;
    // i * 0x01010101 gives 50 distinct values, and the last byte i keeps them apart further.
    for (quint32 i = 0; i < 50; ++i)
        guids.push_back(MakeGuid(i * 0x01010101u, quint8(i)));
    m_model->AppendGuids(guids.data(), qsizetype(guids.size()));
    // Rows 0, 3, ..., 48 give 17 selected rows; row 7 is not among them, so marking it leaves 17
    // selected and 49 of 50 rows rendered.
    for (int row = 0; row < 50; row += 3)
        m_model->SetSelected(row, true);
    m_model->MarkRemoved(7);
    m_params.FormatIndex = 17; // decimal: lines of different lengths
    m_params.Prefix = QStringLiteral("\u00e9<");

    const QString lineEnd = QStringLiteral("\r\n");
    QString joined;
    int pieces = 0;
    m_model->WriteRenderedText(selectedOnly, lineEnd, pieceChars, [&](QStringView piece) {
        // Each piece ends on a line end, so no line is split across pieces, and a piece may pass
        // the limit by less than 64 characters, at most about one further line.
        QVERIFY(piece.endsWith(lineEnd));
        QVERIFY(piece.size() < pieceChars + 64);
        joined += piece;
        ++pieces;
    });
    // The pieces joined must equal the text rendered in one go.
    QCOMPARE(joined, m_model->RenderedText(selectedOnly, lineEnd));
    const int lines = int(RenderedLines(*m_model, selectedOnly).size());
    QCOMPARE(lines, selectedOnly ? 17 : 49);
    if (pieceChars == 1)
        QCOMPARE(pieces, lines);
    else if (pieceChars == 100)
        QVERIFY(pieces > 1 && pieces < lines);
    else
        QCOMPARE(pieces, 1);
}

void TestGuidListModel::selectionCounts()
{
    std::vector<TGuid> guids(10, MakeGuid(7));
    m_model->AppendGuids(guids.data(), 10);
    QSignalSpy spy(m_model, &TGuidListModel::selectionFlagsChanged);
    // The bounds come high first: rows 2 to 7 inclusive are selected, 6 rows, so the order of the
    // two ends does not matter.
    m_model->SetRangeSelected(7, 2, true);
    QCOMPARE(m_model->SelectedCount(), 6);
    m_model->SetSelected(4, false);
    // Unselecting an already unselected row changes nothing and sends no signal.
    m_model->SetSelected(4, false);
    QCOMPARE(m_model->SelectedCount(), 5);
    m_model->SetSelected(99, true); // out of range: ignored
    m_model->SelectAll();
    QCOMPARE(m_model->SelectedCount(), 10);
    m_model->UnselectAll();
    QCOMPARE(m_model->SelectedCount(), 0);
    QVERIFY(!m_model->IsSelected(3));
    // Four signals: the range, the first unselect, SelectAll and UnselectAll; the repeated
    // unselect and the out-of-range row send none.
    QCOMPARE(spy.count(), 4);
}

void TestGuidListModel::invertTwiceRestores()
{
    std::vector<TGuid> guids(9, MakeGuid(7));
    m_model->AppendGuids(guids.data(), 9);
    // Rows 0, 2, 4, 6 and 8 are selected, 5 of 9, so one inversion leaves 4 and a second restores
    // the same 5.
    for (int i = 0; i < 9; i += 2)
        m_model->SetSelected(i, true);
    m_model->InvertSelection();
    QCOMPARE(m_model->SelectedCount(), 4);
    QVERIFY(m_model->IsSelected(1) && !m_model->IsSelected(0));
    m_model->InvertSelection();
    QCOMPARE(m_model->SelectedCount(), 5);
    for (int i = 0; i < 9; ++i)
        QCOMPARE(m_model->IsSelected(i), i % 2 == 0);
}

void TestGuidListModel::sortByGuidIsRegistryTextOrder()
{
    // Values whose memory images order differently from their texts.
    const TGuid guids[] = {MakeGuid(0x000000FF), MakeGuid(0x0000FF00), MakeGuid(0x00000001, 9),
                           MakeGuid(0x00000001, 2), MakeGuid(0xFF000000)};
    // On a little-endian host 0x000000FF stores FF in its first byte yet its text 000000FF sorts
    // first; the two GUIDs with D1 = 1 differ only in their last byte.
    m_model->AppendGuids(guids, 5);
    m_model->SetSelected(1, true);
    int current = 1;
    // current is passed by reference and moved to the row where the same GUID lands; its selection
    // moves with it, so one row stays selected.
    m_model->SortByGuid(true, current);
    QStringList texts;
    for (int i = 0; i < 5; ++i)
        texts.append(m_model->RegistryText(i));
    QStringList sorted = texts;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(texts, sorted);
    QCOMPARE(m_model->Guid(current), guids[1]);
    QVERIFY(m_model->IsSelected(current));
    QCOMPARE(m_model->SelectedCount(), 1);
    m_model->SortByGuid(false, current);
    // Descending order puts the greatest registry text in row 0.
    QCOMPARE(m_model->RegistryText(0), sorted.last());
    QCOMPARE(m_model->Guid(current), guids[1]);
}

void TestGuidListModel::sortByNumberKeepsCurrentRow()
{
    std::vector<TGuid> guids;
    for (quint32 i = 0; i < 12; ++i)
        guids.push_back(MakeGuid(i));
    m_model->AppendGuids(guids.data(), 12);
    // 12 rows numbered 1 to 12; row 4 holds number 5, and descending order puts 12 in row 0 and
    // number 5 in row 12 - 5 = 7, which current must follow; ascending brings it back to row 4.
    int current = 4;
    m_model->SortByNumber(false, current);
    QCOMPARE(m_model->Number(0), 12u);
    QCOMPARE(current, 7);
    QCOMPARE(m_model->Number(current), 5u);
    m_model->SortByNumber(true, current);
    QCOMPARE(Numbers(*m_model).first(), 1u);
    QCOMPARE(current, 4);
}

void TestGuidListModel::moveSelectedRows_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("destination");
    QTest::addColumn<QList<quint32>>("expected");
    // Destination counts positions in the list before the move: rows 0 and 2 (numbers 1 and 3) go
    // before number 5, leaving 2, 4, 1, 3, 5.
    QTest::addRow("down") << QList<int>{0, 2} << 4 << QList<quint32>{2, 4, 1, 3, 5};
    QTest::addRow("up") << QList<int>{3, 4} << 1 << QList<quint32>{1, 4, 5, 2, 3};
    // Destination 5 is past the last row, so number 2 goes to the end.
    QTest::addRow("to end") << QList<int>{1} << 5 << QList<quint32>{1, 3, 4, 5, 2};
    QTest::addRow("to top") << QList<int>{2, 4} << 0 << QList<quint32>{3, 5, 1, 2, 4};
    // A destination inside the selected block leaves the order unchanged.
    QTest::addRow("onto itself") << QList<int>{1, 2} << 2 << QList<quint32>{1, 2, 3, 4, 5};
}

void TestGuidListModel::moveSelectedRows()
{
    QFETCH(QList<int>, selected);
    QFETCH(int, destination);
    QFETCH(QList<quint32>, expected);
    std::vector<TGuid> guids;
    for (quint32 i = 1; i <= 5; ++i)
        guids.push_back(MakeGuid(i));
    m_model->AppendGuids(guids.data(), 5);
    for (int row : selected)
        m_model->SetSelected(row, true);
    // current starts on the first selected row and must still hold its number after the move; the
    // selection moves with the rows.
    int current = selected.first();
    m_model->MoveSelectedRows(destination, current);
    QCOMPARE(Numbers(*m_model), expected);
    QCOMPARE(m_model->Number(current), quint32(selected.first() + 1));
    QCOMPARE(m_model->SelectedCount(), int(selected.size()));
}

void TestGuidListModel::removalMarksThenCompacts()
{
    std::vector<TGuid> guids;
    for (quint32 i = 1; i <= 6; ++i)
        guids.push_back(MakeGuid(i));
    m_model->AppendGuids(guids.data(), 6);
    // All six rows are selected first, so the count shows what marking takes away.
    m_model->SetRangeSelected(0, 5, true);
    m_model->MarkRemoved(1);
    m_model->MarkRemoved(3);
    // Marking row 3 a second time counts once: 2 marked, and marked rows lose their selection, 6 -
    // 2 = 4.
    m_model->MarkRemoved(3);
    QCOMPARE(m_model->MarkedCount(), 2);
    QCOMPARE(m_model->SelectedCount(), 4);
    m_model->SetSelected(1, true); // marked rows take no selection
    QCOMPARE(m_model->SelectedCount(), 4);
    // Marked rows are left out of the rendered text: 6 rows give 4 lines before any compaction.
    QCOMPARE(RenderedLines(*m_model, false).size(), 4);
    int current = 3; // a marked row: the next kept row becomes current
    // Rows 1 and 3 held numbers 2 and 4; the kept rows keep their numbers, 1, 3, 5, 6, and current
    // moves from the removed number 4 to number 5, now in row 2.
    m_model->CompactMarked(current);
    QCOMPARE(Numbers(*m_model), (QList<quint32>{1, 3, 5, 6}));
    QCOMPARE(m_model->Number(current), 5u);
    QCOMPARE(m_model->SelectedCount(), 4);
    QCOMPARE(m_model->MarkedCount(), 0);
}

void TestGuidListModel::clearEmpties()
{
    std::vector<TGuid> guids(4, MakeGuid(1));
    m_model->AppendGuids(guids.data(), 4);
    m_model->SelectAll();
    // Clear empties rows and selection and restarts numbering, so the next appended row gets
    // number 1.
    m_model->Clear();
    QCOMPARE(m_model->rowCount(), 0);
    QCOMPARE(m_model->SelectedCount(), 0);
    m_model->AppendGuids(guids.data(), 1);
    QCOMPARE(m_model->Number(0), 1u);
}

QTEST_MAIN(TestGuidListModel)
#include "tst_guidlistmodel.moc"
