// The settings panel: its widgets in screen order (which Tab follows), their
// arrangement in a flow that wraps as the window narrows, and their binding
// to the session's GUID parameters. Each widget's change goes to the
// parameters, each change of the parameters (start-up, Reset, a test
// driving the session) to the widgets. No other part of the window reads a
// parameter's widget.

#include "settingspanel.h"

#include "accesskeys.h"
#include "affixlists.h"
#include "collapsiblepanel.h"
#include "errorbox.h"
#include "fixedpitchfont.h"
#include "flatcombobox.h"
#include "flowlayout.h"
#include "formatchooser.h"
#include "formeditlist.h"
#include "guidsession.h"
#include "hintmarkup.h"
#include "htmlcheckbox.h"
#include "separatorline.h"
#include "settings.h"
#include "textcatalogue.h"
#include "texts.h"
#include "windowsystem.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <iterator>

namespace {

QFrame *NewLine(const char *name, QWidget *parent)
{
    auto *line = new TZupSeparatorLine(parent);
    line->setObjectName(QLatin1String(name));
    return line;
}

// The built-in text of a component's catalogue row: "Caption", "Hint", ...
QString BuiltInText(const char *name, const char *property)
{
    return CatalogueText(QString::fromLatin1(name) + u'.' + QString::fromLatin1(property));
}

QCheckBox *NewCheckBox(const char *name, QWidget *parent)
{
    auto *box = new QCheckBox(BuiltInText(name, "Caption"), parent);
    box->setObjectName(QLatin1String(name));
    box->setToolTip(BuiltInText(name, "Hint"));
    return box;
}

// A row of controls that stays together in the panel's flow.
QHBoxLayout *NewGroup(int spacing)
{
    auto *group = new QHBoxLayout;
    group->setContentsMargins(0, 0, 0, 0);
    group->setSpacing(spacing);
    return group;
}

// Check box, text box and its "..." button. The button is not in the layout:
// the box keeps it at its right through its anchors, and the group keeps the
// room for it.
QHBoxLayout *NewAffixGroup(QCheckBox *check, TZupFlatComboBox *box, QToolButton *button)
{
    constexpr int ButtonGap = 6;
    button->setFixedSize(std::max(26, button->sizeHint().width()), box->sizeHint().height());
    TZupRightAnchoredControl *right = box->anchoredControls()->right();
    right->setPosition(TZupRightAnchoredControl::rcpRightCenter);
    right->setSpacing(ButtonGap);
    right->setControl(button);
    QHBoxLayout *group = NewGroup(6);
    group->addWidget(check);
    group->addWidget(box);
    group->addSpacing(ButtonGap + button->width());
    return group;
}

// The values of the items of the kind and copy-range boxes, in item order:
// the one mapping both ways.
constexpr TGuidKind KindOfItem[] = {TGuidKind::Random, TGuidKind::TimeOrdered};
constexpr TCopyRange RangeOfItem[] = {TCopyRange::First, TCopyRange::Last, TCopyRange::All};

// The value of a box's item; no item (or an unknown one) is the first value.
template <typename T, std::size_t N> T ValueOfItem(const T (&values)[N], int item)
{
    return item >= 0 && item < int(N) ? values[item] : values[0];
}

template <typename T, std::size_t N> int ItemOfValue(const T (&values)[N], T value)
{
    const auto found = std::ranges::find(values, value);
    return found == std::end(values) ? 0 : int(found - std::begin(values));
}

void ShowChecked(QCheckBox *box, bool checked)
{
    if (box->isChecked() != checked)
        box->setChecked(checked);
}

void ShowItem(QComboBox *box, int item)
{
    if (box->currentIndex() != item)
        box->setCurrentIndex(item);
}

void ShowEditText(QComboBox *box, const QString &text)
{
    if (box->currentText() != text)
        box->setEditText(text);
}

// A command's name as a button's hint gives it: "Edit prefix list..." is
// read as "Edit prefix list".
QString CommandName(QString hint)
{
    hint = WithoutAccessKey(hint).trimmed();
    while (hint.endsWith(u'.') || hint.endsWith(u'\u2026'))
        hint.chop(1);
    return hint;
}

// A combo box is read by its value on Linux and named by the label bound to
// it; these boxes show no caption of their own, so their bound labels carry
// the name unseen. The text box of an editable one takes the focus and the
// name too.
void NameComboBox(TZupFlatComboBox *box, const QString &name)
{
    box->setAccessibleName(name);
    if (QLabel *label = box->boundLabel())
        label->setAccessibleName(name);
    if (QLineEdit *edit = box->lineEdit())
        edit->setAccessibleName(name);
}

} // namespace

