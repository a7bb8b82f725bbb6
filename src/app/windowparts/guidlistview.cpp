/*
 * Shows the GUID list as a table whose selection lives in the model's selected flags
 * (SelectedRole, SetSelected, SetRangeSelected), while Qt's selection model only carries the
 * current index. The mouse and key handlers change those flags, keep an anchor row for Shift
 * ranges and follow a drag mode through press, move and release. They report through
 * userSelectionChanged, moveRequested and selectAllRequested, and leave the row moving to the
 * owner. The delegate, the row indicator header and the footer all read colours, focus and the
 * current row back from the view. The GUID column is refitted whenever rows, the viewport or the
 * number column change size.
 */
#include "guidlistview.h"

#include "apputils.h"
#include "guidlistmodel.h"
#include "palettecolors.h"
#include "skin.h"
#include "texts.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

TGuidListView::TGuidListView(QWidget *parent) : QTableView(parent)
{
    // Qt's own selection stays empty. The delegate paints selection from the model, and every
    // setCurrentIndex call uses NoUpdate so that moving the current row never selects anything.
    setSelectionMode(QAbstractItemView::NoSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    // The delegate and the header are given this view so that they can ask it for grid colours,
    // focus and the current row while painting.
    setItemDelegate(new TGuidListDelegate(this));
    setVerticalHeader(new TRowIndicatorHeader(this));
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    // The GUID column fills the room left, or is as wide as its text.
    horizontalHeader()->setStretchLastSection(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // With per-item scrolling the vertical bar's value counts rows, which is why mouseMoveEvent
    // steps it by one to scroll a single row.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);

    // The light skin until the window gives its own.
    const TSkinColors skin = LightSkinColors();
    m_gridColor = skin.GridLine;
    m_surroundColor = skin.Header;
    SetSelectionColors(skin.Selection, skin.SelectionText, skin.InactiveSelection,
                       skin.InactiveSelectionText);
    // Both line colours are derived from the selection colours set on the line before, so that
    // call has to come first.
    m_multiLineColor = DarkenColor(SelectionColor(), 28);
    m_inactiveLineColor = DarkenColor(InactiveSelectionColor(), 10);
}

void TGuidListView::SetSelectionColors(const QColor &active, const QColor &activeText, const QColor &inactive,
                                       const QColor &inactiveText)
{
    // Only these four roles are fixed here; the others keep following the
    // application's palette.
    QPalette pal = palette();
    pal.setColor(QPalette::Active, QPalette::Highlight, active);
    pal.setColor(QPalette::Active, QPalette::HighlightedText, activeText);
    pal.setColor(QPalette::Inactive, QPalette::Highlight, inactive);
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, inactiveText);
    setPalette(pal);
}

void TGuidListView::SetGridLineColor(const QColor &color)
{
    m_gridColor = color;
    viewport()->update();
    verticalHeader()->viewport()->update();
}

void TGuidListView::SetListModel(TGuidListModel *model)
{
    m_model = model;
    setModel(model);
    // Every row has the same fixed height: the font's height plus 4 pixels. PageRows and the
    // header's minimum height depend on this.
    const int rowHeight = fontMetrics().height() + 4;
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    horizontalHeader()->setSectionResizeMode(TGuidListModel::ColNo, QHeaderView::Interactive);
    // The width fits a count written as "0 000 000", plus 16 pixels. The user may drag it wider or
    // narrower; sectionResized below then refits the GUID column to the room that is left.
    setColumnWidth(TGuidListModel::ColNo, fontMetrics().horizontalAdvance(QStringLiteral("0 000 000")) + 16);
    // An empty list gives the GUID column no text width, so the column is refitted each time rows
    // come or go.
    connect(model, &QAbstractItemModel::rowsInserted, this, &TGuidListView::FitGuidColumn);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &TGuidListView::FitGuidColumn);
    connect(model, &QAbstractItemModel::modelReset, this, &TGuidListView::FitGuidColumn);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section) {
        if (section == TGuidListModel::ColNo)
            FitGuidColumn();
    });
    FitGuidColumn();
    // After a reset the old row numbers mean nothing. The anchor, drag end and drag mode are
    // cleared, so the next Shift click starts from the current row (see ExtendTo).
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        m_anchor = -1;
        m_dragEnd = -1;
        m_dragMode = DragMode::None;
    });
}

