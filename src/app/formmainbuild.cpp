// Building the main window: its commands, settings panel, list area and menus.

#include "formmain.h"

#include "appicons.h"
#include "collapsiblepanel.h"
#include "commandtable.h"
#include "fixedpitchfont.h"
#include "flatcombobox.h"
#include "flowlayout.h"
#include "formatchooser.h"
#include "guidlistview.h"
#include "htmlcheckbox.h"
#include "installedfiles.h"
#include "separatorline.h"
#include "settings.h"
#include "statuslabel.h"
#include "textcatalogue.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QStringListModel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Returned as a plain QFrame so the layout code needs no separator type; the parent takes
// ownership, and the object name lets the line be found by name later.
QFrame *NewLine(const char *name, QWidget *parent)
{
    auto *line = new TZupSeparatorLine(parent);
    line->setObjectName(QLatin1String(name));
    return line;
}

// The built-in text of a component's catalogue row: "Caption", "Hint", ...
QString BuiltInText(const char *name, const char *property)
{
    // The catalogue key is the name and the property joined by a dot: "lblCount" with "Hint" looks
    // up "lblCount.Hint".
    return CatalogueText(QString::fromLatin1(name) + u'.' + QString::fromLatin1(property));
}

// One name serves as both the object name and the catalogue key, so the caption comes from
// "<name>.Caption" and the tooltip from "<name>.Hint".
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
    // Zero margins keep a group's controls level with the flow's single widgets; only the gap
    // between the group's own controls is set per call.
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
    // The fixed size must be set before the spacing below reads button->width(). The button is the
    // height of the box and at least 26 pixels wide, so a 26-pixel button reserves 6 + 26 = 32
    // pixels after the box.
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

} // namespace

// Command and Commands read through this table, so it must exist before any menu, toolbar or state
// update asks for an action.
void TFormMain::CreateActions()
{
    m_commands = std::make_unique<TCommandTable>(this);
}

QAction *TFormMain::Command(TCommandId id) const
{
    return m_commands->Action(id);
}

QList<QAction *> TFormMain::Commands(std::initializer_list<TCommandId> ids) const
{
    return m_commands->Actions(ids);
}

// The widgets are made first and arranged afterwards, because the arrangement places widgets made
// here. BindParameters is connected before the reactions that follow it, so cbFormatChange and
// InitControls already see the session holding the new value.
void TFormMain::CreateSettingsPanel()
{
    m_fpSettings = new TZupCollapsiblePanel(this);
    m_fpSettings->setObjectName(QStringLiteral("fpSettings"));
    m_fpSettings->setCaption(BuiltInText("fpSettings", "Caption"));
    // The collapsed caption is the expanded one with " (...)" appended. Both are set from the
    // built-in text; later captions come through the language texts.
    m_fpSettings->setCollapsedCaption(m_fpSettings->caption() + QStringLiteral(" (...)"));
    QWidget *body = m_fpSettings->content();
    body->setObjectName(QStringLiteral("fpSettingsBody"));

    auto *lblCount = new QLabel(BuiltInText("lblCount", "Caption"), body);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    lblCount->setToolTip(BuiltInText("lblCount", "Hint"));
    m_spinCount = new QSpinBox(body);
    m_spinCount->setObjectName(QStringLiteral("spinCount"));
    // The range and the starting value come from the parameter table's row for the GUID count, so
    // the box cannot offer a count that the settings would reject.
    const TGuidParam &count = GuidParamOf(&TSettings::GuidCount);
    m_spinCount->setRange(count.Min, count.Max);
    m_spinCount->setValue(count.Default);
    m_spinCount->setGroupSeparatorShown(false);
    m_spinCount->setMinimumWidth(90);
    // The label's mnemonic moves focus to the spin box.
    lblCount->setBuddy(m_spinCount);

    m_cbFormat = new TZupFlatComboBox(body);
    m_cbFormat->setObjectName(QStringLiteral("cbFormat"));
    m_cbFormat->setLabelPosition(TZupFlatComboBox::lpLeft);
    m_cbFormat->setLabelSpacing(6);
    m_cbFormat->setLabelCaption(BuiltInText("cbFormat", "LabelCaption"));
    m_cbFormat->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_cbFormat->setMinimumWidth(200);
    // The format box gets its model and its default row here, before BindParameters runs. Setting
    // that row therefore sends nothing to the session.
    FillFormatChooser();
    CreateOutputFormsCommand(body);

    m_chLowerCase = NewCheckBox("chLowerCase", body);
    m_chSwapBytes = NewCheckBox("chSwapBytes", body);
    // Made in screen order, which Tab follows: the kind box, then the
    // compatibility box on the row below it.
    CreateGuidKindBox(body);
    m_chWinCompat = new TZupHtmlCheckBox(body);
    m_chWinCompat->setObjectName(QStringLiteral("chWinCompat"));
    m_chWinCompat->setCaption(BuiltInText("chWinCompat", "Caption"));
    m_chWinCompat->setToolTip(BuiltInText("chWinCompat", "Hint"));

    // Typed text is never added as an item (NoInsert). The item list changes only through the list
    // editor, which replaces it as a whole with SetComboItems.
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
    // The button has no catalogue caption; "..." is fixed, and only its hint is translated.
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
    // The items must stay in the order First, Last, All, which RangeOfItem in the binding maps to
    // TCopyRange by item index.
    m_cbCopyRange->addItems(
        {CatalogueText(u"Copy_First"), CatalogueText(u"Copy_Last"), CatalogueText(u"Copy_All")});
    // Its items change with the language.
    m_cbCopyRange->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_chAutoGen = NewCheckBox("chAutoGen", body);

    ArrangeSettingsPanel(body);

    // The order of connections matters. Qt calls slots in the order they were connected, so the
    // session is updated before the panel's own slots run.
    BindParameters();
    connect(m_fpSettings, &TZupCollapsiblePanel::expandedChanged, this, &TFormMain::InitControls);
    connect(m_cbFormat, &QComboBox::currentIndexChanged, this, &TFormMain::cbFormatChange);
    connect(m_chSwapBytes, &QCheckBox::clicked, this, &TFormMain::chSwapBytesClick);
    // clicked fires only for user clicks, not for setChecked. When ShowParameters sets these
    // boxes, InitControls is not triggered a second time through them.
    for (QCheckBox *box : {m_chAutoCopy, m_chLowerCase, m_chPrefix, m_chSuffix})
        connect(box, &QCheckBox::clicked, this, &TFormMain::InitControls);
    connect(m_cbPrefix, &QComboBox::editTextChanged, this, &TFormMain::InitControls);
    connect(m_cbSuffix, &QComboBox::editTextChanged, this, &TFormMain::InitControls);
}

