/*
 * Holds a large, append-only list of GUIDs with their row numbers and exposes it as a two-column
 * Qt table model. Each row is stored as a 16-byte big-endian key plus a number, in parallel with a
 * vector of flag bytes for selection and removal marks. Appends are made visible to views only
 * when CommitPending announces them, which is why the methods that touch flags or indexes call it
 * first. Removal is two-phase: MarkRemoved hides rows from every reader, and CompactMarked drops
 * them later in a single reset. Text is rendered on demand with options from the provider, either
 * into one string or in pieces passed to a writer.
 */
#include "guidlistmodel.h"

#include "digitgroups.h"
#include "platform.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// The fields are laid out most significant byte first, so memcmp over the key orders GUIDs by D1,
// then D2, then D3, then the D4 bytes.
void GuidToKey(const TGuid &guid, quint8 (&key)[16])
{
    key[0] = quint8(guid.D1 >> 24);
    key[1] = quint8(guid.D1 >> 16);
    key[2] = quint8(guid.D1 >> 8);
    key[3] = quint8(guid.D1);
    key[4] = quint8(guid.D2 >> 8);
    key[5] = quint8(guid.D2);
    key[6] = quint8(guid.D3 >> 8);
    key[7] = quint8(guid.D3);
    std::memcpy(key + 8, guid.D4, 8);
}

TGuid KeyToGuid(const quint8 (&key)[16])
{
    TGuid guid;
    guid.D1 = quint32(key[0]) << 24 | quint32(key[1]) << 16 | quint32(key[2]) << 8 | key[3];
    guid.D2 = quint16(key[4] << 8 | key[5]);
    guid.D3 = quint16(key[6] << 8 | key[7]);
    std::memcpy(guid.D4, key + 8, 8);
    return guid;
}

quint32 RowNumber(const TGuidRow &row)
{
    // The number is copied with memcpy in the machine's own byte order, so the stored bytes need
    // no particular alignment.
    quint32 n;
    std::memcpy(&n, row.number, sizeof n);
    return n;
}

void SetRowNumber(TGuidRow &row, quint32 n)
{
    std::memcpy(row.number, &n, sizeof n);
}

QString KeyToRegistryText(const quint8 (&key)[16])
{
    // The string is sized to RegistryTextLength, and GuidToRegistryChars then writes its
    // characters straight into that storage.
    QString text(RegistryTextLength, Qt::Uninitialized);
    GuidToRegistryChars(KeyToGuid(key), reinterpret_cast<char16_t *>(text.data()));
    return text;
}

} // namespace

bool TGuidListModel::Wanted(quint8 flags, bool selectedOnly)
{
    // Rows marked for removal are gone as far as every reader is concerned.
    return !(flags & FlagRemoved) && (!selectedOnly || (flags & FlagSelected));
}

TGuidListModel::TGuidListModel(QObject *parent)
    : QAbstractTableModel(parent), m_numberHeader(QStringLiteral("No"))
{}

int TGuidListModel::rowCount(const QModelIndex &parent) const
{
    // Only announced rows are visible to views; rows appended since the last CommitPending stay
    // hidden.
    return parent.isValid() ? 0 : m_announced;
}

int TGuidListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TGuidListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TGuidRow &row = m_rows[size_t(index.row())];
    const quint8 flags = m_flags[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == ColNo)
            return GroupDigits(RowNumber(row));
        // The GUID text is not stored; it is formatted again with the provider's current options
        // each time it is asked for, so a change of options only needs a repaint.
        return FormatGuid(KeyToGuid(row.key), CurrentParams());
    case Qt::TextAlignmentRole:
        return index.column() == ColNo ? QVariant(int(Qt::AlignCenter))
                                       : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::FontRole:
        if (index.column() == ColGuid && m_hasGuidFont)
            return m_guidFont;
        return {};
    case SelectedRole:
        return (flags & FlagSelected) != 0;
    case RegistryTextRole:
        return KeyToRegistryText(row.key);
    case RowNumberRole:
        return RowNumber(row);
    default:
        return {};
    }
}

QVariant TGuidListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole) {
        if (section == ColNo)
            return m_numberHeader;
        if (section == ColGuid)
            return QStringLiteral(" GUID");
    }
    // The blank before "GUID" only lines the caption up with the cells.
    if (role == Qt::AccessibleTextRole) {
        if (section == ColNo)
            return m_numberHeader;
        if (section == ColGuid)
            return QStringLiteral("GUID");
    }
    if (role == Qt::TextAlignmentRole)
        return section == ColNo ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags TGuidListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void TGuidListModel::SetParamsProvider(TParamsProvider provider)
{
    m_provider = std::move(provider);
}

