#include "htmlhint.h"
#include "widgets.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

TZupHtmlCheckBox::TZupHtmlCheckBox(QWidget *parent) : QCheckBox(parent) {}

void TZupHtmlCheckBox::setCaption(const QString &markup)
{
    m_caption = markup;
    setAccessibleName(hintPlainText(markup));
    updateGeometry();
    update();
}

TZupHintMarkupStyle TZupHtmlCheckBox::captionStyle() const
{
    TZupHintMarkupStyle style;
    style.font = TZupHintFont::fromFont(font());
    style.colors = TZupHintColorSet::lightDefaults();
    style.colors[TZupHintColor::Text] = palette().color(QPalette::WindowText);
    style.colors[TZupHintColor::Background] = Qt::transparent;
    style.palette = palette();
    return style;
}

TZupHintMarkupLayout TZupHtmlCheckBox::captionLayout(QPoint pen) const
{
    return layoutMarkup(m_caption, pen, captionStyle(), TZupFontMetricsMeasurer());
}

QSize TZupHtmlCheckBox::sizeHint() const
{
    const TZupHintMarkupLayout layout = captionLayout();
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style adds the gap between indicator and caption only for an
    // option with a text; the caption's size is the layout's, not this text's.
    option.text = hintPlainText(m_caption);
    const QSize text(layout.maxWidth(), layout.bottom);
    return style()->sizeFromContents(QStyle::CT_CheckBox, &option, text, this);
}

QSize TZupHtmlCheckBox::minimumSizeHint() const
{
    return sizeHint();
}

void TZupHtmlCheckBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    style()->drawControl(QStyle::CE_CheckBox, &option, &painter, this);

    const QRect contents = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    TZupHintMarkupLayout layout = captionLayout();
    const QPoint offset(contents.left(), contents.top() + (contents.height() - layout.bottom) / 2);
    const QColor disabledText = palette().color(QPalette::Disabled, QPalette::WindowText);
    for (TZupHintRun &run : layout.runs) {
        run.rect.translate(offset);
        if (!isEnabled())
            run.color = disabledText;
    }
    painter.setClipRect(contents);
    drawHintRuns(painter, layout.runs);
}

bool TZupHtmlCheckBox::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}
