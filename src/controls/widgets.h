#pragma once
// The small widgets of the control pack. Each publishes the texts a language
// file may replace under the names the language manager uses (`Caption`,
// `Hint`, `LabelCaption`), and the hosts among them their AnchoredControls.

#include "anchoredcontrols.h"
#include "hintmarkup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSizeGrip>
#include <QWidget>

class QPainter;
class TZupCollapsiblePanelHeader;

// The main window's settings panel (`fpSettings`): a gradient header with
// the caption of the current state above the GUID parameter controls, which
// go into content(). Clicking the header collapses or expands the panel; so
// do Space and Enter on the header, which Tab reaches, and the access key an
// "&" marks in the caption. Screen readers meet the header as a button that
// is expanded or collapsed.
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
    QWidget *m_content;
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

// The part of the panel's header that takes focus: it lies over the header
// the panel paints, lets clicks through to the panel, toggles the panel with
// Space, Enter or the caption's access key, and frames itself while it has
// the focus.
class TZupCollapsiblePanelHeader : public QWidget
{
    Q_OBJECT
public:
    explicit TZupCollapsiblePanelHeader(TZupCollapsiblePanel *panel);

    TZupCollapsiblePanel *panel() const { return m_panel; }
    // Takes the access key of this caption; none when it has no "&".
    void setAccessKeyFrom(const QString &caption);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    TZupCollapsiblePanel *m_panel;
    int m_shortcutId = 0;
};

// The settings panel's drop-downs (`cbFormat`, `cbPrefix`, `cbSuffix`,
// `cbCopyRange`): a flat combo box with a label bound above or left of it
// that moves, shows, hides and greys out with the box. The label is shown
// only while it has a caption and is as large as its text; the box's parent
// must keep room for it (a layout may hold the label itself at the same
// place). The prefix and suffix boxes anchor their "..." buttons through
// AnchoredControls.
class TZupFlatComboBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(QString LabelCaption READ labelCaption WRITE setLabelCaption)
    Q_PROPERTY(QString Hint READ toolTip WRITE setToolTip)
    Q_PROPERTY(QString Text READ currentText WRITE setCurrentText)
    Q_PROPERTY(TZupLabelPosition LabelPosition READ labelPosition WRITE setLabelPosition)
    Q_PROPERTY(int LabelSpacing READ labelSpacing WRITE setLabelSpacing)
    Q_PROPERTY(TZupAnchoredControls *AnchoredControls READ anchoredControls CONSTANT)
    Q_PROPERTY(int DropDownHeight READ dropDownHeight WRITE setDropDownHeight)
public:
    enum TZupLabelPosition : int
    {
        lpAbove,
        lpLeft
    };
    Q_ENUM(TZupLabelPosition)

    explicit TZupFlatComboBox(QWidget *parent = nullptr);
    ~TZupFlatComboBox() override;

    QString labelCaption() const;
    void setLabelCaption(const QString &text);
    TZupLabelPosition labelPosition() const { return m_labelPosition; }
    void setLabelPosition(TZupLabelPosition pos);
    int labelSpacing() const { return m_labelSpacing; }
    void setLabelSpacing(int spacing);
    QLabel *boundLabel() const { return m_label; }
    TZupAnchoredControls *anchoredControls() const { return m_anchors; }

    // The height in pixels of the drop-down window; 0 leaves it to the style.
    // The drop-down has a size grip, and the height the user leaves it at
    // when it closes becomes the new value.
    int dropDownHeight() const { return m_dropDownHeight; }
    void setDropDownHeight(int height);

    void showPopup() override;
    void hidePopup() override;

    // The one-pixel edge drawn around the flat box: it stands out at 3:1
    // from the box's inside and from what lies around it, in any palette.
    QColor edgeColor() const;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void placeLabel();
    void updateLabelVisibility();
    void applyDropDownHeight(QWidget *popup);
    // The height at which the drop-down shows all its items.
    int contentHeight(const QWidget *popup) const;
    void placeSizeGrip(QWidget *popup);
    void keepDraggedHeight(const QWidget *popup);

    QPointer<QLabel> m_label;
    TZupAnchoredControls *m_anchors;
    TZupLabelPosition m_labelPosition = lpAbove;
    int m_labelSpacing = 3;
    int m_dropDownHeight = 0;
    int m_shownDropDownHeight = 0;
    QPointer<QSizeGrip> m_sizeGrip;
};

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
    explicit TZupShadowLabel(QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &text);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &c);
    QColor shadowColor() const { return m_shadowColor; }
    void setShadowColor(const QColor &c);
    int shadowOffsetX() const { return m_shadowOffset.x(); }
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

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fitSize();

    QString m_caption;
    QColor m_textColor{Qt::black};
    QColor m_shadowColor{Qt::black};
    QPoint m_shadowOffset{1, 1};
    QColor m_color; // invalid: transparent
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool m_autoSize = true;
    TZupAnchoredControls *m_anchors;
};

// Buttons with a picture and/or a short caption, such as the "..." list
// buttons beside the prefix and suffix boxes (`btnEditPrefixList`,
// `btnEditSuffixList`) and the list editor's buttons.
class TZupPictureButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(QString Hint READ toolTip WRITE setToolTip)
    Q_PROPERTY(QIcon Picture READ icon WRITE setIcon)
    Q_PROPERTY(TZupAnchoredControls *AnchoredControls READ anchoredControls CONSTANT)
public:
    explicit TZupPictureButton(QWidget *parent = nullptr);

    TZupAnchoredControls *anchoredControls() const { return m_anchors; }

private:
    TZupAnchoredControls *m_anchors;
};

// A one-pixel line between areas of a window, filled with its palette's
// window colour; screen readers hear a separator, not a frame.
class TZupSeparatorLine : public QFrame
{
    Q_OBJECT
public:
    explicit TZupSeparatorLine(QWidget *parent = nullptr);
};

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