TGuidRenderOptions TGuidListModel::CurrentParams() const
{
    return m_provider ? m_provider() : TGuidRenderOptions{};
}

void TGuidListModel::SetGuidFont(const QFont &font)
{
    m_guidFont = font;
    m_hasGuidFont = true;
    // With no announced rows, no index exists to signal.
    if (rowCount() > 0)
        emit dataChanged(index(0, ColGuid), index(rowCount() - 1, ColGuid), {Qt::FontRole});
}

void TGuidListModel::SetNumberHeader(const QString &text)
{
    m_numberHeader = text;
    emit headerDataChanged(Qt::Horizontal, ColNo, ColNo);
}

void TGuidListModel::AppendGuid(const TGuid &guid)
{
    TGuidRow row{};
    GuidToKey(guid, row.key);
    // Numbers follow the count of stored rows, so the first row appended to an empty list gets 1.
    SetRowNumber(row, quint32(m_rows.size() + 1));
    m_rows.push_back(row);
    // The row is not announced here; AppendGuids calls CommitPending once for the whole batch.
    m_flags.push_back(0);
}

void TGuidListModel::CommitPending()
{
    const int total = TotalRowCount();
    if (m_announced == total)
        return;
    // For example, with 5 rows announced and 8 stored, rows 5 to 7 are announced as inserted.
    beginInsertRows(QModelIndex(), m_announced, total - 1);
    m_announced = total;
    endInsertRows();
}

void TGuidListModel::AppendGuids(const TGuid *guids, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i)
        AppendGuid(guids[i]);
    CommitPending();
}

void TGuidListModel::Clear()
{
    const bool hadSelection = m_selectedCount > 0;
    beginResetModel();
    // Swapping with empty vectors releases their memory, which clear() would keep.
    std::vector<TGuidRow>().swap(m_rows);
    std::vector<quint8>().swap(m_flags);
    m_announced = 0;
    m_selectedCount = 0;
    m_markedCount = 0;
    endResetModel();
    // The signal is sent only when the reset actually dropped a selection.
    if (hadSelection)
        emit selectionFlagsChanged();
}

TGuid TGuidListModel::Guid(int row) const
{
    return IsValidRow(row) ? KeyToGuid(m_rows[size_t(row)].key) : TGuid{};
}

quint32 TGuidListModel::Number(int row) const
{
    return IsValidRow(row) ? RowNumber(m_rows[size_t(row)]) : 0;
}

QString TGuidListModel::RegistryText(int row) const
{
    return IsValidRow(row) ? KeyToRegistryText(m_rows[size_t(row)].key) : QString();
}

void TGuidListModel::RenderRows(bool selectedOnly, const QString &lineBreak, QString &text, qsizetype flushAt,
                                const std::function<void(QStringView)> &write) const
{
    TGuidRenderOptions options = CurrentParams();
    options.LineEnd = lineBreak;
    // This is the number of lines that will be written: the selected rows, or every row not marked
    // for removal. Marked rows are never selected, so the selected count needs no adjustment.
    const qsizetype lines = selectedOnly ? m_selectedCount : qsizetype(m_rows.size()) - m_markedCount;
    bool reserved = false;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (!Wanted(m_flags[i], selectedOnly))
            continue;
        const qsizetype lineStart = text.size();
        AppendFormattedGuid(text, KeyToGuid(m_rows[i].key), options);
        // Reserving is done after the first line, because only then is the line length for these
        // options known.
        if (!reserved) {
            // Lines of one format differ in length only in the decimal ones;
            // a little slack saves the regrowths.
            const qsizetype lineSize = text.size() - lineStart;
            // For example, 1000 lines of 40 characters give 40000 + 125 + 64 = 40189. When pieces
            // are flushed earlier, room is left for the flush threshold plus two lines.
            const qsizetype wanted = lineSize * lines + lines / 8 + 64;
            text.reserve(flushAt > wanted ? wanted : flushAt + 2 * lineSize);
            platform::AdviseLargeBuffer(text.data(), size_t(text.capacity()) * sizeof(QChar));
            reserved = true;
        }
        // Without a writer, text is never flushed and the whole result stays in text.
        if (write && text.size() >= flushAt) {
            write(text);
            text.resize(0); // keeps the buffer for the next piece
        }
    }
    if (write && !text.isEmpty())
        write(text);
}

