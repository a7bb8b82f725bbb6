/*
 * Draws the status text on one line, cut in the middle to fit the label's width. Whenever the text
 * or the width changes, the hint becomes the escaped whole text if it was cut, and is cleared
 * otherwise.
 */
#include "statuslabel.h"

#include "hintmarkup.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

TStatusLabel::TStatusLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    // An ignored width lets the status bar shrink the label below its text's width.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TStatusLabel::SetStatusText(const QString &text)
{
    setText(text);
    UpdateHint();
    emit statusChanged(text);
}

QString TStatusLabel::ShownText() const
{
    // paintEvent draws into this same rectangle, so the hint's test matches what is drawn.
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, room.width());
}

QSize TStatusLabel::minimumSizeHint() const
{
    // As tall as a line, as narrow as the status bar likes.
    return QSize(0, QLabel::minimumSizeHint().height());
}

void TStatusLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, room, int(alignment()) | Qt::TextSingleLine, option.palette, isEnabled(),
                          ShownText(), foregroundRole());
}

void TStatusLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    // A new width can cut the text or make it whole again.
    UpdateHint();
}

void TStatusLabel::UpdateHint()
{
    // Hints are read as mark-up; a file name is shown as it is.
    setToolTip(ShownText() == text() ? QString() : EscapeHintText(text()));
}