// Called when the format label's caption changes length, for example after a language switch.
void TFormMain::FitFormatLabel()
{
    // The label sits in the panel's layout; a caption of another length
    // must reach the layout's next pass.
    m_cbFormat->boundLabel()->updateGeometry();
}

// The flow has four lines: count and format; case, byte swap, kind and compatibility; prefix and
// suffix; then copying and auto-generate. Line breaks force those splits, and narrow windows add
// more.
void TFormMain::ArrangeSettingsPanel(QWidget *body)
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
    // The label is found by its object name. Renaming "lblCount" in CreateSettingsPanel would make
    // findChild return null here.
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
    // The nested flow wraps the range box onto a second line indented by the check box's indicator
    // plus its label gap. With a 13-pixel indicator and a 6-pixel gap, the box starts 19 pixels
    // in, under the caption text.
    auto *copyGroup = new TZupFlowLayout;
    copyGroup->setHorizontalSpacing(6);
    copyGroup->setVerticalSpacing(4);
    QStyleOptionButton option;
    option.initFrom(m_chAutoCopy);
    copyGroup->setWrapIndent(style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, m_chAutoCopy) +
                             style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, m_chAutoCopy));
    copyGroup->addWidget(m_chAutoCopy);
    copyGroup->addWidget(m_cbCopyRange);
    flow->addLayout(copyGroup);
    flow->addWidget(m_chAutoGen);
}

void TFormMain::FillFormatChooser()
{
    // There is one row per built-in format, and row i is format i. Rows below GuidFormatCount are
    // the built-in formats that IsGuidFormatIndex accepts; user forms follow them.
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
    // The closed box shows column 0, the bold format name; the sample column appears only in the
    // popup.
    m_cbFormat->setModelColumn(0);
    // The names column is 140 pixels wide, or as wide as the longest name
    // in this face.
    QFont bold = popup->font();
    bold.setBold(true);
    // Each name's bold advance plus 12 pixels of padding competes with 140. A name 150 pixels wide
    // makes the column 162 pixels.
    int nameWidth = 140;
    constexpr int SampleWidth = 480;
    for (int i = 0; i < GuidFormatCount; ++i)
        nameWidth = std::max(nameWidth, QFontMetrics(bold).horizontalAdvance(GuidFormatName(i)) + 12);
    popup->setColumnWidth(0, nameWidth);
    popup->setColumnWidth(1, SampleWidth);
    // Long samples wrap onto more lines; the rows grow to hold them.
    popup->setItemDelegateForColumn(1, new TFormatSampleDelegate(SampleWidth, popup));
    popup->setItemDelegateForColumn(0, new TFormatNameDelegate(popup));
    // The extra 24 pixels beyond both columns leave room for the frame and a scroll bar.
    popup->setMinimumWidth(nameWidth + SampleWidth + 24);
    // All formats fit without scrolling by count, while the drop-down height (FormatListHeight)
    // limits the popup's pixel height.
    m_cbFormat->setMaxVisibleItems(GuidFormatCount);
    m_cbFormat->setDropDownHeight(DefaultFormatListHeight);
    m_cbFormat->setCurrentIndex(DefaultGuidFormat);
}