void TGuidListView::SetGuidColumnText(const QString &text)
{
    m_guidColumnText = text;
    FitGuidColumn();
}

int TGuidListView::GuidColumnTextWidth() const
{
    const QFont font = m_model ? m_model->GuidFont(this->font()) : this->font();
    // The item view's text margin on both sides, and a pixel of air.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // For example, a text advance of 300 with PM_FocusFrameHMargin 2 gives a margin of 3, so the
    // width is 300 + 6 + 2 = 308.
    return QFontMetrics(font).horizontalAdvance(m_guidColumnText) + 2 * margin + 2;
}

void TGuidListView::FitGuidColumn()
{
    if (!m_model)
        return;
    // An empty list has nothing to scroll to.
    const int text = m_model->rowCount() > 0 ? GuidColumnTextWidth() : 0;
    const int room = viewport()->width() - columnWidth(TGuidListModel::ColNo);
    // With a 500-pixel viewport and an 80-pixel number column the room is 420. A 308-pixel text
    // then gives 420, filling the view; a 600-pixel text gives 600 and a horizontal scroll bar.
    const int width = std::max(text, room);
    // The width is set only on a change, so the repeated fits that come from resize events do
    // nothing.
    if (columnWidth(TGuidListModel::ColGuid) != width)
        setColumnWidth(TGuidListModel::ColGuid, width);
}

bool TGuidListView::event(QEvent *event)
{
    // The Menu key opens the context menu at the current row, not under the
    // pointer, which may be anywhere.
    if (event->type() == QEvent::ContextMenu && contextMenuPolicy() == Qt::CustomContextMenu &&
        static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard) {
        event->accept();
        RequestKeyboardMenu();
        // Consumed here, this key-triggered event never reaches QTableView's own handling.
        return true;
    }
    return QTableView::event(event);
}

void TGuidListView::RequestKeyboardMenu()
{
    // A position in the viewport, as a right-click on a row gives.
    QPoint at(0, 0);
    // With no current index the rect is invalid. A current row scrolled out of sight fails the
    // intersects test. In both cases the menu stays at the viewport's top-left corner.
    const QRect cell = visualRect(currentIndex());
    if (cell.isValid() && viewport()->rect().intersects(cell))
        at = QPoint(std::max(cell.left(), 0), cell.bottom());
    emit customContextMenuRequested(at);
}

bool TGuidListView::viewportEvent(QEvent *event)
{
    // The viewport narrows when the vertical scroll bar comes.
    if (event->type() == QEvent::Resize)
        FitGuidColumn();
    return QTableView::viewportEvent(event);
}

