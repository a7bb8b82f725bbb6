#pragma once
// The format chooser: the built-in forms, a separator, then the user's own
// forms by name. Its sample column wraps each sample onto as many lines as
// it needs, so no part of a long format is hidden behind an ellipsis.

#include "guid.h"
#include "guidtemplate.h"

#include <QList>
#include <QStringList>
#include <QStyledItemDelegate>

class QComboBox;
class QFont;
class QFontMetrics;

// The rows of the chooser's model.
inline constexpr int FormatSeparatorRow = GuidFormatCount;
inline constexpr int FirstUserFormRow = GuidFormatCount + 1;

// The position among the user's forms of a chooser row; -1 for a built-in
// form or the separator.
constexpr int UserFormOfRow(int row)
{
    return row >= FirstUserFormRow ? row - FirstUserFormRow : -1;
}

// Replaces the chooser's rows after the built-in forms: a separator and one
// row for each form (none of either without forms), its sample the
// chooser's sample GUID in the form, in sampleFont; then chooses chosenRow.
// The box's signals stay quiet: the caller renders once it is done.
void SetUserFormRows(QComboBox *box, const QList<TOutputForm> &forms, const QFont &sampleFont, int chosenRow);

// What -f chooses from, for the parameters window: every built-in form with
// its index, keys and name, then the user's forms by name with their
// templates. Lines end in CR LF, as the window's text does.
QString FormatChoicesText(const QList<TOutputForm> &forms);

// The separator between the built-in forms and the user's: a line across
// the row, never chosen.
bool IsSeparatorRow(const QModelIndex &index);

// The names column: bold names, and the separator's line.
class TFormatNameDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// `text` broken into lines no wider than `width`: after a blank or a comma
// where possible, anywhere within a piece that alone is too wide. The lines
// joined give `text` back; blanks at a line's end do not count.
QStringList WrapSampleText(const QString &text, const QFontMetrics &metrics, int width);

class TFormatSampleDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // `columnWidth` is the width the samples wrap to, margins included.
    explicit TFormatSampleDelegate(int columnWidth, QObject *parent = nullptr);

    // The lines paint() draws for the item at `index`.
    QStringList Lines(const QStyleOptionViewItem &option, const QModelIndex &index) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int TextMargin(const QStyleOptionViewItem &option) const;

    int m_columnWidth;
};