TSettingsPanel::TSettingsPanel(TGuidSession *session, QWidget *window) : QObject(window), m_session(session)
{
    CreateWidgets(window);
}

void TSettingsPanel::CreateWidgets(QWidget *window)
{
    m_fpSettings = new TZupCollapsiblePanel(window);
    m_fpSettings->setObjectName(QStringLiteral("fpSettings"));
    m_fpSettings->setCaption(BuiltInText("fpSettings", "Caption"));
    m_fpSettings->setCollapsedCaption(m_fpSettings->caption() + QStringLiteral(" (...)"));
    QWidget *body = m_fpSettings->content();
    body->setObjectName(QStringLiteral("fpSettingsBody"));

    auto *lblCount = new QLabel(BuiltInText("lblCount", "Caption"), body);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    lblCount->setToolTip(BuiltInText("lblCount", "Hint"));
    m_spinCount = new QSpinBox(body);
    m_spinCount->setObjectName(QStringLiteral("spinCount"));
    const TGuidParam &count = GuidParamOf(&TSettings::GuidCount);
    m_spinCount->setRange(count.Min, count.Max);
    m_spinCount->setValue(count.Default);
    m_spinCount->setGroupSeparatorShown(false);
    m_spinCount->setMinimumWidth(90);
    lblCount->setBuddy(m_spinCount);

    m_cbFormat = new TZupFlatComboBox(body);
    m_cbFormat->setObjectName(QStringLiteral("cbFormat"));
    m_cbFormat->setLabelPosition(TZupFlatComboBox::lpLeft);
    m_cbFormat->setLabelSpacing(6);
    m_cbFormat->setLabelCaption(BuiltInText("cbFormat", "LabelCaption"));
    m_cbFormat->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_cbFormat->setMinimumWidth(200);
    FillFormatChooser();
    CreateOutputFormsButton(body);

    m_chLowerCase = NewCheckBox("chLowerCase", body);
    m_chSwapBytes = NewCheckBox("chSwapBytes", body);
    // Made in screen order, which Tab follows: the kind box, then the
    // compatibility box on the row below it.
    CreateGuidKindBox(body);
    m_chWinCompat = new TZupHtmlCheckBox(body);
    m_chWinCompat->setObjectName(QStringLiteral("chWinCompat"));
    m_chWinCompat->setCaption(BuiltInText("chWinCompat", "Caption"));
    m_chWinCompat->setToolTip(BuiltInText("chWinCompat", "Hint"));

    const auto newAffixBox = [body](const char *name) {
        auto *box = new TZupFlatComboBox(body);
        box->setObjectName(QLatin1String(name));
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        // A plain list shares the settings' list instead of an item object
        // for each of up to hundreds of thousands of texts (SetComboItems).
        box->setModel(new QStringListModel(box));
        box->setMaxVisibleItems(14);
        box->setMinimumWidth(130);
        return box;
    };
    const auto newListButton = [body](const char *name) {
        auto *button = new QToolButton(body);
        button->setObjectName(QLatin1String(name));
        button->setText(QStringLiteral("..."));
        button->setToolTip(BuiltInText(name, "Hint"));
        return button;
    };
    m_chPrefix = NewCheckBox("chPrefix", body);
    m_cbPrefix = newAffixBox("cbPrefix");
    m_btnEditPrefixList = newListButton("btnEditPrefixList");
    m_chSuffix = NewCheckBox("chSuffix", body);
    m_cbSuffix = newAffixBox("cbSuffix");
    m_btnEditSuffixList = newListButton("btnEditSuffixList");

    m_chAutoCopy = NewCheckBox("chAutoCopy", body);
    m_cbCopyRange = new TZupFlatComboBox(body);
    m_cbCopyRange->setObjectName(QStringLiteral("cbCopyRange"));
    m_cbCopyRange->addItems(
        {CatalogueText(u"Copy_First"), CatalogueText(u"Copy_Last"), CatalogueText(u"Copy_All")});
    // Its items change with the language.
    m_cbCopyRange->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_chAutoGen = NewCheckBox("chAutoGen", body);

    Arrange(body);
}

