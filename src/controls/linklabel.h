#pragma once

#include "anchoredcontrols.h"

#include <QColor>
#include <QString>
#include <QWidget>

// The About window's address line (`lblWww`): one colour in every state,
// and a click opens the target (Url, or the caption when Url is empty) with
// the system's handler. Tab reaches it, and Enter or Space opens it too.
class TZupLinkLabel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(QString Url READ url WRITE setUrl)
    Q_PROPERTY(QString Hint READ toolTip WRITE setToolTip)
    Q_PROPERTY(QColor Color READ color WRITE setColor)
    Q_PROPERTY(bool AutoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(TZupAnchoredControls *AnchoredControls READ anchoredControls CONSTANT)
public:
    explicit TZupLinkLabel(QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &text);
    QString url() const { return m_url; }
    void setUrl(const QString &url) { m_url = url; }
    // What a click opens, blanks at both ends removed.
    QString target() const;
    QColor color() const { return m_color; }
    void setColor(const QColor &c);
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    TZupAnchoredControls *anchoredControls() const { return m_anchors; }

    // Opens the target; false when there is none or the system refused.
    bool openTarget() const;
    // What a click does: clicked(), then the target opens.
    void activate();

    QSize sizeHint() const override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fitSize();

    QString m_caption;
    QString m_url;
    QColor m_color{0, 191, 255};
    bool m_autoSize = true;
    bool m_pressed = false;
    TZupAnchoredControls *m_anchors;
};
