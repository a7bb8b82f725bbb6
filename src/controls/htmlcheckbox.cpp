#include "htmlcheckbox.h"

#include "accessibility.h"
#include "htmlhint.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

TZupHtmlCheckBox::TZupHtmlCheckBox(QWidget *parent) : QCheckBox(parent)
{
    EnsureZupAccessibility();
}

void TZupHtmlCheckBox::setCaption(const QString &markup)
{
    m_caption = markup;
    // The button's own text stays empty, so the access key is set apart.
    const TZupHintAccessKey split = SplitHintAccessKey(markup);
    m_shownMarkup = split.markup;
    setShortcut(split.key.isNull() ? QKeySequence()
                                   : QKeySequence::mnemonic(QStringLiteral("&") + split.key));
    setAccessibleName(HintPlainText(m_shownMarkup));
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
    return LayoutMarkup(m_shownMarkup, pen, captionStyle(), TZupFontMetricsMeasurer());
}

QSize TZupHtmlCheckBox::sizeHint() const
{
    const TZupHintMarkupLayout layout = captionLayout();
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style adds the gap between indicator and caption only for an
    // option with a text; the caption's size is the layout's, not this text's.
    option.text = HintPlainText(m_shownMarkup);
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
    // Focus is shown around the caption, as on a check box with a plain
    // caption, not on the indicator.
    const bool showFocus = option.state.testFlag(QStyle::State_HasFocus);
    option.state.setFlag(QStyle::State_HasFocus, false);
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
    if (showFocus && !layout.runs.isEmpty())
        drawFocusFrame(painter, layout);
    painter.setClipRect(contents);
    DrawHintRuns(painter, layout.runs);
}

void TZupHtmlCheckBox::drawFocusFrame(QPainter &painter, const TZupHintMarkupLayout &layout) const
{
    QRect text;
    for (const TZupHintRun &run : layout.runs)
        text |= run.rect;
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // The margin the common style gives a plain caption's focus frame.
    option.rect = text.adjusted(-3, -2, 3, 2).intersected(rect());
    option.backgroundColor = palette().color(QPalette::Window);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

bool TZupHtmlCheckBox::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}