void TSettingsPanel::CreateOutputFormsButton(QWidget *body)
{
    m_btnEditOutputForms = new QToolButton(body);
    m_btnEditOutputForms->setObjectName(QStringLiteral("btnEditOutputForms"));
    m_btnEditOutputForms->setText(QStringLiteral("..."));
    m_btnEditOutputForms->setToolTip(CatalogueText(u"btnEditOutputForms.Hint"));
    // The button shares the format box's room, so that the narrowest window
    // the panel allows stays as narrow as before.
    const int buttonWidth = std::max(26, m_btnEditOutputForms->sizeHint().width());
    m_btnEditOutputForms->setFixedSize(buttonWidth, m_cbFormat->sizeHint().height());
    m_cbFormat->setMinimumWidth(m_cbFormat->minimumWidth() - buttonWidth - m_cbFormat->labelSpacing());
}

void TSettingsPanel::AddWithLines(QVBoxLayout *layout, QWidget *central)
{
    m_shTop = NewLine("shTop", central);
    layout->addWidget(m_shTop);
    layout->addWidget(m_fpSettings);
    m_shLine = NewLine("shLine", central);
    layout->addWidget(m_shLine);
}

void TSettingsPanel::AddBottomLine(QVBoxLayout *layout, QWidget *central)
{
    m_shBottom = NewLine("shBottom", central);
    layout->addWidget(m_shBottom);
}

void TSettingsPanel::PrepareControls(const QFont &font)
{
    m_btnEditPrefixList->setFont(font);
    m_btnEditSuffixList->setFont(font);
    for (QFrame *line : Lines())
        line->setFixedHeight(1);
    // Default prefix and suffix lists.
    m_cbPrefix->clear();
    m_cbPrefix->addItems(DefaultPrefixList());
    m_cbPrefix->setCurrentIndex(0);
    m_cbSuffix->clear();
    m_cbSuffix->addItems(DefaultSuffixList());
    m_cbSuffix->setCurrentIndex(0);
}

void TSettingsPanel::SetLang()
{
    m_fpSettings->setCollapsedCaption(m_fpSettings->caption() + QStringLiteral(" (...)"));
    SetCopyRangeTexts();
    SetGuidKindTexts();
    // The format box's label may have changed its length.
    FitFormatLabel();
}

void TSettingsPanel::SetCopyRangeTexts()
{
    // The position carries the meaning (first, last, all), not the text.
    const int range = m_cbCopyRange->currentIndex();
    const QSignalBlocker blocker(m_cbCopyRange);
    m_cbCopyRange->setUpdatesEnabled(false);
    m_cbCopyRange->clear();
    m_cbCopyRange->addItems({GetString(QStringLiteral("Copy_First")), GetString(QStringLiteral("Copy_Last")),
                             GetString(QStringLiteral("Copy_All"))});
    m_cbCopyRange->setCurrentIndex(range);
    m_cbCopyRange->setUpdatesEnabled(true);
}

void TSettingsPanel::NameControls()
{
    // A combo box takes the caption of its label, or, without one of its
    // own, of the check box that says what it holds.
    NameComboBox(m_cbFormat, ControlName(m_cbFormat->labelCaption()));
    NameComboBox(m_cbGuidKind, ControlName(m_cbGuidKind->labelCaption()));
    NameComboBox(m_cbPrefix, ControlName(m_chPrefix->text()));
    NameComboBox(m_cbSuffix, ControlName(m_chSuffix->text()));
    NameComboBox(m_cbCopyRange, ControlName(m_chAutoCopy->text()));
    // The count's name and hint belong to its label, which the focus passes by.
    if (const auto *lblCount = m_fpSettings->findChild<QLabel *>(QStringLiteral("lblCount"))) {
        m_spinCount->setAccessibleName(ControlName(lblCount->text()));
        m_spinCount->setAccessibleDescription(HintPlainText(lblCount->toolTip()));
    }
    m_btnEditPrefixList->setAccessibleName(CommandName(m_btnEditPrefixList->toolTip()));
    m_btnEditSuffixList->setAccessibleName(CommandName(m_btnEditSuffixList->toolTip()));
    m_btnEditOutputForms->setAccessibleName(CommandName(m_btnEditOutputForms->toolTip()));
}

