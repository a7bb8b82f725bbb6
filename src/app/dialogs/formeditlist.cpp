#include "formeditlist.h"

#include "fieldedge.h"
#include "fixedpitchfont.h"
#include "texts.h"
#include "windowplacement.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

TFormEditList::TFormEditList(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormEditList"));
    setModal(true);

    m_me = new QPlainTextEdit(this);
    m_me->setObjectName(QStringLiteral("me"));
    m_me->setFrameShape(QFrame::NoFrame);
    m_me->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_me->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_me->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Its colours are the theme's text colours (Base and Text), dark or light.
    SetMonospaceFont(QString());

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("pnBottom"));
    bar->setFixedHeight(kBarHeight);
    m_btnCancel = new QPushButton(QStringLiteral("&Cancel"), bar);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnOK = new QPushButton(QStringLiteral("&OK"), bar);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    for (QPushButton *button : {m_btnCancel, m_btnOK}) {
        button->setFixedSize(75, 25);
        // Enter in the text box starts a new line; it must not press OK.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    // Tab leaves the text box for the buttons: a list item holds no tabs.
    m_me->setTabChangesFocus(true);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_btnOK, &QPushButton::clicked, this, &QDialog::accept);

    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(8, 8, 8, 8);
    barLayout->setSpacing(8);
    barLayout->addStretch(1);
    barLayout->addWidget(m_btnCancel);
    barLayout->addWidget(m_btnOK);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_me, 1);
    layout->addWidget(bar);

    setMinimumSize(kMinWidth, kMinHeight);
    resize(kClientWidth, kClientHeight);
    KeepFieldEdgesVisible(this);
}

void TFormEditList::SetMonospaceFont(const QString &family)
{
    QFont font = FixedPitchFont();
    if (!family.isEmpty())
        font.setFamily(family);
    m_me->setFont(font);
}

void TFormEditList::CopyButtonLook(const QWidget *templateButton)
{
    if (!templateButton)
        return;
    m_btnCancel->setFont(templateButton->font());
    m_btnOK->setFont(templateButton->font());
}

void TFormEditList::Prepare(const QString &caption, const QStringList &items)
{
    setWindowTitle(caption);
    // The list's name ("Prefixes") names the box that holds it.
    m_me->setAccessibleName(caption);
    m_btnOK->setText(GetString(QStringLiteral("OK")));
    m_btnCancel->setText(GetString(QStringLiteral("Cancel")));
    m_me->clear();
    QString text;
    for (const QString &item : items)
        text += item + u'\n';
    m_me->setPlainText(text);
    m_me->setFocus();
    m_me->moveCursor(QTextCursor::End);
}

QStringList TFormEditList::Lines() const
{
    return m_me->toPlainText().split(u'\n');
}

void TFormEditList::showEvent(QShowEvent *event)
{
    CentreOnOwner(this);
    QDialog::showEvent(event);
    m_me->setFocus();
}

QStringList ComboItems(const QComboBox *box)
{
    // The box's own list is shared rather than copied: it may be long.
    if (const auto *list = qobject_cast<const QStringListModel *>(box->model()))
        return list->stringList();
    QStringList items;
    items.reserve(box->count());
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    return items;
}

namespace {

// Qt measures the text of every item for a box that adjusts to its contents;
// a long list is measured by characters instead (capped, so that one very
// long text cannot push the rest of the panel away).
void FitComboToItems(QComboBox *box, const QStringList &items)
{
    if (items.size() <= LongComboList) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
        return;
    }
    constexpr qsizetype MaxCharacters = 40;
    qsizetype longest = 0;
    for (const QString &item : items)
        longest = std::max(longest, item.size());
    box->setMinimumContentsLength(int(std::min(longest, MaxCharacters)));
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

} // namespace

void SetComboItems(QComboBox *box, const QStringList &items)
{
    FitComboToItems(box, items);
    const QString text = box->currentText();
    {
        // The text goes back at once; nobody needs to hear it pass by.
        const QSignalBlocker quiet(box);
        if (auto *list = qobject_cast<QStringListModel *>(box->model())) {
            list->setStringList(items);
        } else {
            box->clear();
            box->addItems(items);
        }
        box->setCurrentIndex(items.indexOf(text));
    }
    if (box->currentText() != text)
        box->setEditText(text);
}