QString TGuidListModel::RenderedText(bool selectedOnly, const QString &lineBreak) const
{
    QString text;
    RenderRows(selectedOnly, lineBreak, text, std::numeric_limits<qsizetype>::max(), {});
    return text;
}

void TGuidListModel::WriteRenderedText(bool selectedOnly, const QString &lineBreak, qsizetype pieceChars,
                                       const std::function<void(QStringView)> &write) const
{
    QString piece;
    // A piece size of zero or less becomes 1, which flushes after every line.
    RenderRows(selectedOnly, lineBreak, piece, std::max<qsizetype>(pieceChars, 1), write);
}

bool TGuidListModel::IsSelected(int row) const
{
    return IsValidRow(row) && (m_flags[size_t(row)] & FlagSelected);
}

void TGuidListModel::SetSelected(int row, bool selected)
{
    CommitPending();
    if (!IsValidRow(row))
        return;
    quint8 &flags = m_flags[size_t(row)];
    // Rows marked for removal never take a selection, and a request that changes nothing sends no
    // signal.
    if ((flags & FlagRemoved) || bool(flags & FlagSelected) == selected)
        return;
    // The earlier test guarantees the bit differs from the wanted state, so toggling it sets it.
    flags ^= FlagSelected;
    m_selectedCount += selected ? 1 : -1;
    NotifySelectionChanged(row, row);
}

void TGuidListModel::SetRangeSelected(int first, int last, bool selected)
{
    CommitPending();
    // The range is put in order and clipped to the stored rows: for example, -3 to 2 becomes 0 to
    // 2, and an empty list ends with last at -1 and returns.
    if (first > last)
        std::swap(first, last);
    first = std::max(first, 0);
    last = std::min(last, TotalRowCount() - 1);
    if (first > last)
        return;
    // Branch-free, so that the sweep runs at memory speed whatever the
    // pattern of the flags; marked rows never take a selection.
    int delta = 0;
    quint8 *flags = m_flags.data();
    for (int i = first; i <= last; ++i) {
        const quint8 f = flags[i];
        // Bit 0 holds the selection and bit 1 the removal mark. For f = 0 and selected = true, the
        // change is (0 ^ 1) & ~0 & 1 = 1. For a removed row, f = 2, so ~(f >> 1) clears bit 0 and
        // the change is 0.
        const quint8 change = quint8(((f & FlagSelected) ^ quint8(selected)) & ~(f >> 1) & 1);
        flags[i] = quint8(f ^ change);
        delta += change;
    }
    if (delta == 0)
        return;
    m_selectedCount += selected ? delta : -delta;
    NotifySelectionChanged(first, last);
}

void TGuidListModel::SelectAll()
{
    SetRangeSelected(0, TotalRowCount() - 1, true);
}

void TGuidListModel::UnselectAll()
{
    // The sweep is skipped when nothing is selected.
    if (m_selectedCount > 0)
        SetRangeSelected(0, TotalRowCount() - 1, false);
}

void TGuidListModel::InvertSelection()
{
    CommitPending();
    if (m_rows.empty())
        return;
    // Marked rows keep their cleared selection; the others flip, so the new
    // count follows from the old one.
    quint8 *flags = m_flags.data();
    const size_t n = m_flags.size();
    for (size_t i = 0; i < n; ++i)
        flags[i] = quint8(flags[i] ^ (~(flags[i] >> 1) & FlagSelected));
    // For example, 10 rows with 2 marked and 3 selected leave 10 - 2 - 3 = 5 selected.
    m_selectedCount = TotalRowCount() - m_markedCount - m_selectedCount;
    NotifySelectionChanged(0, rowCount() - 1);
}

void TGuidListModel::NotifySelectionChanged(int first, int last)
{
    emit dataChanged(index(first, 0), index(last, ColumnCount - 1), {SelectedRole});
    emit selectionFlagsChanged();
}

// Marking sends no model signal; the row stays in place until CompactMarked removes it, and
// readers skip it through Wanted.
void TGuidListModel::MarkRemoved(int row)
{
    CommitPending();
    if (!IsValidRow(row))
        return;
    quint8 &flags = m_flags[size_t(row)];
    if (flags & FlagRemoved)
        return;
    if (flags & FlagSelected)
        --m_selectedCount;
    // The selection is cleared on marking, which keeps the rule that a marked row is never counted
    // as selected.
    flags = quint8((flags & ~FlagSelected) | FlagRemoved);
    ++m_markedCount;
}

