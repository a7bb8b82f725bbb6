// The list area without a main window: the header's sort clicks and their
// arrow, the row move and the footer.

#include "guidgridarea.h"
#include "guidlistview.h"
#include "guidsession.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Pasted in this order, the rows are numbered 1, 2, 3 while their GUIDs
// sort as rows 2, 3, 1.
const QString UnorderedGuids = u"{CCCCCCCC-0000-4000-8000-000000000003}\n"
                               u"{AAAAAAAA-0000-4000-8000-000000000001}\n"
                               u"{BBBBBBBB-0000-4000-8000-000000000002}\n"_s;

} // namespace

// The list area is built over a plain widget with a vertical layout, with no main window around
// it; init builds the session and area over that widget.
class TestGuidGridArea : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void headerClicksSort_data();
    void headerClicksSort();
    void headerClickOnEmptyListSortsNothing();
    void moveForgetsSortOrder();
    void footerShowsCountAndCurrentGuid();

private:
    // Reads each row's number in the current order; numbers are given at paste, so the unsorted
    // paste of UnorderedGuids reads 1, 2, 3.
    QList<quint32> Numbers() const;

    std::unique_ptr<QWidget> m_central;
    TGuidSession *m_session = nullptr;
    TGuidGridArea *m_area = nullptr;
};

void TestGuidGridArea::init()
{
    m_central = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_central.get());
    // The session is a child of the central widget, so resetting m_central in cleanup deletes it
    // too.
    m_session = new TGuidSession(m_central.get());
    m_area = new TGuidGridArea(m_session, m_central.get(), layout);
}

void TestGuidGridArea::cleanup()
{
    // m_session and m_area are left pointing at deleted objects here; init sets both again before
    // the next test.
    m_central.reset();
}

QList<quint32> TestGuidGridArea::Numbers() const
{
    QList<quint32> numbers;
    for (int row = 0; row < m_session->List()->TotalRowCount(); ++row)
        numbers.append(m_session->List()->Number(row));
    return numbers;
}

void TestGuidGridArea::headerClicksSort_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("section");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<QList<quint32>>("numbers");

    constexpr int guid = TGuidListModel::ColGuid;
    constexpr int number = TGuidListModel::ColNo;
    // Traced: ascending by GUID puts AAAAAAAA (number 2), BBBBBBBB (number 3), CCCCCCCC (number 1)
    // first to last, giving 2, 3, 1.
    QTest::addRow("GUID") << QList<int>{guid} << guid << Qt::AscendingOrder << QList<quint32>{2, 3, 1};
    QTest::addRow("GUID again turns the order")
        << QList<int>{guid, guid} << guid << Qt::DescendingOrder << QList<quint32>{1, 3, 2};
    // After two GUID clicks the number column's first click still starts ascending, whatever order
    // the GUID column had reached.
    QTest::addRow("another column starts ascending")
        << QList<int>{guid, guid, number} << number << Qt::AscendingOrder << QList<quint32>{1, 2, 3};
    QTest::addRow("number again turns the order")
        << QList<int>{number, number} << number << Qt::DescendingOrder << QList<quint32>{3, 2, 1};
}

void TestGuidGridArea::headerClicksSort()
{
    QFETCH(QList<int>, clicks);
    QFETCH(int, section);
    QFETCH(Qt::SortOrder, order);
    QFETCH(QList<quint32>, numbers);
    m_session->Paste(UnorderedGuids);
    QSignalSpy rowsChanged(m_area, &TGuidGridArea::rowsChanged);
    QHeaderView *header = m_area->Grid()->horizontalHeader();
    // sectionClicked is emitted directly, which runs the area's handler without laying out a
    // header or finding a section's position on screen.
    for (int column : clicks)
        emit header->sectionClicked(column);
    QCOMPARE(Numbers(), numbers);
    QVERIFY(header->isSortIndicatorShown());
    QCOMPARE(header->sortIndicatorSection(), section);
    QCOMPARE(header->sortIndicatorOrder(), order);
    // Each click reorders the rows once, so the signal count equals the number of clicks.
    QCOMPARE(rowsChanged.count(), clicks.size());
}

