// Whole-row selection and row moving in the grid, by mouse and keys.

#include "apputils.h"
#include "guidlistmodel.h"
#include "guidlistview.h"

#include <QApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

// Each test gets a fresh list of eight rows in a shown view; the view only asks for select-all and
// moves through signals, and init wires those to the model.
class TestGuidListView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void clicks();
    void shiftArrowsExtendFromAnchor();
    void ctrlASelectsAll();
    void dragSelects();
    void dragMovesSelectedRows();
    void moveRefusedWhileReorderIsOff();
    void darkenColor_data();
    void darkenColor();
    void selectedRowLineColours();

private:
    QPoint RowPoint(int row) const;
    QList<int> Selected() const;
    QList<quint32> Numbers() const;

    TGuidListModel *m_model = nullptr;
    TGuidListView *m_view = nullptr;
};

void TestGuidListView::init()
{
    m_model = new TGuidListModel(this);
    m_view = new TGuidListView;
    m_view->SetListModel(m_model);
    // Eight GUIDs differing only in D1, 0 to 7; the model numbers them 1 to 8, which Numbers reads
    // back.
    std::vector<TGuid> guids(8);
    for (size_t i = 0; i < guids.size(); ++i)
        guids[i].D1 = quint32(i);
    m_model->AppendGuids(guids.data(), qsizetype(guids.size()));
    m_view->resize(400, 400);
    m_view->show();
    // The wait makes sure the view is on screen before clicks and keys are sent to it.
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    // The view only emits selectAllRequested; Ctrl+A reaches the model through this connection.
    connect(m_view, &TGuidListView::selectAllRequested, m_model, &TGuidListModel::SelectAll);
    // CurrentRow is read before the move, handed to MoveSelectedRows, and then set back on the
    // view; dragMovesSelectedRows expects the current row to end on the row numbered 7.
    connect(m_view, &TGuidListView::moveRequested, this, [this](int destination) {
        int current = m_view->CurrentRow();
        m_model->MoveSelectedRows(destination, current);
        m_view->SetCurrentRow(current);
    });
}

void TestGuidListView::cleanup()
{
    // The view has no parent and is deleted by hand; the model is parented to this test object,
    // which lives across every test, so it is deleted here too.
    delete m_view;
    delete m_model;
}

QPoint TestGuidListView::RowPoint(int row) const
{
    // A point 20 pixels into column 1 and 4 below the row's top, inside that row's cell in
    // viewport coordinates.
    return QPoint(m_view->columnViewportPosition(1) + 20, m_view->rowViewportPosition(row) + 4);
}

QList<int> TestGuidListView::Selected() const
{
    QList<int> rows;
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (m_model->IsSelected(row))
            rows.append(row);
    return rows;
}

QList<quint32> TestGuidListView::Numbers() const
{
    QList<quint32> numbers;
    for (int row = 0; row < m_model->rowCount(); ++row)
        numbers.append(m_model->Number(row));
    return numbers;
}

void TestGuidListView::clicks()
{
    QSignalSpy changed(m_view, &TGuidListView::userSelectionChanged);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, RowPoint(2));
    QCOMPARE(Selected(), QList<int>{2});
    QCOMPARE(m_view->CurrentRow(), 2);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::ControlModifier, RowPoint(4));
    QCOMPARE(Selected(), (QList<int>{2, 4}));
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::ShiftModifier, RowPoint(6));
    // Shift+click selects from the anchor, row 4 where the last click was, through row 6, and
    // drops row 2.
    QCOMPARE(Selected(), (QList<int>{4, 5, 6}));
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::ControlModifier, RowPoint(5));
    // A Ctrl+click on a selected row unselects only that row.
    QCOMPARE(Selected(), (QList<int>{4, 6}));
    // A plain click on a selected row leaves that row alone selected.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, RowPoint(6));
    QCOMPARE(Selected(), QList<int>{6});
    // At least one signal for each of the five clicks; more are allowed.
    QVERIFY(changed.count() >= 5);
}

