/*
 * Declares the shadow label, whose Qt properties expose its accessor pairs under the names a
 * language file and form loader use; Hint maps onto QWidget's tool tip. Its setters store the
 * value and repaint. The caption and offset setters, and setAutoSize, also refit the size while
 * AutoSize is on. The shadow offset lives in one QPoint that both axis properties read and write.
 */
#pragma once

#include "anchoredcontrols.h"

#include <QColor>
#include <QString>
#include <QWidget>

// The About window's captions (`lblProductName`, `lblDate`, `lblAuthor`,
// `lblLicense`): text with a drop shadow, on a filled band when Color is set.
class TZupShadowLabel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(QString Hint READ toolTip WRITE setToolTip)
    Q_PROPERTY(QColor TextColor READ textColor WRITE setTextColor)
    Q_PROPERTY(QColor ShadowColor READ shadowColor WRITE setShadowColor)
    Q_PROPERTY(int ShadowOffsetX READ shadowOffsetX WRITE setShadowOffsetX)
    Q_PROPERTY(int ShadowOffsetY READ shadowOffsetY WRITE setShadowOffsetY)
    Q_PROPERTY(QColor Color READ color WRITE setColor)
    Q_PROPERTY(Qt::Alignment Alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool AutoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(TZupAnchoredControls *AnchoredControls READ anchoredControls CONSTANT)
public:
    // Creates the anchored-controls holder as a child of this widget and fits the size from the
    // start.
    explicit TZupShadowLabel(QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &text);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &c);
    QColor shadowColor() const { return m_shadowColor; }
    void setShadowColor(const QColor &c);
    int shadowOffsetX() const { return m_shadowOffset.x(); }
    // Clamped to -50..50; a negative value puts the shadow left of the text.
    void setShadowOffsetX(int dx);
    int shadowOffsetY() const { return m_shadowOffset.y(); }
    void setShadowOffsetY(int dy);
    // The band's colour; an invalid colour leaves the parent showing.
    QColor color() const { return m_color; }
    void setColor(const QColor &c);
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    TZupAnchoredControls *anchoredControls() const { return m_anchors; }

    // The caption's single-line size plus the absolute shadow offset on each axis.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fitSize();

    QString m_caption;
    // Text and shadow both start black, so a new label shows a black caption with a black shadow
    // one pixel down and right.
    QColor m_textColor{Qt::black};
    QColor m_shadowColor{Qt::black};
    // Default (1, 1): one pixel right and down.
    QPoint m_shadowOffset{1, 1};
    QColor m_color; // invalid: transparent
    // Used together with single-line drawing in paintEvent.
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // On by default, so each caption change resizes the widget.
    bool m_autoSize = true;
    TZupAnchoredControls *m_anchors;
};