int TGuidListView::CurrentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TGuidListView::SetCurrentRow(int row)
{
    if (!m_model || !m_model->IsValidRow(row)) {
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    // The current column is kept when it is ColGuid or beyond. Any smaller one, including -1 when
    // there is no current index, becomes ColGuid.
    const int column = std::max(currentIndex().column(), int(TGuidListModel::ColGuid));
    selectionModel()->setCurrentIndex(m_model->index(row, column), QItemSelectionModel::NoUpdate);
}

void TGuidListView::ScrollToRow(int row)
{
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    // Pending row insertions are laid out first, so scrollTo works on the rows' final positions.
    executeDelayedItemsLayout();
    // A column that just widened brings the horizontal scroll bar only on a
    // later timer; settle it now so that the bar does not cover the row.
    updateGeometries();
    scrollTo(m_model->index(row, TGuidListModel::ColNo));
}

void TGuidListView::BeginUpdate()
{
    // Calls nest: only the outermost BeginUpdate stops painting, and only its matching EndUpdate
    // brings painting back.
    if (m_updateDepth++ == 0)
        setUpdatesEnabled(false);
}

void TGuidListView::EndUpdate()
{
    // An EndUpdate with no BeginUpdate before it is ignored, so the depth never goes below zero.
    if (m_updateDepth == 0)
        return;
    if (--m_updateDepth == 0) {
        setUpdatesEnabled(true);
        // Both the rows and the row indicator are repainted, because neither painted anything
        // while updates were off.
        viewport()->update();
        verticalHeader()->viewport()->update();
    }
}

void TGuidListView::SetGridLines(bool on)
{
    m_gridLines = on;
    viewport()->update();
}

void TGuidListView::SetRowIndicator(bool on)
{
    verticalHeader()->setVisible(on);
}

bool TGuidListView::RowIndicator() const
{
    // isHidden reports the setting itself, even while the window is not shown, where isVisible
    // would report false.
    return !verticalHeader()->isHidden();
}

void TGuidListView::SetSelectedLineColors(const QColor &multiSelected, const QColor &inactive)
{
    m_multiLineColor = multiSelected;
    m_inactiveLineColor = inactive;
    viewport()->update();
}

QColor TGuidListView::SelectionColor() const
{
    return palette().color(QPalette::Active, QPalette::Highlight);
}

QColor TGuidListView::InactiveSelectionColor() const
{
    return palette().color(QPalette::Inactive, QPalette::Highlight);
}

QColor TGuidListView::LineColorForSelectedRow() const
{
    // Without focus, selected rows use the inactive line colour. With focus, two or more selected
    // rows use the darker multi-selection line. A single selected row uses the selection colour
    // itself.
    if (!hasFocus())
        return m_inactiveLineColor;
    return (m_model && m_model->SelectedCount() >= 2) ? m_multiLineColor : SelectionColor();
}

void TGuidListView::SetSurroundColor(const QColor &color)
{
    m_surroundColor = color;
    verticalHeader()->viewport()->update();
}

int TGuidListView::RowAtY(int y) const
{
    if (!m_model || m_model->rowCount() == 0)
        return -1;
    const int row = rowAt(y);
    if (row >= 0)
        return row;
    // Above the viewport this gives the row before the first visible one, never less than 0; with
    // rows 10 onward on show, y = -5 gives 9. Below the last row it gives the last row.
    return y < 0 ? std::max(0, rowAt(0) - 1) : m_model->rowCount() - 1;
}

int TGuidListView::DropRowAtY(int y) const
{
    const int row = rowAt(y);
    if (row < 0)
        return y < 0 ? rowAt(0) : m_model->rowCount();
    // The result is an insertion position from 0 to rowCount. For row 4 at y 80 with height 20, y
    // = 95 (lower half) gives 5 and y = 85 gives 4.
    return y > rowViewportPosition(row) + rowHeight(row) / 2 ? row + 1 : row;
}

int TGuidListView::PageRows() const
{
    const int height = verticalHeader()->defaultSectionSize();
    // One row fewer than fits, and at least 1. A 200-pixel viewport with 20-pixel rows gives 9.
    return std::max(1, viewport()->height() / std::max(1, height) - 1);
}

void TGuidListView::SelectOnly(int row)
{
    m_model->UnselectAll();
    m_model->SetSelected(row, true);
    m_anchor = row;
}

void TGuidListView::ExtendTo(int row, bool keepOthers)
{
    // With no anchor yet, the range starts at the current row, or at row 0 when there is none.
    if (m_anchor < 0)
        m_anchor = std::max(CurrentRow(), 0);
    // keepOthers comes from Ctrl held with Shift. The range is then added to the selection instead
    // of replacing it.
    if (!keepOthers)
        m_model->UnselectAll();
    m_model->SetRangeSelected(m_anchor, row, true);
}

void TGuidListView::mousePressEvent(QMouseEvent *event)
{
    if (!m_model) {
        QTableView::mousePressEvent(event);
        return;
    }
    // The table takes the focus itself, because this handler replaces QTableView's press handling
    // for every click that follows.
    setFocus(Qt::MouseFocusReason);
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    m_dragMode = DragMode::None;
    // A press below the last row changes neither the selection nor the current row.
    if (!index.isValid())
        return;
    const int row = index.row();
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (event->button() == Qt::RightButton) {
        // A right click on an unselected row works on that row alone.
        if (!m_model->IsSelected(row))
            SelectOnly(row);
        SetCurrentRow(row);
        emit userSelectionChanged();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (mods & Qt::ShiftModifier) {
        ExtendTo(row, mods & Qt::ControlModifier);
        m_dragMode = DragMode::Selecting;
        m_dragEnd = row;
    } else if (mods & Qt::ControlModifier) {
        m_model->SetSelected(row, !m_model->IsSelected(row));
        m_anchor = row;
    } else if (m_model->IsSelected(row) && m_reorderEnabled) {
        m_dragMode = DragMode::PendingMove;
        m_pressPos = pos;
    } else {
        SelectOnly(row);
        m_dragMode = DragMode::Selecting;
        m_dragEnd = row;
    }
    SetCurrentRow(row);
    emit userSelectionChanged();
}

void TGuidListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click is handled as one more press, so QTableView's own double-click handling is
    // never called.
    mousePressEvent(event);
}

void TGuidListView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_model || !(event->buttons() & Qt::LeftButton)) {
        QTableView::mouseMoveEvent(event);
        return;
    }
    const int y = event->position().toPoint().y();
    // Dragging past the edge scrolls, one row per mouse move.
    if (y < 0)
        verticalScrollBar()->setValue(verticalScrollBar()->value() - 1);
    else if (y >= viewport()->height())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + 1);

    switch (m_dragMode) {
    case DragMode::Selecting: {
        const int row = RowAtY(y);
        if (row < 0 || row == m_dragEnd)
            return;
        // The previous range is cleared before the new one is set. With anchor 3, drag end 7 and
        // the pointer on row 5, rows 3–7 are cleared, then rows 3–5 are selected.
        m_model->SetRangeSelected(m_anchor, m_dragEnd, false);
        m_model->SetRangeSelected(m_anchor, row, true);
        m_dragEnd = row;
        SetCurrentRow(row);
        emit userSelectionChanged();
        return;
    }
    case DragMode::PendingMove:
        // A drag begins only once the pointer has moved the platform's drag distance from the
        // press point, measured as a Manhattan length.
        if ((event->position().toPoint() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
            return;
        m_dragMode = DragMode::Moving;
        viewport()->setCursor(Qt::DragMoveCursor);
        // Falling through gives the drop line its row on the same move that starts the drag.
        [[fallthrough]];
    case DragMode::Moving:
        m_dropRow = DropRowAtY(y);
        viewport()->update();
        return;
    case DragMode::None:
        return;
    }
}

void TGuidListView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_model || event->button() != Qt::LeftButton) {
        QTableView::mouseReleaseEvent(event);
        return;
    }
    const DragMode mode = m_dragMode;
    // The mode is reset before anything is emitted, so any handler sees no drag in progress.
    m_dragMode = DragMode::None;
    if (mode == DragMode::PendingMove) {
        const int row = CurrentRow();
        if (row >= 0) {
            SelectOnly(row);
            emit userSelectionChanged();
        }
    } else if (mode == DragMode::Moving) {
        viewport()->unsetCursor();
        const int destination = m_dropRow;
        m_dropRow = -1;
        viewport()->update();
        // A move is requested only when there is a drop row and reordering is still on. The owner
        // moves the rows.
        if (destination >= 0 && m_reorderEnabled)
            emit moveRequested(destination);
    }
}

