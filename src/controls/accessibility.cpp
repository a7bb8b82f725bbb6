#include "accessibility.h"

#include "collapsiblepanel.h"
#include "collapsiblepanelheader.h"
#include "flatcombobox.h"
#include "htmlcheckbox.h"
#include "linklabel.h"
#include "separatorline.h"
#include "shadowlabel.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace {

// A control the pack paints itself, read by the caption it shows unless the
// program gave it a name of its own.
class TCaptionAccessible : public QAccessibleWidget
{
public:
    TCaptionAccessible(QWidget *widget, QAccessible::Role role, QString (*caption)(const QWidget *))
        : QAccessibleWidget(widget, role), m_caption(caption)
    {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return m_caption(widget());
        return QAccessibleWidget::text(t);
    }

private:
    QString (*m_caption)(const QWidget *);
};

QString ShadowCaption(const QWidget *w)
{
    return static_cast<const TZupShadowLabel *>(w)->caption();
}

QString LinkCaption(const QWidget *w)
{
    return static_cast<const TZupLinkLabel *>(w)->caption();
}

class TLinkAccessible : public TCaptionAccessible
{
public:
    explicit TLinkAccessible(QWidget *widget) : TCaptionAccessible(widget, QAccessible::Link, LinkCaption) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return link()->target();
        return TCaptionAccessible::text(t);
    }
    QStringList actionNames() const override
    {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &name) override
    {
        if (name == pressAction())
            link()->activate();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    TZupLinkLabel *link() const { return static_cast<TZupLinkLabel *>(widget()); }
};

// The whole widget is the check box: caption and indicator alike take its
// clicks, so a reader's pointer or magnifier finds all of it.
class THtmlCheckBoxAccessible : public QAccessibleWidget
{
public:
    explicit THtmlCheckBoxAccessible(QWidget *widget) : QAccessibleWidget(widget, QAccessible::CheckBox) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = box()->isChecked();
        return s;
    }
    QStringList actionNames() const override
    {
        return QStringList(toggleAction()) + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &name) override
    {
        if ((name == toggleAction() || name == pressAction()) && box()->isEnabled())
            box()->click();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    TZupHtmlCheckBox *box() const { return static_cast<TZupHtmlCheckBox *>(widget()); }
};

// Qt reads a combo box by its value on Linux and ignores the name the
// program gives it, so Orca announces "Random" where it should say "GUID
// kind". The pack's box is read by its name when it has one, by its value
// otherwise; its list and its text box are its children, as Qt has them.
// The value still reaches a reader three ways, as Qt's own box gives it:
// as the box's text, as the selected item of its list (the box keeps its
// list's selection on the chosen item) and as the Value text; the box
// says that it opens, whether it is open and whether one may type in it.
class TFlatComboBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit TFlatComboBoxAccessible(QWidget *widget) : QAccessibleWidget(widget, QAccessible::ComboBox) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = box()->view() && box()->view()->isVisible();
        s.collapsed = !s.expanded;
        s.editable = box()->isEditable();
        s.readOnly = !box()->isEditable();
        s.hasPopup = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            if (!widget()->accessibleName().isEmpty())
                return widget()->accessibleName();
            return value();
        case QAccessible::Value:
            return value();
        case QAccessible::Accelerator:
            return QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
        default:
            return QAccessibleWidget::text(t);
        }
    }
    int childCount() const override { return box()->isEditable() ? 2 : 1; }
    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->isEditable())
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        if (child->object() == box()->view())
            return 0;
        if (box()->isEditable() && child->object() == box()->lineEdit())
            return 1;
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QLineEdit *edit = box()->isEditable() ? box()->lineEdit() : nullptr;
        if (edit && QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size()).contains(x, y))
            return child(1);
        return nullptr;
    }
    // An editable box hands its focus to its text box.
    QAccessibleInterface *focusChild() const override { return box()->isEditable() ? child(1) : nullptr; }
    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &name) override
    {
        if (name == showMenuAction() || name == pressAction()) {
            if (box()->isEnabled())
                box()->showPopup();
        } else {
            QAccessibleWidget::doAction(name);
        }
    }
    QStringList keyBindingsForAction(const QString &name) const override
    {
        if (name == showMenuAction() || name == pressAction())
            return {QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText)};
        return QAccessibleWidget::keyBindingsForAction(name);
    }

    // The value as read-only text; typing goes to the text box child.
    QString text(int startOffset, int endOffset) const override
    {
        const QString shown = value();
        const int start = std::clamp(startOffset, 0, int(shown.size()));
        const int end = endOffset < 0 ? int(shown.size()) : std::clamp(endOffset, start, int(shown.size()));
        return shown.mid(start, end - start);
    }
    int characterCount() const override { return int(value().size()); }
    void selection(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = offset;
        *endOffset = offset;
        return QString();
    }

private:
    QComboBox *box() const { return static_cast<QComboBox *>(widget()); }
    QString value() const { return box()->isEditable() ? box()->lineEdit()->text() : box()->currentText(); }
};

// Qt names a tool bar by the title it had when a reader first asked, so a
// change of language would not reach it; this one reads the title in force.
class TToolBarAccessible : public QAccessibleWidget
{
public:
    explicit TToolBarAccessible(QWidget *widget) : QAccessibleWidget(widget, QAccessible::ToolBar) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->windowTitle();
        return QAccessibleWidget::text(t);
    }
};

class TPanelHeaderAccessible : public QAccessibleWidget
{
public:
    explicit TPanelHeaderAccessible(QWidget *widget) : QAccessibleWidget(widget, QAccessible::Button) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const bool expanded = panel()->isExpanded();
        s.expandable = true;
        s.expanded = expanded;
        s.collapsed = !expanded;
        return s;
    }
    QStringList actionNames() const override
    {
        return QStringList{pressAction(), toggleAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &name) override
    {
        if (name == pressAction() || name == toggleAction())
            panel()->toggle();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    TZupCollapsiblePanel *panel() const
    {
        return static_cast<TZupCollapsiblePanelHeader *>(widget())->panel();
    }
};

QAccessibleInterface *ZupAccessibleFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String("TZupCollapsiblePanelHeader"))
        return new TPanelHeaderAccessible(widget);
    if (className == QLatin1String("TZupHtmlCheckBox"))
        return new THtmlCheckBoxAccessible(widget);
    if (className == QLatin1String("TZupFlatComboBox"))
        return new TFlatComboBoxAccessible(widget);
    if (className == QLatin1String("TZupLinkLabel"))
        return new TLinkAccessible(widget);
    if (className == QLatin1String("TZupShadowLabel"))
        return new TCaptionAccessible(widget, QAccessible::StaticText, ShadowCaption);
    if (className == QLatin1String("QToolBar"))
        return new TToolBarAccessible(widget);
    if (className == QLatin1String("TZupSeparatorLine"))
        return new QAccessibleWidget(widget, QAccessible::Separator);
    return nullptr;
}

} // namespace

void EnsureZupAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(ZupAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

bool IsActivationKey(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    default:
        return false;
    }
}
