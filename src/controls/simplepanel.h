#pragma once

#include "anchoredcontrols.h"

#include <QColor>
#include <QString>
#include <QWidget>

// Plain panels: the About window's background (`pnMain`, shading from
// RGB 36, 67, 119 down to 27, 51, 90) and the list editor's panels. Color
// alone fills it; with GradientColor set it shades from Color to that.
class TZupSimplePanel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(QString Hint READ toolTip WRITE setToolTip)
    Q_PROPERTY(QColor Color READ color WRITE setColor)
    Q_PROPERTY(QColor GradientColor READ gradientColor WRITE setGradientColor)
    Q_PROPERTY(Qt::Orientation GradientDirection READ gradientDirection WRITE setGradientDirection)
    Q_PROPERTY(QColor BorderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(TZupAnchoredControls *AnchoredControls READ anchoredControls CONSTANT)
public:
    explicit TZupSimplePanel(QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &text);
    QColor color() const { return m_color; }
    void setColor(const QColor &c);
    QColor gradientColor() const { return m_gradientColor; }
    void setGradientColor(const QColor &c);
    Qt::Orientation gradientDirection() const { return m_direction; }
    void setGradientDirection(Qt::Orientation direction);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &c);
    TZupAnchoredControls *anchoredControls() const { return m_anchors; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
    QColor m_color; // invalid: the palette's window colour
    QColor m_gradientColor;
    Qt::Orientation m_direction = Qt::Vertical;
    QColor m_borderColor;
    TZupAnchoredControls *m_anchors;
};
