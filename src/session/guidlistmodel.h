#pragma once
// The GUID list: compact rows (value, row number, flags) behind a table
// model. Cell text is rendered only when asked for, so a million rows cost
// their 21 bytes each and nothing more, and a parameter change re-renders
// only what the view paints.

#include <QAbstractTableModel>
#include <QFont>
#include <QStringList>

#include "guid.h"

#include <functional>
#include <vector>

// One row of the list. The value is kept in registry byte order (D1, D2, D3
// big-endian, then D4), so comparing keys bytewise is registry text order.
// The row's flags live in a byte array beside the rows: selection commands
// then sweep one byte per row.
struct TGuidRow
{
    quint8 key[16];
    quint8 number[4];
};
static_assert(sizeof(TGuidRow) == 20, "a list row must stay compact");

class TGuidListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        ColNo = 0,
        ColGuid = 1,
        ColumnCount = 2
    };
    enum Role
    {
        SelectedRole = Qt::UserRole + 1,
        RegistryTextRole,
        RowNumberRole
    };
    // The options the cells are rendered with (no line end).
    using TParamsProvider = std::function<TGuidRenderOptions()>;

    explicit TGuidListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void SetParamsProvider(TParamsProvider provider);
    TGuidRenderOptions CurrentParams() const;
    void SetGuidFont(const QFont &font);
    // The GUID column's font, or fallback while none was set.
    QFont GuidFont(const QFont &fallback) const { return m_hasGuidFont ? m_guidFont : fallback; }
    void SetNumberHeader(const QString &text);
    QString NumberHeader() const { return m_numberHeader; }

    // Appends one row without telling the views yet: a generation run adds
    // rows one at a time and announces them together (CommitPending), so the
    // views lay out once per run. The row's number is the number of rows in
    // the list right after it was added, announced or not.
    void AppendGuid(const TGuid &guid);
    // Announces the rows appended since the last call, with one insertion.
    void CommitPending();
    // Appends and announces in one go.
    void AppendGuids(const TGuid *guids, qsizetype count);
    void Clear();

    // Every row of the list, announced or not. Index-based changes announce
    // pending rows first, so they never see a difference.
    int TotalRowCount() const { return int(m_rows.size()); }
    bool IsValidRow(int row) const { return row >= 0 && row < TotalRowCount(); }
    TGuid Guid(int row) const;
    quint32 Number(int row) const;
    QString RegistryText(int row) const;

    // The rendered line of every row (or every selected row), in list order,
    // each followed by lineBreak, rendered with one snapshot of the
    // parameters: a copy of a million rows costs one buffer, not a million
    // strings and a join.
    QString RenderedText(bool selectedOnly, const QString &lineBreak) const;
    // The same text handed to write in pieces of whole lines, each about
    // pieceChars long: a file of any length then needs one piece in memory.
    void WriteRenderedText(bool selectedOnly, const QString &lineBreak, qsizetype pieceChars,
                           const std::function<void(QStringView)> &write) const;

    // Selection flags, kept in the rows with a running count.
    bool IsSelected(int row) const;
    void SetSelected(int row, bool selected);
    void SetRangeSelected(int first, int last, bool selected);
    void SelectAll();
    void UnselectAll();
    void InvertSelection();
    int SelectedCount() const { return m_selectedCount; }

    // Removal in two passes: rows are marked while the list is walked, then
    // dropped together. Marked rows are no longer selected and are skipped by
    // the selection commands and the rendered lines.
    void MarkRemoved(int row);
    bool IsMarkedRemoved(int row) const;
    int MarkedCount() const { return m_markedCount; }
    // Drops the marked rows; currentRow follows its row (or the next one kept).
    void CompactMarked(int &currentRow);

    // Reorders the list itself; currentRow follows its row.
    void SortByGuid(bool ascending, int &currentRow);
    void SortByNumber(bool ascending, int &currentRow);
    // Moves the selected rows, in their order, to stand before the row that
    // is at destination now (rowCount() for the end).
    void MoveSelectedRows(int destination, int &currentRow);

signals:
    // The selected flags changed (not the rows themselves).
    void selectionFlagsChanged();

private:
    static constexpr quint8 FlagSelected = 1;
    static constexpr quint8 FlagRemoved = 2;
    static constexpr quint8 FlagCurrent = 4;
    static_assert(FlagSelected == 1 && FlagRemoved == 2, "the flag sweeps rely on these bits");

    struct TRowWithFlags
    {
        TGuidRow row;
        quint8 flags;
    };

    static bool Wanted(quint8 flags, bool selectedOnly);
    // Renders the wanted rows into text; whenever it reaches flushAt
    // characters it goes to write (when given) and starts again.
    void RenderRows(bool selectedOnly, const QString &lineBreak, QString &text, qsizetype flushAt,
                    const std::function<void(QStringView)> &write) const;

    template <typename Reorder> void ReorderRows(int &currentRow, Reorder reorder);
    void NotifySelectionChanged(int first, int last);

    std::vector<TGuidRow> m_rows;
    std::vector<quint8> m_flags; // one per row
    int m_announced = 0;
    int m_selectedCount = 0;
    int m_markedCount = 0;
    TParamsProvider m_provider;
    QFont m_guidFont;
    bool m_hasGuidFont = false;
    QString m_numberHeader;
};