void TestGuidListView::shiftArrowsExtendFromAnchor()
{
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, RowPoint(3));
    // Row 3 is the anchor; two Shift+Down give rows 3 to 5.
    QTest::keyClick(m_view, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(m_view, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(Selected(), (QList<int>{3, 4, 5}));
    QTest::keyClick(m_view, Qt::Key_Home, Qt::ShiftModifier);
    // Shift+Home spans from the same anchor to row 0, dropping rows 4 and 5.
    QCOMPARE(Selected(), (QList<int>{0, 1, 2, 3}));
    // End without Shift moves the current row and leaves only it selected.
    QTest::keyClick(m_view, Qt::Key_End);
    QCOMPARE(Selected(), QList<int>{7});
    QCOMPARE(m_view->CurrentRow(), 7);
    // Ctrl+Up moves the current row to 6 without selecting it; Ctrl+Space then adds it to the
    // selection.
    QTest::keyClick(m_view, Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(m_view, Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(Selected(), (QList<int>{6, 7}));
}

void TestGuidListView::ctrlASelectsAll()
{
    QTest::keyClick(m_view, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(m_model->SelectedCount(), 8);
}

void TestGuidListView::dragSelects()
{
    QTest::mousePress(m_view->viewport(), Qt::LeftButton, {}, RowPoint(1));
    // QTest::mouseMove sends no pressed buttons, so a move event with the left button held is
    // built and sent by hand.
    QMouseEvent move(QEvent::MouseMove, RowPoint(4), m_view->viewport()->mapToGlobal(RowPoint(4)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_view->viewport(), &move);
    QMouseEvent back(QEvent::MouseMove, RowPoint(3), m_view->viewport()->mapToGlobal(RowPoint(3)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_view->viewport(), &back);
    QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, {}, RowPoint(3));
    // Dragging to row 4 and back to row 3 shrinks the selection to the rows from the press down to
    // where the mouse stopped.
    QCOMPARE(Selected(), (QList<int>{1, 2, 3}));
    QCOMPARE(m_view->CurrentRow(), 3);
}

void TestGuidListView::dragMovesSelectedRows()
{
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, RowPoint(5));
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::ControlModifier, RowPoint(6));
    QTest::mousePress(m_view->viewport(), Qt::LeftButton, {}, RowPoint(6));
    // RowPoint adds 4 to the row's top, so this point lies 2 pixels into row 1, in its upper half,
    // which drops before row 1.
    const QPoint target = RowPoint(1) - QPoint(0, 2); // upper half of row 1
    QMouseEvent move(QEvent::MouseMove, target, m_view->viewport()->mapToGlobal(target), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_view->viewport(), &move);
    QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, {}, target);
    // Traced: rows 5 and 6 (numbers 6 and 7) are lifted and put in front of number 2, giving 1, 6,
    // 7, 2, 3, 4, 5, 8; the selection moves with them to rows 1 and 2.
    QCOMPARE(Numbers(), (QList<quint32>{1, 6, 7, 2, 3, 4, 5, 8}));
    QCOMPARE(Selected(), (QList<int>{1, 2}));
    QCOMPARE(m_model->Number(m_view->CurrentRow()), 7u);
}

void TestGuidListView::moveRefusedWhileReorderIsOff()
{
    m_view->SetReorderEnabled(false);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, RowPoint(5));
    QTest::mousePress(m_view->viewport(), Qt::LeftButton, {}, RowPoint(5));
    QMouseEvent move(QEvent::MouseMove, RowPoint(0), m_view->viewport()->mapToGlobal(RowPoint(0)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_view->viewport(), &move);
    QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, {}, RowPoint(0));
    // With reordering off, the same kind of drag leaves every number in place.
    QCOMPARE(Numbers(), (QList<quint32>{1, 2, 3, 4, 5, 6, 7, 8}));
}

void TestGuidListView::darkenColor_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QColor>("expected");
    QTest::addRow("selection by 28") << ColorFromBgr(12016384) << 28 << QColor(0, 66, 132);
    QTest::addRow("inactive selection by 10") << ColorFromBgr(15983834) << 10 << QColor(197, 206, 219);
    QTest::addRow("white by 0") << QColor(255, 255, 255) << 0 << QColor(255, 255, 255);
    QTest::addRow("by 100") << QColor(12, 200, 255) << 100 << QColor(0, 0, 0);
    // A negative percent lightens instead, and each channel is held at 255, so 200 does not rise
    // past it.
    QTest::addRow("negative stays in range") << QColor(200, 200, 200) << -50 << QColor(255, 255, 255);
}

void TestGuidListView::darkenColor()
{
    QFETCH(QColor, color);
    QFETCH(int, percent);
    QFETCH(QColor, expected);
    QCOMPARE(DarkenColor(color, percent), expected);
}

void TestGuidListView::selectedRowLineColours()
{
    QCOMPARE(m_view->SelectionColor(), QColor(0, 91, 183));
    QCOMPARE(m_view->InactiveSelectionColor(), QColor(218, 228, 243));
    // Grabs the viewport and reads the pixel on the row's last pixel line, 30 pixels into column
    // 1, scaling by the image's device pixel ratio so high-density screens read the right pixel.
    const auto bottomLine = [this](int row) {
        const QImage image = m_view->viewport()->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        const QPoint at(m_view->columnViewportPosition(1) + 30,
                        m_view->rowViewportPosition(row) + m_view->rowHeight(row) - 1);
        return QColor(image.pixel(int(at.x() * ratio), int(at.y() * ratio)));
    };
    // The line colour depends on whether the view has focus, so the window must be active and the
    // view focused before the first checks.
    m_view->activateWindow();
    m_view->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(m_view));
    QVERIFY(m_view->hasFocus());

    // One selected row: the selection colour itself.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, RowPoint(2));
    QCOMPARE(m_view->LineColorForSelectedRow(), QColor(0, 91, 183));
    QCOMPARE(bottomLine(2), QColor(0, 91, 183));
    // Two or more: darkened by 28 per cent, so the rows stay apart.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::ShiftModifier, RowPoint(4));
    QCOMPARE(m_view->LineColorForSelectedRow(), QColor(0, 66, 132));
    // Row 3 lies inside the selection of rows 2 to 4, so its bottom line is drawn in the darkened
    // colour.
    QCOMPARE(bottomLine(3), QColor(0, 66, 132));
    // Without the focus: the inactive-selection colour darkened by 10.
    m_view->clearFocus();
    // Focus is confirmed gone so the colour below is the unfocused one.
    QVERIFY(!m_view->hasFocus());
    QCOMPARE(m_view->LineColorForSelectedRow(), QColor(197, 206, 219));
    QCOMPARE(bottomLine(3), QColor(197, 206, 219));
}

QTEST_MAIN(TestGuidListView)
#include "tst_guidlistview.moc"
