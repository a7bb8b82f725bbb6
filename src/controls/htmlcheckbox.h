#pragma once

#include "hintmarkup.h"

#include <QCheckBox>

class QPainter;

// Check boxes whose caption carries the hint mark-up (`chWinCompat`: bold
// and a named colour); the caption is laid out and drawn like a hint, on the
// widget's own font and text colour. Set the mark-up with setCaption() (or
// the `Caption` property); QAbstractButton's text() is not drawn. An "&" in
// the caption's text marks its access key, as in a plain caption.
class TZupHtmlCheckBox : public QCheckBox
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(QString Hint READ toolTip WRITE setToolTip)
public:
    explicit TZupHtmlCheckBox(QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &markup);
    // The caption laid out with its pen at `pen`, as paintEvent draws it.
    TZupHintMarkupLayout captionLayout(QPoint pen = QPoint(0, 0)) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    TZupHintMarkupStyle captionStyle() const;
    void drawFocusFrame(QPainter &painter, const TZupHintMarkupLayout &layout) const;

    QString m_caption;
    // The caption without its access-key mark, the key's character underlined.
    QString m_shownMarkup;
};