void TSettingsPanel::Arrange(QWidget *body)
{
    // The groups wrap onto more lines as the window narrows, so that every
    // control stays whole and takes its own clicks at any width; the panel
    // keeps the height its lines need.
    auto *flow = new TZupFlowLayout(body);
    flow->setContentsMargins(10, 8, 10, 8);
    flow->setHorizontalSpacing(16);
    flow->setVerticalSpacing(6);
    flow->setKeepMinimumHeight(true);

    QHBoxLayout *countGroup = NewGroup(6);
    countGroup->addWidget(body->findChild<QLabel *>(QStringLiteral("lblCount")));
    countGroup->addWidget(m_spinCount);
    flow->addLayout(countGroup);
    // The format box places its label at its left itself; holding the label
    // in the group too keeps room for the caption in any language.
    QHBoxLayout *formatGroup = NewGroup(m_cbFormat->labelSpacing());
    formatGroup->addWidget(m_cbFormat->boundLabel());
    formatGroup->addWidget(m_cbFormat);
    formatGroup->addWidget(m_btnEditOutputForms);
    flow->addLayout(formatGroup);

    flow->addLineBreak();
    flow->addWidget(m_chLowerCase);
    flow->addWidget(m_chSwapBytes);
    QHBoxLayout *kindGroup = NewGroup(m_cbGuidKind->labelSpacing());
    kindGroup->addWidget(m_cbGuidKind->boundLabel());
    kindGroup->addWidget(m_cbGuidKind);
    flow->addLayout(kindGroup);
    flow->addWidget(m_chWinCompat);

    flow->addLineBreak();
    flow->addLayout(NewAffixGroup(m_chPrefix, m_cbPrefix, m_btnEditPrefixList));
    flow->addLayout(NewAffixGroup(m_chSuffix, m_cbSuffix, m_btnEditSuffixList));

    // A narrow window puts the range under the caption of its check box.
    flow->addLineBreak();
    auto *copyGroup = new TZupFlowLayout;
    copyGroup->setHorizontalSpacing(6);
    copyGroup->setVerticalSpacing(4);
    QStyleOptionButton option;
    option.initFrom(m_chAutoCopy);
    const QStyle *style = m_fpSettings->window()->style();
    copyGroup->setWrapIndent(style->pixelMetric(QStyle::PM_IndicatorWidth, &option, m_chAutoCopy) +
                             style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, m_chAutoCopy));
    copyGroup->addWidget(m_chAutoCopy);
    copyGroup->addWidget(m_cbCopyRange);
    flow->addLayout(copyGroup);
    flow->addWidget(m_chAutoGen);
}

void TSettingsPanel::FillFormatChooser()
{
    auto *formats = new QStandardItemModel(0, 2, m_cbFormat);
    for (int i = 0; i < GuidFormatCount; ++i) {
        auto *name = new QStandardItem(GuidFormatName(i));
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        auto *sample = new QStandardItem(GuidFormatSample(i));
        sample->setFont(FixedPitchFont());
        formats->appendRow({name, sample});
    }
    auto *popup = new QTreeView(m_cbFormat);
    popup->setObjectName(QStringLiteral("cbFormatPopup"));
    popup->setHeaderHidden(true);
    popup->setRootIsDecorated(false);
    popup->setItemsExpandable(false);
    popup->setUniformRowHeights(false);
    popup->setWordWrap(true);
    popup->setAllColumnsShowFocus(true);
    popup->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_cbFormat->setModel(formats);
    m_cbFormat->setView(popup);
    m_cbFormat->setModelColumn(0);
    // The names column is 140 pixels wide, or as wide as the longest name
    // in this face.
    QFont bold = popup->font();
    bold.setBold(true);
    int nameWidth = 140;
    constexpr int SampleWidth = 480;
    for (int i = 0; i < GuidFormatCount; ++i)
        nameWidth = std::max(nameWidth, QFontMetrics(bold).horizontalAdvance(GuidFormatName(i)) + 12);
    popup->setColumnWidth(0, nameWidth);
    popup->setColumnWidth(1, SampleWidth);
    // Long samples wrap onto more lines; the rows grow to hold them.
    popup->setItemDelegateForColumn(1, new TFormatSampleDelegate(SampleWidth, popup));
    popup->setItemDelegateForColumn(0, new TFormatNameDelegate(popup));
    popup->setMinimumWidth(nameWidth + SampleWidth + 24);
    m_cbFormat->setMaxVisibleItems(GuidFormatCount);
    m_cbFormat->setDropDownHeight(DefaultFormatListHeight);
    m_cbFormat->setCurrentIndex(DefaultGuidFormat);
}