// Returns the current drop-down height: the default set in FillFormatChooser unless it has been
// changed since.
int TFormMain::FormatListHeight() const
{
    return m_cbFormat->dropDownHeight();
}

// CreateSettingsPanel must run first, because m_fpSettings is placed here. m_model must already be
// set, because it receives the GUID font.
void TFormMain::CreateGridArea()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnMain"));
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_shTop = NewLine("shTop", central);
    layout->addWidget(m_shTop);
    layout->addWidget(m_fpSettings);
    m_shLine = NewLine("shLine", central);
    layout->addWidget(m_shLine);

    m_grid = new TGuidListView(central);
    m_grid->setObjectName(QStringLiteral("ng"));
    m_grid->setAccessibleName(CatalogueText(u"GuidList_Name"));
    // Rows are the list's unit and the arrows move between them; Tab leaves
    // the list instead of walking its cells.
    m_grid->setTabKeyNavigation(false);
    m_grid->setFrameShape(QFrame::NoFrame);
    // The design font of the GUID column: a fixed-pitch face, so GUIDs line
    // up even when no preferred monospace font is installed.
    m_model->SetGuidFont(FixedPitchFont());
    m_grid->SetListModel(m_model);
    // Stretch 1 gives the grid all spare height; the lines, panel and footer keep their natural
    // heights.
    layout->addWidget(m_grid, 1);

    m_footer = new TGridFooter(m_grid, central);
    m_footer->setObjectName(QStringLiteral("ngFooter"));
    // The footer's height is fixed at its size hint, so it never grows when the window gets
    // taller.
    m_footer->setFixedHeight(m_footer->sizeHint().height());
    layout->addWidget(m_footer);
    m_shBottom = NewLine("shBottom", central);
    layout->addWidget(m_shBottom);
    setCentralWidget(central);

    m_lblStatus = new TStatusLabel(this);
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->setSizeGripEnabled(true);
    // Stretch 1 lets the status label take the bar's whole width beside the size grip.
    statusBar()->addWidget(m_lblStatus, 1);

    connect(m_grid, &TGuidListView::userSelectionChanged, this, &TFormMain::InitControls);
    // A change of the current row refreshes only the footers. The change is ignored while
    // m_updating is set, because the code setting m_updating redraws once when it is done.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!m_updating)
            UpdateFooters(GetGridInfo());
    });
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFormMain::ngHeaderClick);
    connect(m_grid, &TGuidListView::moveRequested, this, &TFormMain::ngMoveRows);
}

