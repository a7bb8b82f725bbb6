/*
 * Places layout items in rows. doLayout walks the entries in order and gathers each line's items
 * with tops relative to the line. When a line ends, it centres them vertically and moves down by
 * the line's height. The same pass only measures for heightForWidth and sizeHint, and also sets
 * geometries for setGeometry. heightForWidth keeps one width and height pair, which invalidate
 * drops on every change of items or spacing. Each entry carries a break flag, which addLineBreak
 * sets and the next addItem records.
 */
#include "flowlayout.h"

#include <QWidget>

#include <algorithm>

namespace {

// Wide enough to put every item of a line on it, small enough to add to.
constexpr int UnboundedWidth = QWIDGETSIZE_MAX / 4;

// The size an item is laid out at unless its line is too short: the hint raised to the minimum,
// then cut to the maximum, so the maximum wins a conflict. A hint of 50x20 with minimum 60x10 and
// maximum 55x30 gives 55x20.
QSize PreferredSize(const QLayoutItem *item)
{
    return item->sizeHint().expandedTo(item->minimumSize()).boundedTo(item->maximumSize());
}

} // namespace

TZupFlowLayout::TZupFlowLayout(QWidget *parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

TZupFlowLayout::~TZupFlowLayout()
{
    // The layout owns its items: each is taken out and deleted until takeAt reports none left.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void TZupFlowLayout::setHorizontalSpacing(int spacing)
{
    m_hSpacing = std::max(0, spacing);
    invalidate();
}

void TZupFlowLayout::setVerticalSpacing(int spacing)
{
    m_vSpacing = std::max(0, spacing);
    invalidate();
}

void TZupFlowLayout::setWrapIndent(int indent)
{
    m_wrapIndent = std::max(0, indent);
    invalidate();
}

void TZupFlowLayout::addLineBreak()
{
    // Only a flag, so repeated calls give one break, and the next addItem records and clears it. A
    // break before the first visible item changes nothing, since doLayout reads it only when a
    // line already holds items.
    m_breakBeforeNext = true;
}

void TZupFlowLayout::addLayout(QLayout *layout)
{
    // The nested layout becomes a child of this one before it is stored as an entry, and the
    // destructor deletes it like any other item.
    addChildLayout(layout);
    addItem(layout);
}

void TZupFlowLayout::setKeepMinimumHeight(bool on)
{
    m_keepMinimumHeight = on;
    invalidate();
}

void TZupFlowLayout::addItem(QLayoutItem *item)
{
    m_entries.append({item, m_breakBeforeNext});
    m_breakBeforeNext = false;
    invalidate();
}

int TZupFlowLayout::count() const
{
    return int(m_entries.size());
}

QLayoutItem *TZupFlowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_entries.size() ? m_entries.at(index).item : nullptr;
}

QLayoutItem *TZupFlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_entries.size())
        return nullptr;
    // The caller owns the item taken out.
    QLayoutItem *item = m_entries.takeAt(index).item;
    invalidate();
    return item;
}

Qt::Orientations TZupFlowLayout::expandingDirections() const
{
    return {};
}

bool TZupFlowLayout::hasHeightForWidth() const
{
    return true;
}

int TZupFlowLayout::heightForWidth(int width) const
{
    // Only one width is remembered; invalidate sets it to -1 so that the next call measures again.
    if (width != m_cachedWidth) {
        m_cachedWidth = width;
        m_cachedHeight = doLayout(QRect(0, 0, width, 0), false);
    }
    return m_cachedHeight;
}

QSize TZupFlowLayout::minimumSize() const
{
    // The widest item alone on a line (wrapped lines start further right);
    // the height is what heightForWidth says for the width given.
    QSize size;
    for (const TEntry &entry : m_entries) {
        if (entry.item->isEmpty())
            continue;
        size = size.expandedTo(entry.item->minimumSize());
    }
    // With no visible item the indent is not added.
    if (!size.isEmpty())
        size.rwidth() += m_wrapIndent;
    const QMargins m = contentsMargins();
    return size.grownBy(m);
}