bool TGuidListModel::IsMarkedRemoved(int row) const
{
    return IsValidRow(row) && (m_flags[size_t(row)] & FlagRemoved);
}

void TGuidListModel::CompactMarked(int &currentRow)
{
    CommitPending();
    if (m_markedCount == 0)
        return;
    // The current row stays on its row; if that row goes, on the next row
    // kept below it, else on the last row.
    int newCurrent = -1;
    beginResetModel();
    size_t out = 0;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        // The current row's new index is taken before its own removal test, so a removed current
        // row maps to the next kept row. For example, with 5 rows, row 4 marked and current, the
        // new index is 4, which is then clipped to the last row, 3.
        if (int(i) == currentRow)
            newCurrent = int(out);
        if (m_flags[i] & FlagRemoved)
            continue;
        m_flags[out] = m_flags[i];
        m_rows[out++] = m_rows[i];
    }
    m_rows.resize(out);
    m_rows.shrink_to_fit();
    m_flags.resize(out);
    m_flags.shrink_to_fit();
    m_announced = int(out);
    m_markedCount = 0;
    endResetModel();
    if (currentRow >= 0)
        currentRow = m_rows.empty() ? -1 : std::min(newCurrent, int(m_rows.size()) - 1);
}

// The current row can only be tracked by a flag carried through the reorder. A currentRow that is
// not a valid row is left as it was.
template <typename Reorder> void TGuidListModel::ReorderRows(int &currentRow, Reorder reorder)
{
    CommitPending();
    // Rows and flags travel together while they are reordered; the current
    // row carries a mark so that it can be found again.
    std::vector<TRowWithFlags> items(m_rows.size());
    for (size_t i = 0; i < m_rows.size(); ++i)
        items[i] = {m_rows[i], m_flags[i]};
    if (IsValidRow(currentRow))
        items[size_t(currentRow)].flags |= FlagCurrent;
    beginResetModel();
    reorder(items);
    for (size_t i = 0; i < items.size(); ++i) {
        m_rows[i] = items[i].row;
        m_flags[i] = items[i].flags;
        if (m_flags[i] & FlagCurrent) {
            m_flags[i] &= quint8(~FlagCurrent);
            currentRow = int(i);
        }
    }
    endResetModel();
}

void TGuidListModel::SortByGuid(bool ascending, int &currentRow)
{
    ReorderRows(currentRow, [ascending](std::vector<TRowWithFlags> &items) {
        if (ascending)
            std::stable_sort(items.begin(), items.end(), [](const TRowWithFlags &a, const TRowWithFlags &b) {
                // memcmp over the big-endian keys gives numeric GUID order, and stable_sort keeps
                // duplicate GUIDs in their previous order.
                return std::memcmp(a.row.key, b.row.key, 16) < 0;
            });
        else
            std::stable_sort(items.begin(), items.end(), [](const TRowWithFlags &a, const TRowWithFlags &b) {
                return std::memcmp(a.row.key, b.row.key, 16) > 0;
            });
    });
}

void TGuidListModel::SortByNumber(bool ascending, int &currentRow)
{
    ReorderRows(currentRow, [ascending](std::vector<TRowWithFlags> &items) {
        if (ascending)
            std::stable_sort(items.begin(), items.end(), [](const TRowWithFlags &a, const TRowWithFlags &b) {
                return RowNumber(a.row) < RowNumber(b.row);
            });
        else
            std::stable_sort(items.begin(), items.end(), [](const TRowWithFlags &a, const TRowWithFlags &b) {
                return RowNumber(a.row) > RowNumber(b.row);
            });
    });
}

void TGuidListModel::MoveSelectedRows(int destination, int &currentRow)
{
    CommitPending();
    if (m_selectedCount == 0)
        return;
    // The destination is a gap between rows, from 0 (before the first row) to the row count (after
    // the last).
    destination = std::clamp(destination, 0, TotalRowCount());
    ReorderRows(currentRow, [destination](std::vector<TRowWithFlags> &items) {
        // Above the drop point the selected rows go last, below it first:
        // the two selected blocks meet at the drop point in their old order.
        const auto selected = [](const TRowWithFlags &item) { return (item.flags & FlagSelected) != 0; };
        // For example, with 6 rows, rows 1 and 4 selected and destination 3, the result is 0, 2,
        // 1, 4, 3, 5: the selected rows now sit together at indexes 2 and 3.
        const auto mid = items.begin() + destination;
        std::stable_partition(items.begin(), mid, [&](const TRowWithFlags &item) { return !selected(item); });
        std::stable_partition(mid, items.end(), selected);
    });
}
