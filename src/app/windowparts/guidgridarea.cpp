#include "guidgridarea.h"

#include "digitgroups.h"
#include "fixedpitchfont.h"
#include "guidlistview.h"
#include "guidsession.h"
#include "textcatalogue.h"

#include <QFrame>
#include <QHeaderView>
#include <QVBoxLayout>

namespace {

// Every number in it has the most digits its field can have, so no GUID
// renders longer in any format; rows differ in width only by this much.
// Every member at its largest: the most digits in every format.
constexpr TGuid WidestGuid = {0xFFFFFFFF, 0xFFFF, 0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};

} // namespace

TGuidGridArea::TGuidGridArea(TGuidSession *session, QWidget *central, QVBoxLayout *layout)
    : QObject(central), m_session(session), m_model(session->List())
{
    m_grid = new TGuidListView(central);
    m_grid->setObjectName(QStringLiteral("ng"));
    m_grid->setAccessibleName(CatalogueText(u"GuidList_Name"));
    // Rows are the list's unit and the arrows move between them; Tab leaves
    // the list instead of walking its cells.
    m_grid->setTabKeyNavigation(false);
    m_grid->setFrameShape(QFrame::NoFrame);
    // The design font of the GUID column: a fixed-pitch face, so GUIDs line
    // up even when no preferred monospace font is installed.
    m_model->SetGuidFont(FixedPitchFont());
    m_grid->SetListModel(m_model);
    // Of the window's height the list takes what the settings panel leaves:
    // the panel keeps its whole height while the list can give up rows, and
    // scrolls only when the list is down to its least.
    // At the least, its column headers and a row.
    m_grid->setMinimumHeight(m_grid->horizontalHeader()->sizeHint().height() +
                             m_grid->verticalHeader()->defaultSectionSize());
    m_grid->setSizePolicy(m_grid->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
    layout->addWidget(m_grid, 1);

    m_footer = new TGridFooter(m_grid, central);
    m_footer->setObjectName(QStringLiteral("ngFooter"));
    m_footer->setFixedHeight(m_footer->sizeHint().height());
    layout->addWidget(m_footer);

    connect(m_grid, &TGuidListView::userSelectionChanged, this, &TGuidGridArea::rowsChanged);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &TGuidGridArea::ngHeaderClick);
    connect(m_grid, &TGuidListView::moveRequested, this, &TGuidGridArea::ngMoveRows);
}

TGridInfo TGuidGridArea::GetGridInfo() const
{
    TGridInfo info;
    info.RowCount = m_model->TotalRowCount() - m_model->MarkedCount();
    info.SelectedCount = m_model->SelectedCount();
    info.UnselectedCount = info.RowCount - info.SelectedCount;
    info.CurrentRow = m_grid->CurrentRow();
    return info;
}

bool TGuidGridArea::IsValidRowIndex(int row) const
{
    return row >= 0 && row < m_model->TotalRowCount();
}

void TGuidGridArea::UpdateFooters(const TGridInfo &info)
{
    QString guidText;
    if (IsValidRowIndex(info.CurrentRow)) {
        guidText = m_model->RegistryText(info.CurrentRow);
        guidText = guidText.mid(1, guidText.size() - 2);
    }
    m_footer->SetTexts(info.RowCount > 0 ? GroupDigits(info.RowCount) : QString(), guidText);
}

void TGuidGridArea::ShowRowCount()
{
    const int rows = m_model->TotalRowCount();
    m_footer->SetTexts(rows > 0 ? GroupDigits(rows) : QString(), m_footer->GuidText());
}

void TGuidGridArea::FitGuidColumn()
{
    m_grid->SetGuidColumnText(FormatGuid(WidestGuid, m_session->RenderOptions()));
    m_grid->viewport()->update();
}

void TGuidGridArea::ngHeaderClick(int column)
{
    if (m_session->Busy() || m_model->TotalRowCount() == 0) {
        // The header has flipped its arrow already; the list kept its order.
        ShowSortIndicator();
        return;
    }
    m_sortAscending = (column == m_sortColumn) ? !m_sortAscending : true;
    m_sortColumn = column;
    int current = m_grid->CurrentRow();
    if (column == TGuidListModel::ColGuid)
        m_model->SortByGuid(m_sortAscending, current);
    else
        m_model->SortByNumber(m_sortAscending, current);
    ShowSortIndicator();
    m_grid->SetCurrentRow(current);
    emit rowsChanged();
}

void TGuidGridArea::ShowSortIndicator()
{
    QHeaderView *header = m_grid->horizontalHeader();
    header->setSortIndicatorShown(m_sortColumn >= 0);
    if (m_sortColumn >= 0)
        header->setSortIndicator(m_sortColumn, m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TGuidGridArea::ClearSortIndicator()
{
    m_sortColumn = -1;
    ShowSortIndicator();
}

void TGuidGridArea::ngMoveRows(int destination)
{
    if (m_session->Busy())
        return;
    int current = m_grid->CurrentRow();
    m_model->MoveSelectedRows(destination, current);
    ClearSortIndicator();
    m_grid->SetCurrentRow(current);
    m_grid->ScrollToRow(current);
    emit rowsChanged();
}

void TGuidGridArea::ShowGridLines(bool on)
{
    m_grid->SetGridLines(on);
}

void TGuidGridArea::ShowRowIndicator(bool on)
{
    m_grid->SetRowIndicator(on);
}

void TGuidGridArea::ShowFooter(bool on)
{
    m_footer->setVisible(on);
}

bool TGuidGridArea::FooterShown() const
{
    return !m_footer->isHidden();
}
