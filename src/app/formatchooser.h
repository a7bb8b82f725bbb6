#pragma once
// The format chooser's sample column: each sample wraps onto as many lines
// as it needs, so no part of a long format is hidden behind an ellipsis.

#include <QStringList>
#include <QStyledItemDelegate>

class QFontMetrics;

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
