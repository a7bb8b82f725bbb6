#pragma once

#include "anchoredcontrols.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QSizeGrip>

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
    void selectCurrentInList();
    // The colour the style paints the box's inside with, on `around`.
    QColor insideColor(const QColor &around) const;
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