void TGuidListView::keyPressEvent(QKeyEvent *event)
{
    // Shift+F10 opens the same keyboard menu as the Menu key.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier &&
        contextMenuPolicy() == Qt::CustomContextMenu) {
        event->accept();
        RequestKeyboardMenu();
        return;
    }
    if (!m_model) {
        QTableView::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        // Select-all goes to the owner instead of QTableView, whose own selection is turned off
        // here.
        emit selectAllRequested();
        event->accept();
        return;
    }
    const int count = m_model->rowCount();
    const int current = CurrentRow();
    int target = -1;
    switch (event->key()) {
    case Qt::Key_Up:
        target = current - 1;
        break;
    case Qt::Key_Down:
        target = current + 1;
        break;
    case Qt::Key_PageUp:
        target = current - PageRows();
        break;
    case Qt::Key_PageDown:
        target = current + PageRows();
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = count - 1;
        break;
    case Qt::Key_Space:
        if (current >= 0) {
            const bool toggle = event->modifiers() & Qt::ControlModifier;
            // Ctrl+Space toggles the current row. Space alone adds it and keeps the rest of the
            // selection.
            m_model->SetSelected(current, toggle ? !m_model->IsSelected(current) : true);
            m_anchor = current;
            emit userSelectionChanged();
        }
        event->accept();
        return;
    default:
        QTableView::keyPressEvent(event);
        return;
    }
    event->accept();
    if (count == 0)
        return;
    // With no current row, every navigation key lands on row 0. Otherwise the target is clamped:
    // from row 3, PageUp with 9 page rows gives -6, which becomes 0.
    target = std::clamp(current < 0 ? 0 : target, 0, count - 1);
    const Qt::KeyboardModifiers mods = event->modifiers();
    // Shift selects from the anchor to the target and drops all other rows. Ctrl alone moves only
    // the current row. No modifier selects the target alone.
    if (mods & Qt::ShiftModifier)
        ExtendTo(target, false);
    else if (!(mods & Qt::ControlModifier))
        SelectOnly(target);
    SetCurrentRow(target);
    scrollTo(m_model->index(target, TGuidListModel::ColNo));
    emit userSelectionChanged();
}