void TestGuidGridArea::headerClickOnEmptyListSortsNothing()
{
    QSignalSpy rowsChanged(m_area, &TGuidGridArea::rowsChanged);
    QHeaderView *header = m_area->Grid()->horizontalHeader();
    // On an empty list the click neither shows an arrow nor reports a change.
    emit header->sectionClicked(TGuidListModel::ColGuid);
    QVERIFY(!header->isSortIndicatorShown());
    QCOMPARE(rowsChanged.count(), 0);
    // The list's first rows then sort ascending, as on a first click.
    m_session->Paste(UnorderedGuids);
    emit header->sectionClicked(TGuidListModel::ColGuid);
    // Had the empty-list click counted as a first click, this one would have turned the order to
    // descending.
    QCOMPARE(Numbers(), (QList<quint32>{2, 3, 1}));
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
}

void TestGuidGridArea::moveForgetsSortOrder()
{
    m_session->Paste(UnorderedGuids);
    QHeaderView *header = m_area->Grid()->horizontalHeader();
    emit header->sectionClicked(TGuidListModel::ColGuid);
    QSignalSpy rowsChanged(m_area, &TGuidGridArea::rowsChanged);
    // After the ascending sort, row 2 holds number 1 (CCCCCCCC); it is selected, made current and
    // moved to the top.
    m_session->List()->SetSelected(2, true);
    m_area->Grid()->SetCurrentRow(2);
    emit m_area->Grid()->moveRequested(0);
    // The move leaves the order 1, 2, 3, which no longer follows the GUID column, so the arrow is
    // hidden.
    QCOMPARE(Numbers(), (QList<quint32>{1, 2, 3}));
    QVERIFY(!header->isSortIndicatorShown());
    // The current row went with its GUID.
    QCOMPARE(m_area->Grid()->CurrentRow(), 0);
    QCOMPARE(rowsChanged.count(), 1);
    // A click after the move starts ascending again.
    emit header->sectionClicked(TGuidListModel::ColGuid);
    // The move made the area forget the GUID column's order, so this click sorts ascending rather
    // than turning to descending.
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
}

void TestGuidGridArea::footerShowsCountAndCurrentGuid()
{
    m_session->Paste(UnorderedGuids);
    m_session->List()->SetSelected(0, true);
    // In the unsorted paste, row 1 holds AAAAAAAA, number 2, which the footer shows without
    // braces.
    m_area->Grid()->SetCurrentRow(1);
    const TGridInfo info = m_area->GetGridInfo();
    QCOMPARE(info.RowCount, 3);
    QCOMPARE(info.SelectedCount, 1);
    QCOMPARE(info.UnselectedCount, 2);
    QCOMPARE(info.CurrentRow, 1);
    QVERIFY(m_area->IsValidRowIndex(2));
    QVERIFY(!m_area->IsValidRowIndex(3));

    m_area->UpdateFooters(info);
    TGridFooter *footer = m_area->Footer();
    QCOMPARE(footer->NumberText(), u"3"_s);
    QCOMPARE(footer->GuidText(), u"AAAAAAAA-0000-4000-8000-000000000001"_s);
    // A new row count keeps the GUID shown; no current row shows none.
    m_session->Paste(u"{DDDDDDDD-0000-4000-8000-000000000004}\n"_s);
    // ShowRowCount refreshes only the number; the GUID text from the last UpdateFooters stays.
    m_area->ShowRowCount();
    QCOMPARE(footer->NumberText(), u"4"_s);
    QCOMPARE(footer->GuidText(), u"AAAAAAAA-0000-4000-8000-000000000001"_s);
    m_area->UpdateFooters({4, 0, 4, -1});
    QCOMPARE(footer->GuidText(), QString());
    // An empty-initialised TGridInfo clears the number text as well.
    m_area->UpdateFooters({});
    QCOMPARE(footer->NumberText(), QString());
}

QTEST_MAIN(TestGuidGridArea)
#include "tst_guidgridarea.moc"
