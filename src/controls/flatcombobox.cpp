#include "flatcombobox.h"

#include "accessibility.h"
#include "palettecolors.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

TZupFlatComboBox::TZupFlatComboBox(QWidget *parent)
    : QComboBox(parent), m_label(new QLabel(parent)), m_anchors(new TZupAnchoredControls(this, false))
{
    EnsureZupAccessibility();
    setFrame(false);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setObjectName(QStringLiteral("boundLabel"));
    // The label names the box for screen readers, and its access key
    // reaches the box.
    m_label->setBuddy(this);
    // Hidden until it has a caption: an empty label would still take the
    // clicks of whatever it lies on.
    m_label->hide();
    m_label->adjustSize();
    // Screen readers find the value as the list's selected item, also while
    // the list is closed.
    connect(this, &QComboBox::currentIndexChanged, this, &TZupFlatComboBox::selectCurrentInList);
}

void TZupFlatComboBox::selectCurrentInList()
{
    QItemSelectionModel *selection = view() ? view()->selectionModel() : nullptr;
    if (!selection || !model())
        return;
    const QModelIndex current = model()->index(currentIndex(), modelColumn(), rootModelIndex());
    if (current.isValid() && !selection->isSelected(current))
        selection->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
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
        // A list or model set after the last change of item.
        selectCurrentInList();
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

void TZupFlatComboBox::setDropDownHeight(int height)
{
    m_dropDownHeight = std::max(0, height);
}

void TZupFlatComboBox::showPopup()
{
    QComboBox::showPopup();
    QWidget *popup = view() ? view()->window() : nullptr;
    if (!popup || popup == window() || m_dropDownHeight <= 0)
        return;
    applyDropDownHeight(popup);
    if (!m_sizeGrip) {
        m_sizeGrip = new QSizeGrip(popup);
        m_sizeGrip->setObjectName(QStringLiteral("dropDownSizeGrip"));
        popup->installEventFilter(this);
    }
    placeSizeGrip(popup);
    m_sizeGrip->show();
    m_sizeGrip->raise();
    m_shownDropDownHeight = popup->height();
}

void TZupFlatComboBox::hidePopup()
{
    if (QWidget *popup = view() ? view()->window() : nullptr; popup && popup != window())
        keepDraggedHeight(popup);
    QComboBox::hidePopup();
}

// Only a height the user chose with the grip is kept; one the screen forced
// on this showing is not. A click outside closes the drop-down without
// hidePopup(), so its hiding calls this too.
void TZupFlatComboBox::keepDraggedHeight(const QWidget *popup)
{
    if (m_dropDownHeight > 0 && m_shownDropDownHeight > 0 && popup->height() != m_shownDropDownHeight)
        m_dropDownHeight = popup->height();
    m_shownDropDownHeight = 0;
}

// Below the box when it fits on the screen, else above it, else as far up
// as the screen needs; never taller than the screen.
void TZupFlatComboBox::applyDropDownHeight(QWidget *popup)
{
    const QScreen *screen = popup->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    // No taller than its items need: the rest would be blank.
    int height = std::min(m_dropDownHeight, contentHeight(popup));
    if (area.isValid())
        height = std::min(height, area.height());
    const QPoint boxTop = mapToGlobal(QPoint(0, 0));
    int top = boxTop.y() + this->height();
    if (area.isValid() && top + height > area.bottom() + 1)
        top = boxTop.y() - height >= area.top() ? boxTop.y() - height : area.bottom() + 1 - height;
    popup->setGeometry(QRect(QPoint(popup->x(), top), QSize(popup->width(), height)));
}

int TZupFlatComboBox::contentHeight(const QWidget *popup) const
{
    const QAbstractItemView *list = view();
    if (!list || !model())
        return popup->height();
    int rows = 0;
    for (int row = 0; row < model()->rowCount(rootModelIndex()); ++row)
        rows += std::max(0, list->sizeHintForRow(row));
    // The popup's frame and margins around the list's viewport.
    return popup->height() - list->viewport()->height() + rows;
}

void TZupFlatComboBox::placeSizeGrip(QWidget *popup)
{
    if (!m_sizeGrip)
        return;
    const QSize grip = m_sizeGrip->sizeHint();
    m_sizeGrip->setGeometry(
        QRect(QPoint(popup->width() - grip.width(), popup->height() - grip.height()), grip));
}

bool TZupFlatComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (m_sizeGrip && watched == m_sizeGrip->parentWidget()) {
        if (event->type() == QEvent::Resize)
            placeSizeGrip(m_sizeGrip->parentWidget());
        else if (event->type() == QEvent::Hide)
            keepDraggedHeight(m_sizeGrip->parentWidget());
    }
    return QComboBox::eventFilter(watched, event);
}

QColor TZupFlatComboBox::insideColor(const QColor &around) const
{
    // As the style paints the box's inside: a field's base, or, for a box
    // one only chooses from, a button's face, which styles shade.
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.rect = rect();
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(around);
    {
        QPainter painter(&image);
        style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);
    }
    return image.pixelColor(std::min(3, width() - 1), height() / 2);
}

QColor TZupFlatComboBox::edgeColor() const
{
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QColor around = parentWidget() ? parentWidget()->palette().color(group, QPalette::Window)
                                         : palette().color(QPalette::Window);
    // An editable box's inside is its text box, which paints the base.
    const QColor inside = !isEditable() && width() > 0 && height() > 0
                              ? insideColor(around)
                              : palette().color(group, QPalette::Base);
    const QColor toward = palette().color(group, QPalette::Text);
    // Measured against whichever of the two is nearer to the text colour,
    // so that it stands out from both; a little over 3:1, since a style's
    // shading varies across the box.
    const QColor harder = ContrastRatio(inside, toward) < ContrastRatio(around, toward) ? inside : around;
    return EdgeColorOn(harder, toward, 3.2);
}

void TZupFlatComboBox::paintEvent(QPaintEvent *event)
{
    QComboBox::paintEvent(event);
    QPainter painter(this);
    painter.setPen(edgeColor());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