void TGuidListView::keyReleaseEvent(QKeyEvent *event)
{
    QTableView::keyReleaseEvent(event);
    // This signal is emitted after every key release, so the owner also follows keys that
    // QTableView handled itself.
    emit userSelectionChanged();
}

void TGuidListView::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    // The delegate picks its colour group and its current-row lines from hasFocus, so all rows are
    // repainted when focus comes or goes.
    viewport()->update();
}

void TGuidListView::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    viewport()->update();
}

void TGuidListView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // The row indicator's arrow follows the current row, so the header is repainted with it.
    verticalHeader()->viewport()->update();
}

void TGuidListView::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    if (m_dragMode != DragMode::Moving || m_dropRow < 0 || !m_model)
        return;
    // The line is drawn at the top of the drop row. A drop row equal to rowCount puts it on the
    // last row's bottom pixel, and an empty list leaves it at y 0.
    int y = 0;
    if (m_dropRow < m_model->rowCount())
        y = rowViewportPosition(m_dropRow);
    else if (m_model->rowCount() > 0)
        y = rowViewportPosition(m_model->rowCount() - 1) + rowHeight(m_model->rowCount() - 1) - 1;
    QPainter painter(viewport());
    painter.setPen(QPen(SelectionColor(), 2));
    painter.drawLine(0, y, viewport()->width(), y);
}

// --- Delegate ---------------------------------------------------------------

TGuidListDelegate::TGuidListDelegate(TGuidListView *view) : QStyledItemDelegate(view), m_view(view) {}

void TGuidListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    // The row's selection comes from the model's flag, replacing the state Qt worked out from its
    // empty selection model.
    const bool selected = index.data(TGuidListModel::SelectedRole).toBool();
    if (selected)
        opt.state |= QStyle::State_Selected;
    else
        opt.state &= ~QStyle::State_Selected;
    // Qt's focus rectangle is removed; the dotted lines below mark the current row instead.
    opt.state &= ~QStyle::State_HasFocus;
    const bool active = m_view->hasFocus();
    opt.palette.setCurrentColorGroup(active ? QPalette::Active : QPalette::Inactive);
    if (!active)
        opt.state &= ~QStyle::State_Active;

    QStyledItemDelegate::paint(painter, opt, index);

    const QRect r = option.rect;
    if (m_view->GridLines()) {
        painter->save();
        // Each cell draws its own right and bottom lines. Selected rows also get a top line, in
        // the colour LineColorForSelectedRow picks.
        painter->setPen(selected ? m_view->LineColorForSelectedRow() : m_view->GridLineColor());
        painter->drawLine(r.right(), r.top(), r.right(), r.bottom());
        painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        if (selected)
            painter->drawLine(r.left(), r.top(), r.right(), r.top());
        painter->restore();
    }
    if (index.row() == m_view->CurrentRow() && m_view->hasFocus()) {
        painter->save();
        painter->setPen(QPen(opt.palette.color(QPalette::Highlight).darker(140), 1, Qt::DotLine));
        painter->drawLine(r.left(), r.top(), r.right(), r.top());
        // The lower dotted line is drawn one pixel above the bottom, so it does not cover the
        // grid's bottom line.
        painter->drawLine(r.left(), r.bottom() - 1, r.right(), r.bottom() - 1);
        painter->restore();
    }
}

// --- Row indicator ----------------------------------------------------------

TRowIndicatorHeader::TRowIndicatorHeader(TGuidListView *view) : QHeaderView(Qt::Vertical, view), m_view(view)
{
    setSectionsClickable(false);
    setHighlightSections(false);
}

QSize TRowIndicatorHeader::sizeHint() const
{
    // The header is a fixed 14 pixels wide, with sections the rows' height.
    return QSize(14, defaultSectionSize());
}

void TRowIndicatorHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    painter->fillRect(rect, m_view->SurroundColor());
    painter->setPen(m_view->GridLineColor());
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    if (logicalIndex != m_view->CurrentRow())
        return;
    // A small triangle pointing at the current row.
    const int h = std::min(rect.height() - 4, 8);
    // For a 24-pixel-high, 14-pixel-wide section: h = min(20, 8) = 8, and x = left + (14 − 4) / 2
    // = left + 5. The triangle reaches 4 pixels to the right of x.
    const int x = rect.left() + (rect.width() - h / 2) / 2;
    const int y = rect.center().y();
    QPainterPath arrow;
    arrow.moveTo(x, y - h / 2);
    arrow.lineTo(x + h / 2, y);
    arrow.lineTo(x, y + h / 2);
    arrow.closeSubpath();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Dark slate on the light surround; whatever stands out on another.
    painter->fillPath(arrow, ReadableOn(m_view->SurroundColor(), QColor(0x30, 0x40, 0x60), 3.0));
    painter->restore();
}

// --- Footer -----------------------------------------------------------------

namespace {

QAccessibleInterface *FooterAccessible(const QString &className, QObject *object)
{
    // Only the footer class gets a static-text interface from this factory. It returns nullptr for
    // every other object.
    if (className == QLatin1String("TGridFooter") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::StaticText);
    return nullptr;
}

} // namespace

TGridFooter::TGridFooter(TGuidListView *view, QWidget *parent) : QWidget(parent), m_view(view)
{
    // The static local installs the factory once per process, when the first footer is built.
    static const bool accessible = [] {
        QAccessible::installFactory(FooterAccessible);
        return true;
    }();
    Q_UNUSED(accessible);
    setAutoFillBackground(false);
    QHeaderView *header = view->horizontalHeader();
    // The footer's cells follow the grid's columns, so it repaints whenever a column resizes, the
    // header's geometry changes or the grid scrolls sideways.
    connect(header, &QHeaderView::sectionResized, this, [this] { update(); });
    connect(header, &QHeaderView::geometriesChanged, this, [this] { update(); });
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
}

void TGridFooter::SetTexts(const QString &numberText, const QString &guidText)
{
    // When nothing has changed, the accessible name update and the repaint are both skipped.
    if (numberText == m_numberText && guidText == m_guidText)
        return;
    m_numberText = numberText;
    m_guidText = guidText;
    UpdateAccessibleName();
    update();
}

void TGridFooter::UpdateAccessibleName()
{
    // The footer leaves the count out while the list is empty; a reader says 0.
    const QString number = m_numberText.isEmpty() ? QStringLiteral("0") : m_numberText;
    // With no GUID the name is built from one argument, the count; otherwise from two, the count
    // and the GUID.
    setAccessibleName(m_guidText.isEmpty()
                          ? GetString(QStringLiteral("GuidList_Footer")).arg(number)
                          : GetString(QStringLiteral("GuidList_FooterGuid")).arg(number, m_guidText));
}

QSize TGridFooter::sizeHint() const
{
    // Only the height is used: the grid area fixes the footer's height from this hint.
    return QSize(200, fontMetrics().height() + 8);
}

void TGridFooter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_view->SurroundColor());
    painter.setPen(DarkenColor(m_view->SurroundColor(), 10));
    painter.drawLine(0, 0, width(), 0);

    // Line the two cells up with the grid's columns.
    const QHeaderView *header = m_view->horizontalHeader();
    // The viewport's origin, mapped into the footer, gives how far the grid's cells start from the
    // footer's left edge, including the row indicator when it is shown.
    const int left = mapFromGlobal(m_view->viewport()->mapToGlobal(QPoint(0, 0))).x();
    // Section viewport positions already include the horizontal scroll, so the footer cells move
    // along with the grid.
    const int noX = left + header->sectionViewportPosition(TGuidListModel::ColNo);
    const int noW = header->sectionSize(TGuidListModel::ColNo);
    const int guidX = left + header->sectionViewportPosition(TGuidListModel::ColGuid);
    const QRect noRect(noX, 1, noW, height() - 1);
    // The GUID cell runs from its column's left edge to the footer's right edge.
    const QRect guidRect(guidX, 1, width() - guidX, height() - 1);
    painter.setPen(m_view->GridLineColor());
    painter.drawLine(noRect.right(), 1, noRect.right(), height());
    painter.setPen(ReadableOn(m_view->SurroundColor(), palette().color(QPalette::WindowText)));
    painter.drawText(noRect, Qt::AlignCenter, m_numberText);
    // The GUID text sits 4 pixels in from its cell's edge and starts with one blank.
    painter.drawText(guidRect.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     m_guidText.isEmpty() ? QString() : QLatin1Char(' ') + m_guidText);
}