QSize TZupFlowLayout::sizeHint() const
{
    // Every line as long as its items make it: no wrapping.
    int width = 0;
    // Here wrapping happens only at explicit breaks. doLayout reports the widest line without
    // margins, so both side margins are added back; its height already holds the top and bottom
    // ones.
    const int height = doLayout(QRect(0, 0, UnboundedWidth, 0), false, &width);
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height);
}

void TZupFlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, true);
    // This runs after the items are placed and uses the width just given, so the widget's minimum
    // height follows the current wrapping.
    if (m_keepMinimumHeight)
        keepMinimumHeight(rect.width());
}

void TZupFlowLayout::invalidate()
{
    m_cachedWidth = -1;
    QLayout::invalidate();
}

void TZupFlowLayout::keepMinimumHeight(int width)
{
    QWidget *widget = parentWidget();
    if (!widget || width <= 0)
        return;
    const int needed = heightForWidth(width);
    // It is set only when it differs, so a pass that needs no new height leaves the widget alone.
    if (widget->minimumHeight() != needed)
        widget->setMinimumHeight(needed);
}

int TZupFlowLayout::doLayout(const QRect &rect, bool apply, int *usedWidth) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int left = area.x();
    // Exclusive right edge; a rect narrower than its margins gives a zero-width area rather than a
    // negative one.
    const int right = area.x() + std::max(area.width(), 0);
    int y = area.y();
    int widest = 0;

    struct TPlaced
    {
        QLayoutItem *item;
        QRect geometry; // top is relative to the line
    };
    QList<TPlaced> line;
    int lineHeight = 0;
    int x = left;
    bool firstLine = true;

    // Places the gathered line. Spacing goes only between lines. Each item is centred on the
    // tallest, so a 17-pixel item on a 24-pixel line sits 3 pixels down. widest records how far
    // right any line reached, measured from left.
    const auto endLine = [&] {
        if (line.isEmpty())
            return;
        if (!firstLine)
            y += m_vSpacing;
        for (const TPlaced &placed : std::as_const(line)) {
            widest = std::max(widest, placed.geometry.right() + 1 - left);
            if (apply) {
                const int top = y + (lineHeight - placed.geometry.height()) / 2;
                placed.item->setGeometry(placed.geometry.translated(0, top));
            }
        }
        y += lineHeight;
        line.clear();
        lineHeight = 0;
        firstLine = false;
    };

    for (const TEntry &entry : m_entries) {
        QLayoutItem *item = entry.item;
        // Hidden items take neither room nor spacing.
        if (item->isEmpty())
            continue;
        const QSize preferred = PreferredSize(item);
        // The first item of a line is never wrapped, however wide it is.
        if (!line.isEmpty()) {
            const bool fits = x + m_hSpacing + preferred.width() <= right;
            if (entry.lineBreak || !fits) {
                endLine();
                // Only a wrap is indented; a requested break starts at the left edge.
                x = left + (entry.lineBreak ? 0 : m_wrapIndent);
            } else {
                x += m_hSpacing;
            }
        }
        int width = preferred.width();
        int height = preferred.height();
        const int available = right - x;
        // With right at 200 and an indent of 20, a wrapped item that prefers 250 and needs 100
        // gets 180, and an item with height-for-width reports its height at 180.
        if (width > available) {
            // Alone on its line and still too wide: as narrow as it may be.
            width = std::max(available, item->minimumSize().width());
            if (item->hasHeightForWidth())
                height = item->heightForWidth(width);
        }
        line.append({item, QRect(x, 0, width, height)});
        lineHeight = std::max(lineHeight, height);
        x += width;
    }
    endLine();

    if (usedWidth)
        *usedWidth = widest;
    // y started below the top margin, so this counts the top margin, the lines and the bottom
    // margin; with no visible items it is the two margins alone.
    return y - rect.y() + contentsMargins().bottom();
}
