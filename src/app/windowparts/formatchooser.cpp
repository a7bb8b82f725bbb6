/*
 * Lists the GUID formats and output forms as plain text, fills a format combo box with the user's
 * output forms, and draws that box's rows. SetUserFormRows keeps the rows before
 * FormatSeparatorRow. It replaces the rest with a two-column separator marked in the
 * accessible-description role, then one row per form: its bold name and a sample GUID rendered
 * through its template. IsSeparatorRow reads that mark, so both delegates draw a separator as one
 * thin line with its own height. TFormatSampleDelegate wraps the sample text to a fixed column
 * width with WrapSampleText, and its paint and sizeHint wrap the same way, so the row height
 * matches the lines drawn.
 */
#include "formatchooser.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyle>

#include <algorithm>
#include <utility>

namespace {

QStyle *StyleOf(const QStyleOptionViewItem &option)
{
    // An option with no widget falls back to the application's style.
    return option.widget ? option.widget->style() : QApplication::style();
}

// Pieces that end where a line may break: after a blank or a comma.
QStringList BreakPieces(const QString &text)
{
    QStringList pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool breakAfter = text[i] == u' ' || text[i] == u',';
        const bool blankFollows = i + 1 < text.size() && text[i + 1] == u' ';
        // A run of blanks stays with the piece before it.
        if (breakAfter && !blankFollows) {
            pieces << text.mid(start, i + 1 - start);
            start = i + 1;
        }
    }
    // Whatever follows the last break is the last piece. Example: "a, b  c" gives "a, ", "b  " and
    // "c". The comma is followed by a blank, so it does not end a piece. An empty text gives no
    // pieces.
    if (start < text.size())
        pieces << text.mid(start);
    return pieces;
}

int VisibleWidth(const QFontMetrics &metrics, const QString &line)
{
    // Trailing blanks are not measured, so a piece like "b  " fits a line as if it were "b".
    qsizetype end = line.size();
    while (end > 0 && line[end - 1] == u' ')
        --end;
    return metrics.horizontalAdvance(line.left(end));
}

// The separator's row: as tall as the line and a gap on each side.
QSize SeparatorSize(const QStyleOptionViewItem &option)
{
    // Example: a focus frame margin of 1 gives a gap of 3 and a row 7 pixels high, with the line
    // drawn through its centre.
    const int gap = StyleOf(option)->pixelMetric(QStyle::PM_FocusFrameVMargin, &option, option.widget) + 2;
    return QSize(option.rect.width(), 2 * gap + 1);
}

void PaintSeparator(QPainter *painter, const QStyleOptionViewItem &option)
{
    // The palette's own shade for lines, dark or light theme alike.
    painter->save();
    // The painter's state is saved and restored, so the caller's pen is left as it was.
    painter->setPen(option.palette.color(QPalette::Disabled, QPalette::WindowText));
    const int y = option.rect.center().y();
    painter->drawLine(option.rect.left(), y, option.rect.right(), y);
    painter->restore();
}

const QString SeparatorRole = QStringLiteral("separator");

} // namespace

QString FormatChoicesText(const QList<TOutputForm> &forms)
{
    // Lines end in CR LF. On each format row the index is right-aligned in two places and the keys
    // are left-aligned in 24, because a negative field width pads on the right.
    const QString lineEnd = QStringLiteral("\r\n");
    QString text = QStringLiteral("GUID formats (-f FMT|IND):") + lineEnd;
    for (int i = 0; i < GuidFormatCount; ++i) {
        text += QStringLiteral("  %1  %2  %3")
                    .arg(i, 2)
                    .arg(GuidFormatKeys(i).join(QStringLiteral(", ")), -24)
                    .arg(GuidFormatName(i)) +
                lineEnd;
    }
    text += lineEnd + QStringLiteral("Output forms (-f NAME):") + lineEnd;
    // With no forms this prints "(none)", and the two loops below add nothing.
    if (forms.isEmpty())
        text += QStringLiteral("  (none)") + lineEnd;
    // Names are padded to the longest one: for "ab" and "long" the width is 4, so "ab" gets two
    // blanks.
    qsizetype nameWidth = 0;
    for (const TOutputForm &form : forms)
        nameWidth = std::max(nameWidth, form.Name.size());
    for (const TOutputForm &form : forms)
        text += QStringLiteral("  %1  %2").arg(form.Name, -int(nameWidth)).arg(form.Template) + lineEnd;
    return text + lineEnd;
}

bool IsSeparatorRow(const QModelIndex &index)
{
    // The mark is read from column 0 of the same row, so a cell in either column of a separator
    // counts. An invalid index is never a separator.
    return index.isValid() &&
           index.sibling(index.row(), 0).data(Qt::AccessibleDescriptionRole).toString() == SeparatorRole;
}

