#pragma once

#include "anchoredcontrols.h"

#include <QIcon>
#include <QPushButton>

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
