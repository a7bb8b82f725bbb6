#pragma once
// The main window's list area: the grid on the session's GUID list and its
// footer, the order the list was last sorted in (the header's arrow), the
// row move, the GUID column's width and the grid's view toggles.

#include <QObject>

class QVBoxLayout;
class QWidget;
class TGridFooter;
class TGuidListModel;
class TGuidListView;
class TGuidSession;

// The grid summary the command states are decided from.
struct TGridInfo
{
    qint32 RowCount = 0;
    qint32 SelectedCount = 0;
    qint32 UnselectedCount = 0;
    qint32 CurrentRow = -1;
};

class TGuidGridArea : public QObject
{
    Q_OBJECT

public:
    // Builds the grid and its footer as children of `central`, added to its
    // column `layout`; the grid shows the session's list.
    TGuidGridArea(TGuidSession *session, QWidget *central, QVBoxLayout *layout);

    TGuidListView *Grid() const { return m_grid; }
    TGridFooter *Footer() const { return m_footer; }

    TGridInfo GetGridInfo() const;
    bool IsValidRowIndex(int row) const;
    // The row count and the current row's GUID in the footer.
    void UpdateFooters(const TGridInfo &info);
    // The row count in the footer, its GUID text kept.
    void ShowRowCount();
    // The GUID column as wide as the session's parameters make the widest
    // GUID, and every row repainted with them.
    void FitGuidColumn();
    // New or moved rows break the order the header shows.
    void ClearSortIndicator();

    // The view toggles, from their commands' check marks.
    void ShowGridLines(bool on);
    void ShowRowIndicator(bool on);
    void ShowFooter(bool on);
    bool FooterShown() const;

signals:
    // The user sorted, moved or selected rows: the window's controls follow.
    void rowsChanged();

private:
    void ngHeaderClick(int column);
    void ngMoveRows(int destination);
    // Shows the order the list was last sorted in, or none.
    void ShowSortIndicator();

    TGuidSession *m_session;
    TGuidListModel *m_model; // the session's list
    TGuidListView *m_grid = nullptr;
    TGridFooter *m_footer = nullptr;
    int m_sortColumn = -1;
    bool m_sortAscending = true;
};