void SetUserFormRows(QComboBox *box, const QList<TOutputForm> &forms, const QFont &sampleFont, int chosenRow)
{
    // Works only on a QStandardItemModel; with any other model the box is left unchanged.
    auto *model = qobject_cast<QStandardItemModel *>(box->model());
    if (!model)
        return;
    // The caller announces the change, once, when the rows are in place.
    const QSignalBlocker quiet(box);
    {
        // Rows before FormatSeparatorRow are kept. Everything from that row on, the old separator
        // and forms, is replaced, so a new separator lands at exactly that row.
        if (model->rowCount() > FormatSeparatorRow)
            model->removeRows(FormatSeparatorRow, model->rowCount() - FormatSeparatorRow);
        if (!forms.isEmpty()) {
            // QComboBox knows a separator by this role; the row takes no
            // choice in either column.
            QList<QStandardItem *> separator{new QStandardItem, new QStandardItem};
            for (QStandardItem *item : separator) {
                item->setFlags(Qt::NoItemFlags);
                item->setData(SeparatorRole, Qt::AccessibleDescriptionRole);
            }
            model->appendRow(separator);
        }
        // The sample starts value-initialized and is filled from SampleGuidText; every form
        // renders this same sample.
        TGuid sample{};
        TryRegistryTextToGuid(QString::fromUtf16(SampleGuidText), sample);
        for (const TOutputForm &form : forms) {
            auto *name = new QStandardItem(form.Name);
            QFont bold = name->font();
            bold.setBold(true);
            name->setFont(bold);
            auto *text = new QStandardItem;
            auto parsed = ParseGuidTemplate(form.Template);
            // If a template does not parse, its sample cell stays empty, but the form's name still
            // gets its row.
            if (const auto *parsedTemplate = std::get_if<TGuidTemplate>(&parsed))
                text->setText(parsedTemplate->Render(sample, false, false));
            text->setFont(sampleFont);
            model->appendRow({name, text});
        }
        // As many visible items as rows, the separator included, so the popup does not scroll.
        box->setMaxVisibleItems(model->rowCount());
    }
    // The blocker lives until the function returns, so this change of row is silent too.
    box->setCurrentIndex(chosenRow);
}

void TFormatNameDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    if (IsSeparatorRow(index)) {
        PaintSeparator(painter, option);
        return;
    }
    QStyledItemDelegate::paint(painter, option, index);
}

QSize TFormatNameDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // A separator row takes the height from SeparatorSize, not the item's own height.
    if (IsSeparatorRow(index))
        return SeparatorSize(option);
    return QStyledItemDelegate::sizeHint(option, index);
}

// Greedy: pieces join the current line while they fit. A piece too wide starts a new line and is
// split between characters. Example, with room for five characters: "abc, defghij" gives "abc, ",
// "defgh" and "ij". An empty text gives one empty line, so there is always a first line to read.
QStringList WrapSampleText(const QString &text, const QFontMetrics &metrics, int width)
{
    QStringList lines;
    QString line;
    const auto fits = [&](const QString &candidate) { return VisibleWidth(metrics, candidate) <= width; };
    for (const QString &piece : BreakPieces(text)) {
        if (fits(line + piece)) {
            line += piece;
            continue;
        }
        if (!line.isEmpty())
            lines << std::exchange(line, QString());
        // Too wide on a line of its own: break it between characters, at
        // least one character a line.
        for (const QChar c : piece) {
            // The test for a non-empty line puts at least one character on each line, even when
            // the width is zero or less.
            if (!line.isEmpty() && !fits(line + c))
                lines << std::exchange(line, QString());
            line += c;
        }
    }
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    return lines;
}

TFormatSampleDelegate::TFormatSampleDelegate(int columnWidth, QObject *parent)
    : QStyledItemDelegate(parent), m_columnWidth(columnWidth)
{}

// The gap the style keeps between a cell's edges and its text.
int TFormatSampleDelegate::TextMargin(const QStyleOptionViewItem &option) const
{
    return StyleOf(option)->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, option.widget) + 1;
}

QStringList TFormatSampleDelegate::Lines(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    // Wraps to the column width less the margin on each side: 200 pixels with a margin of 3 leaves
    // 194.
    return WrapSampleText(item.text, item.fontMetrics, m_columnWidth - 2 * TextMargin(item));
}

void TFormatSampleDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    if (IsSeparatorRow(index)) {
        PaintSeparator(painter, option);
        return;
    }
    // The text is wrapped here from the caller's option. The copy below has its text cleared, so
    // the style draws no text of its own.
    const QStringList lines = Lines(option, index);
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    item.text.clear();
    // Background, selection and focus as the style draws them; the text here.
    StyleOf(item)->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

    // Disabled for a disabled item, Normal in the active window, Inactive otherwise; selected rows
    // use the highlighted-text role.
    const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (item.state & QStyle::State_Active) ? QPalette::Normal
                                                                             : QPalette::Inactive;
    const QPalette::ColorRole role =
        (item.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    const int margin = TextMargin(item);
    const int lineSpacing = item.fontMetrics.lineSpacing();
    const QRect area = item.rect.adjusted(margin, 0, -margin, 0);
    // The lines are centred in the cell. A 40-pixel cell with two 15-pixel lines starts 5 pixels
    // down; lines taller than the cell start at the top.
    int top = area.top() + std::max(0, (area.height() - int(lines.size()) * lineSpacing) / 2);

    painter->save();
    painter->setFont(item.font);
    painter->setPen(item.palette.color(group, role));
    for (const QString &line : lines) {
        painter->drawText(QRect(area.left(), top, area.width(), lineSpacing),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, line);
        top += lineSpacing;
    }
    painter->restore();
}

QSize TFormatSampleDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (IsSeparatorRow(index))
        return SeparatorSize(option);
    // Wrapped the same way as in paint, so the height fits the lines drawn.
    const QStringList lines = Lines(option, index);
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    // The style's height for one line, plus the lines below it.
    item.text = lines.first();
    item.features &= ~QStyleOptionViewItem::WrapText;
    QSize size = StyleOf(item)->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), item.widget);
    // Example: three lines with a spacing of 15 add 30 pixels.
    size.rheight() += int(lines.size() - 1) * item.fontMetrics.lineSpacing();
    // The width is the fixed column width, whatever size the style measured.
    size.setWidth(m_columnWidth);
    return size;
}
