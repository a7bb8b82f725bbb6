#include "widgets.h"

#include <QEvent>
#include <QLabel>

TZupFlatComboBox::TZupFlatComboBox(QWidget *parent)
    : QComboBox(parent), m_label(new QLabel(parent)), m_anchors(new TZupAnchoredControls(this, false))
{
    setFrame(false);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setObjectName(QStringLiteral("boundLabel"));
    // Hidden until it has a caption: an empty label would still take the
    // clicks of whatever it lies on.
    m_label->hide();
    m_label->adjustSize();
}

TZupFlatComboBox::~TZupFlatComboBox()
{
    delete m_label.data();
}

QString TZupFlatComboBox::labelCaption() const
{
    return m_label ? m_label->text() : QString();
}

void TZupFlatComboBox::setLabelCaption(const QString &text)
{
    if (!m_label)
        return;
    m_label->setText(text);
    m_label->adjustSize();
    placeLabel();
    updateLabelVisibility();
}

void TZupFlatComboBox::updateLabelVisibility()
{
    if (!m_label)
        return;
    const bool explicitlyHidden = isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide);
    m_label->setVisible(m_label->parentWidget() && !m_label->text().isEmpty() && !explicitlyHidden);
}

void TZupFlatComboBox::setLabelPosition(TZupLabelPosition pos)
{
    m_labelPosition = pos;
    placeLabel();
}

void TZupFlatComboBox::setLabelSpacing(int spacing)
{
    m_labelSpacing = spacing;
    placeLabel();
}

void TZupFlatComboBox::placeLabel()
{
    if (!m_label)
        return;
    const QSize ls = m_label->size();
    const QRect g = geometry();
    const QPoint at = m_labelPosition == lpAbove ? QPoint(g.x(), g.y() - ls.height() - m_labelSpacing)
                                                 : QPoint(g.x() - ls.width() - m_labelSpacing,
                                                          g.y() + (g.height() - ls.height()) / 2);
    if (m_label->pos() != at)
        m_label->move(at);
}

bool TZupFlatComboBox::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        // The bound label first, then the anchored controls.
        placeLabel();
        m_anchors->placeAll();
        break;
    case QEvent::ParentChange:
        if (m_label) {
            m_label->setParent(parentWidget());
            updateLabelVisibility();
            placeLabel();
        }
        break;
    case QEvent::ShowToParent:
        updateLabelVisibility();
        break;
    case QEvent::HideToParent:
        if (m_label)
            m_label->hide();
        break;
    case QEvent::EnabledChange:
        if (m_label)
            m_label->setEnabled(isEnabled());
        break;
    default:
        break;
    }
    return QComboBox::event(event);
}