void TSettingsPanel::FitFormatLabel()
{
    // The label sits in the panel's layout; a caption of another length
    // must reach the layout's next pass.
    m_cbFormat->boundLabel()->updateGeometry();
}

void TSettingsPanel::CreateGuidKindBox(QWidget *body)
{
    m_cbGuidKind = new TZupFlatComboBox(body);
    m_cbGuidKind->setObjectName(QStringLiteral("cbGuidKind"));
    m_cbGuidKind->setLabelPosition(TZupFlatComboBox::lpLeft);
    m_cbGuidKind->setLabelSpacing(6);
    m_cbGuidKind->setLabelCaption(CatalogueText(u"cbGuidKind.LabelCaption"));
    m_cbGuidKind->setToolTip(CatalogueText(u"cbGuidKind.Hint"));
    // Its items change with the language.
    m_cbGuidKind->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    SetGuidKindTexts();
    m_cbGuidKind->setCurrentIndex(0);
}

void TSettingsPanel::ShowGuidKindState()
{
    const bool timeOrdered = m_session->Parameters().GuidKind == TGuidKind::TimeOrdered;
    const QString reason = GetString(QStringLiteral("WinCompat_TimeOrdered"));
    // A language change has just given the box its own hint again.
    if (m_chWinCompat->toolTip() != reason)
        m_winCompatHint = m_chWinCompat->toolTip();
    m_chWinCompat->setEnabled(!timeOrdered);
    m_chWinCompat->setToolTip(timeOrdered ? reason : m_winCompatHint);
}

void TSettingsPanel::SetGuidKindTexts()
{
    // The position carries the meaning, not the text.
    const int item = m_cbGuidKind->currentIndex();
    {
        const QSignalBlocker blocker(m_cbGuidKind);
        m_cbGuidKind->clear();
        m_cbGuidKind->addItems({GetString(QStringLiteral("GuidKind_Random")),
                                GetString(QStringLiteral("GuidKind_TimeOrdered"))});
        m_cbGuidKind->setCurrentIndex(std::max(item, 0));
    }
    if (m_chWinCompat)
        ShowGuidKindState();
}

void TSettingsPanel::Bind(TTemplateSource chosenTemplate)
{
    m_chosenTemplate = std::move(chosenTemplate);
    // Connected before the panel's own reactions, which then see the new
    // parameters (a check box's toggled comes before its clicked anyway).
    const auto change = [this](auto apply) {
        return [this, apply](const auto &value) {
            TGuidParameters parameters = m_session->Parameters();
            apply(parameters, value);
            m_session->SetParameters(parameters);
        };
    };
    connect(m_spinCount, &QSpinBox::valueChanged, this,
            change([](TGuidParameters &p, int count) { p.GuidCount = count; }));
    // A user form's row renders with its template and keeps the last built-in
    // format, which the settings file records for older copies.
    connect(m_cbFormat, &QComboBox::currentIndexChanged, this,
            [this, setFormat = change([](TGuidParameters &p, int item) { p.GuidFormat = item; })](int row) {
                m_session->SetOutputTemplate(m_chosenTemplate());
                if (IsGuidFormatIndex(row))
                    setFormat(row);
            });
    connect(m_chLowerCase, &QCheckBox::toggled, this,
            change([](TGuidParameters &p, bool on) { p.LowerCase = on; }));
    connect(m_chSwapBytes, &QCheckBox::toggled, this,
            change([](TGuidParameters &p, bool on) { p.SwapBytes = on; }));
    connect(m_chWinCompat, &QCheckBox::toggled, this,
            change([](TGuidParameters &p, bool on) { p.WinCompat = on; }));
    connect(m_cbGuidKind, &QComboBox::currentIndexChanged, this,
            change([](TGuidParameters &p, int item) { p.GuidKind = ValueOfItem(KindOfItem, item); }));
    connect(m_chPrefix, &QCheckBox::toggled, this,
            change([](TGuidParameters &p, bool on) { p.Prefix = on; }));
    connect(m_cbPrefix, &QComboBox::editTextChanged, this,
            change([](TGuidParameters &p, const QString &text) { p.PrefixStr = text; }));
    connect(m_chSuffix, &QCheckBox::toggled, this,
            change([](TGuidParameters &p, bool on) { p.Suffix = on; }));
    connect(m_cbSuffix, &QComboBox::editTextChanged, this,
            change([](TGuidParameters &p, const QString &text) { p.SuffixStr = text; }));
    connect(m_chAutoCopy, &QCheckBox::toggled, this,
            change([](TGuidParameters &p, bool on) { p.AutoCopy = on; }));
    connect(m_cbCopyRange, &QComboBox::currentIndexChanged, this,
            change([](TGuidParameters &p, int item) { p.CopyRange = ValueOfItem(RangeOfItem, item); }));
    connect(m_chAutoGen, &QCheckBox::toggled, this,
            change([](TGuidParameters &p, bool on) { p.AutoGen = on; }));

    for (QCheckBox *box : {m_chAutoCopy, m_chLowerCase, m_chSwapBytes, m_chPrefix, m_chSuffix})
        connect(box, &QCheckBox::clicked, this, &TSettingsPanel::controlChanged);
    connect(m_cbPrefix, &QComboBox::editTextChanged, this, &TSettingsPanel::controlChanged);
    connect(m_cbSuffix, &QComboBox::editTextChanged, this, &TSettingsPanel::controlChanged);
}