// The same QAction objects go into the menu bar, the toolbar and the grid's popup. An enable,
// check or text change on one command shows in every place it appears.
void TFormMain::CreateMenus()
{
    using enum TCommandId;
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MenuBar"));
    QMenu *mnuFile = bar->addMenu(BuiltInText("mnuFile", "Caption"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFile->addAction(Command(Generate));
    mnuFile->addSeparator();
    mnuFile->addAction(Command(SaveListSelected));
    mnuFile->addAction(Command(SaveListAll));
    mnuFile->addSeparator();
    mnuFile->addAction(Command(StayOnTop));
    mnuFile->addSeparator();
    mnuFile->addAction(Command(Exit));

    QMenu *mnuEdit = bar->addMenu(BuiltInText("mnuEdit", "Caption"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    mnuEdit->addActions(Commands({CopySelected, CopyAll, PasteGuids}));
    mnuEdit->addSeparator();
    mnuEdit->addActions(Commands({SelectAll, UnselectAll, InvertSelection}));
    mnuEdit->addSeparator();
    mnuEdit->addActions(Commands({RemoveSelected, ClearList}));
    mnuEdit->addSeparator();
    mnuEdit->addAction(Command(EditOutputForms));
    mnuEdit->addAction(Command(Reset));

    QMenu *mnuView = bar->addMenu(BuiltInText("mnuView", "Caption"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    // The View menus of the bar and of the popup are kept in members for later code that reaches
    // them directly.
    m_mnuView = mnuView;
    mnuView->addActions(Commands({GridLines, GridRowIndicator, GridFooter}));
    mnuView->addSeparator();
    mnuView->addAction(Command(SwitchPanel));

    QMenu *mnuHelp = bar->addMenu(BuiltInText("mnuHelp", "Caption"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuHelp->addActions(Commands({Help, HelpHomePage}));
    mnuHelp->addSeparator();
    mnuHelp->addActions(Commands({HelpGuidWikipedia, HelpGuidMsdn, HelpGuidDelphi, HelpGuidFreePascal}));
    mnuHelp->addSeparator();
    mnuHelp->addAction(Command(HelpAbout));

    // Filled once the language files are known; disabled while none is listed.
    QMenu *mnuLanguage = bar->addMenu(BuiltInText("mnuLanguage", "Caption"));
    mnuLanguage->setObjectName(QStringLiteral("mnuLanguage"));
    mnuLanguage->setEnabled(false);
    // The language folder: beside the executable, or the installed one.
    m_language = std::make_unique<TLanguageMenu>(LangFolderPath(QCoreApplication::applicationDirPath()),
                                                 mnuLanguage, this);
    connect(m_language.get(), &TLanguageMenu::languageChanged, this, &TFormMain::SetLang);

    m_toolBar = addToolBar(CatalogueText(u"Toolbar_Name"));
    m_toolBar->setObjectName(QStringLiteral("tbMain"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolBar->addAction(Command(Generate));
    // Only Generate shows its text beside its icon; the other buttons stay icon-only. If the
    // toolbar's widget is not a QToolButton, the cast gives null and the style is left as it is.
    if (auto *button = qobject_cast<QToolButton *>(m_toolBar->widgetForAction(Command(Generate))))
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolBar->addSeparator();
    m_toolBar->addActions(Commands({SaveListSelected, SaveListAll}));
    m_toolBar->addSeparator();
    m_toolBar->addActions(Commands({SelectAll, CopySelected, RemoveSelected, ClearList}));
    // The expanding spacer pushes StayOnTop to the far end of the toolbar.
    auto *spacer = new QWidget(m_toolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolBar->addWidget(spacer);
    m_toolBar->addAction(Command(StayOnTop));

    m_gridMenu = new QMenu(this);
    m_gridMenu->setObjectName(QStringLiteral("pmGrid"));
    m_gridMenu->addAction(Command(Generate));
    m_gridMenu->addSeparator();
    m_gridMenu->addActions(Commands({CopySelected, CopyAll, PasteGuids}));
    m_gridMenu->addSeparator();
    m_gridMenu->addActions(Commands({SelectAll, UnselectAll, InvertSelection}));
    m_gridMenu->addSeparator();
    m_gridMenu->addActions(Commands({SaveListSelected, SaveListAll}));
    m_gridMenu->addSeparator();
    m_gridMenu->addActions(Commands({RemoveSelected, ClearList}));
    m_gridMenu->addSeparator();
    // The submenu copies the View menu's title only when it is created. Later title changes to
    // mnuView do not reach it by themselves.
    QMenu *viewSub = m_gridMenu->addMenu(mnuView->title());
    m_popView = viewSub;
    viewSub->setObjectName(QStringLiteral("pmGridView"));
    viewSub->addActions(Commands({GridLines, GridRowIndicator, GridFooter}));
    viewSub->addSeparator();
    viewSub->addAction(Command(SwitchPanel));
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area, pos is in viewport coordinates, so it is mapped from the viewport to
    // place the menu under the pointer.
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_gridMenu->popup(m_grid->viewport()->mapToGlobal(pos)); });
}

void TFormMain::ConnectCommands()
{
    for (QToolButton *button : {m_btnEditPrefixList, m_btnEditSuffixList})
        connect(button, &QToolButton::clicked, this, [this, button] { EditPrefixSuffixList(button); });
    // The grid's select-all request goes through the SelectAll command's enabled state. A
    // keystroke cannot select rows while the command is unavailable.
    connect(m_grid, &TGuidListView::selectAllRequested, this, [this] {
        if (Command(TCommandId::SelectAll)->isEnabled())
            actSelectAllExecute();
    });
}

void TFormMain::SetIcons()
{
    m_commands->SetIcons();
    // The window icon is looked up by the application icon's name, separately from the command
    // icons the table sets.
    setWindowIcon(QuorvaleIcon(AppIconName.toString()));
}
