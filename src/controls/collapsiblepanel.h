#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QScrollArea;
class TZupCollapsiblePanelHeader;

// The main window's settings panel (`fpSettings`): a gradient header with
// the caption of the current state above the GUID parameter controls, which
// go into content(). Clicking the header collapses or expands the panel; so
// do Space and Enter on the header, which Tab reaches, and the access key an
// "&" marks in the caption. Screen readers meet the header as a button that
// is expanded or collapsed.
//
// The content is shown whole, at the height its layout needs for the width;
// a window on a screen too small for that limits the height the content may
// insist on (setContentHeightLimit), and the content scrolls instead.
class TZupCollapsiblePanel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(QString CollapsedCaption READ collapsedCaption WRITE setCollapsedCaption)
    Q_PROPERTY(QString Hint READ toolTip WRITE setToolTip)
    Q_PROPERTY(bool Expanded READ isExpanded WRITE setExpanded NOTIFY expandedChanged)
    Q_PROPERTY(int HeaderHeight READ headerHeight WRITE setHeaderHeight)
    Q_PROPERTY(QColor HeaderColorFrom READ headerColorFrom WRITE setHeaderColorFrom)
    Q_PROPERTY(QColor HeaderColorTo READ headerColorTo WRITE setHeaderColorTo)
    Q_PROPERTY(QColor HeaderTextColor READ headerTextColor WRITE setHeaderTextColor)
public:
    explicit TZupCollapsiblePanel(QWidget *parent = nullptr);

    // The area below the header; give it a layout and the panel's controls.
    QWidget *content() const { return m_content; }

    // The least height the content area asks for: the content's whole
    // height, or the limit when that is smaller; 0 while collapsed.
    int contentMinimumHeight() const;
    // The most the content area insists on; below its whole height it
    // scrolls. Negative: no limit.
    int contentHeightLimit() const { return m_contentHeightLimit; }
    void setContentHeightLimit(int limit);

    QString caption() const { return m_caption; }
    void setCaption(const QString &text);
    // Shown while collapsed; when empty the header keeps Caption.
    QString collapsedCaption() const { return m_collapsedCaption; }
    void setCollapsedCaption(const QString &text);
    // The header's text in the current state.
    QString shownCaption() const;

    bool isExpanded() const { return m_expanded; }
    // Reports the change through expandedChanged().
    void setExpanded(bool expanded);
    void toggle() { setExpanded(!m_expanded); }

    int headerHeight() const { return m_headerHeight; }
    void setHeaderHeight(int height);
    QRect headerRect() const { return QRect(0, 0, width(), m_headerHeight); }
    QColor headerColorFrom() const { return m_colorFrom; }
    void setHeaderColorFrom(const QColor &c);
    QColor headerColorTo() const { return m_colorTo; }
    void setHeaderColorTo(const QColor &c);
    QColor headerTextColor() const { return m_textColor; }
    void setHeaderTextColor(const QColor &c);
    // The header's keyboard and screen-reader side.
    TZupCollapsiblePanelHeader *header() const { return m_header; }

signals:
    void expandedChanged(bool expanded);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyState();
    void placeHeader();

    TZupCollapsiblePanelHeader *m_header;
    QScrollArea *m_scroll;
    QWidget *m_content;
    int m_contentHeightLimit = -1;
    QString m_caption;
    QString m_collapsedCaption;
    bool m_expanded = true;
    bool m_pressedOnHeader = false;
    int m_headerHeight = 22;
    int m_expandedMaximumHeight = QWIDGETSIZE_MAX;
    int m_expandedHeight = 0;
    QColor m_colorFrom{0x4A, 0x7E, 0xBB};
    QColor m_colorTo{0x2B, 0x55, 0x8C};
    QColor m_textColor{Qt::white};
};