void TSettingsPanel::ShowParameters()
{
    // Each widget that changes here tells the session a value it holds
    // already; the list is redrawn once, by the caller or the window's
    // InitControls.
    const TGuidParameters &p = m_session->Parameters();
    ShowChecked(m_chWinCompat, p.WinCompat);
    m_spinCount->setValue(p.GuidCount);
    ShowChecked(m_chLowerCase, p.LowerCase);
    ShowChecked(m_chAutoCopy, p.AutoCopy);
    ShowItem(m_cbCopyRange, ItemOfValue(RangeOfItem, p.CopyRange));
    ShowChecked(m_chAutoGen, p.AutoGen);
    ShowItem(m_cbGuidKind, ItemOfValue(KindOfItem, p.GuidKind));
    ShowGuidKindState();
    // A chosen user form stays chosen: it keeps the built-in format too.
    if (!m_chosenTemplate())
        ShowItem(m_cbFormat, p.GuidFormat);
    ShowChecked(m_chSwapBytes, p.SwapBytes);
    ShowChecked(m_chPrefix, p.Prefix);
    ShowEditText(m_cbPrefix, p.PrefixStr);
    ShowChecked(m_chSuffix, p.Suffix);
    ShowEditText(m_cbSuffix, p.SuffixStr);
    ShowParameterStates();
}

void TSettingsPanel::ShowParameterStates()
{
    const TGuidParameters &p = m_session->Parameters();
    m_cbPrefix->setEnabled(p.Prefix);
    m_btnEditPrefixList->setEnabled(p.Prefix);
    m_cbSuffix->setEnabled(p.Suffix);
    m_btnEditSuffixList->setEnabled(p.Suffix);
    m_cbCopyRange->setEnabled(p.AutoCopy);
}

void TSettingsPanel::BindListEditor(TFormEditList *editor, const QAction *stayOnTop)
{
    m_listEditor = editor;
    m_stayOnTop = stayOnTop;
    for (QToolButton *button : {m_btnEditPrefixList, m_btnEditSuffixList})
        connect(button, &QToolButton::clicked, this, [this, button] { EditAffixList(button); });
}

void TSettingsPanel::EditAffixList(QObject *sender)
{
    QComboBox *box = nullptr;
    QString caption;
    QString current;
    if (sender == m_btnEditPrefixList) {
        box = m_cbPrefix;
        caption = GetString(QStringLiteral("Prefixes"));
        current = m_session->Parameters().PrefixStr;
    } else if (sender == m_btnEditSuffixList) {
        box = m_cbSuffix;
        caption = GetString(QStringLiteral("Suffixes"));
        current = m_session->Parameters().SuffixStr;
    } else {
        return;
    }
    QWidget *window = m_fpSettings->window();
    std::exception_ptr error;
    {
        const TTopmostHandOver handOver(window, m_stayOnTop->isChecked());
        try {
            m_listEditor->Prepare(caption, ListForEditor(current, ComboItems(box)));
            if (m_listEditor->exec() == QDialog::Accepted)
                SetComboItems(box, ListFromEditor(m_listEditor->Lines()));
        } catch (...) {
            error = std::current_exception();
        }
    }
    if (error)
        ShowErrorBox(window, error);
}
