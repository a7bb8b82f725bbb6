// Building the main window: its commands, settings panel, list area and menus.

#include "formmain.h"

#include "appicons.h"
#include "apputils.h"
#include "asciitext.h"
#include "collapsiblepanel.h"
#include "errorbox.h"
#include "fixedpitchfont.h"
#include "flatcombobox.h"
#include "flowlayout.h"
#include "formabout.h"
#include "formatchooser.h"
#include "formeditlist.h"
#include "guidlistview.h"
#include "helpcommands.h"
#include "htmlcheckbox.h"
#include "htmlhint.h"
#include "installedfiles.h"
#include "langchoice.h"
#include "langmgr.h"
#include "listoutput.h"
#include "minimumsize.h"
#include "separatorline.h"
#include "settingsfile.h"
#include "statuslabel.h"
#include "textcatalogue.h"
#include "texts.h"
#include "windowsystem.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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
#include <QTranslator>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWindow>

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

} // namespace

QAction *TFormMain::NewAction(const char *name, const QKeySequence &shortcut)
{
    auto *action = new QAction(BuiltInText(name, "Caption"), this);
    action->setObjectName(QLatin1String(name));
    // Without a hint of its own an action shows its caption as the tool tip.
    if (const QString hint = BuiltInText(name, "Hint"); !hint.isEmpty())
        action->setToolTip(hint);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    // Shortcuts stay live while the grid's context menu or another child has focus.
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    return action;
}

void TFormMain::CreateActions()
{
    m_actGenerate = NewAction("actGenerate", QKeySequence(Qt::Key_F9));
    connect(m_actGenerate, &QAction::triggered, this, &TFormMain::actGenerateExecute);

    m_actExit = NewAction("actExit", QKeySequence(Qt::ALT | Qt::Key_F4));
    connect(m_actExit, &QAction::triggered, this, &TFormMain::actExitExecute);
    // Esc and the language reload are in no menu, so they have no row in the
    // catalogue and no text to translate.
    m_actEsc = NewAction("actEsc", QKeySequence(Qt::Key_Escape));
    m_actEsc->setText(QStringLiteral("Esc"));
    m_actEsc->setEnabled(false);
    connect(m_actEsc, &QAction::triggered, this, &TFormMain::actEscExecute);

    m_actCopySelected = NewAction("actCopySelected", QKeySequence(Qt::CTRL | Qt::Key_C));
    m_actCopyAll = NewAction("actCopyAll", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    CreatePasteCommand();
    m_actSelectAll = NewAction("actSelectAll");
    m_actUnselectAll = NewAction("actUnselectAll");
    m_actInvertSelection = NewAction("actInvertSelection", QKeySequence(Qt::CTRL | Qt::Key_I));
    m_actRemoveSelected = NewAction("actRemoveSelected", QKeySequence(Qt::Key_Delete));
    m_actClearList = NewAction("actClearList", QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    m_actSaveList_Selected =
        NewAction("actSaveList_Selected", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    m_actSaveList_All = NewAction("actSaveList_All", QKeySequence(Qt::CTRL | Qt::Key_S));

    m_actGridLines = NewAction("actGridLines", QKeySequence(Qt::CTRL | Qt::Key_1));
    m_actGridRowIndicator = NewAction("actGridRowIndicator", QKeySequence(Qt::CTRL | Qt::Key_2));
    m_actGridFooter = NewAction("actGridFooter", QKeySequence(Qt::CTRL | Qt::Key_3));
    for (QAction *toggle : {m_actGridLines, m_actGridRowIndicator, m_actGridFooter}) {
        toggle->setCheckable(true);
        toggle->setChecked(true);
    }
    m_actSwitchPanel = NewAction("actSwitchPanel", QKeySequence(Qt::CTRL | Qt::Key_4));
    m_actSwitchPanel->setText(CatalogueText(u"SettingsPanel_Collapse"));
    m_actStayOnTop = NewAction("actStayOnTop", QKeySequence(Qt::CTRL | Qt::Key_T));
    m_actStayOnTop->setCheckable(true);

    m_actHelp = NewAction("actHelp", QKeySequence(Qt::Key_F1));
    m_actHelpHomePage = NewAction("actHelpHomePage");
    m_actHelpGuidWikipedia = NewAction("actHelpGuidWikipedia");
    m_actHelpGuidMsdn = NewAction("actHelpGuidMsdn");
    m_actHelpGuidDelphi = NewAction("actHelpGuidDelphi");
    m_actHelpGuidFreePascal = NewAction("actHelpGuidFreePascal");
    m_actHelpAbout = NewAction("actHelpAbout", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1));
    m_actReset = NewAction("actReset");
    // Reloads the current language file after a translator's edit.
    m_actUpdateMenuLang = NewAction("actUpdateMenuLang", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12));
    m_actUpdateMenuLang->setText(QStringLiteral("Update language"));
}

void TFormMain::CreateSettingsPanel()
{
    m_fpSettings = new TZupCollapsiblePanel(this);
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
    CreateOutputFormsCommand(body);

    m_chLowerCase = NewCheckBox("chLowerCase", body);
    m_chSwapBytes = NewCheckBox("chSwapBytes", body);
    m_chWinCompat = new TZupHtmlCheckBox(body);
    m_chWinCompat->setObjectName(QStringLiteral("chWinCompat"));
    m_chWinCompat->setCaption(BuiltInText("chWinCompat", "Caption"));
    m_chWinCompat->setToolTip(BuiltInText("chWinCompat", "Hint"));
    CreateGuidKindBox(body);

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

    ArrangeSettingsPanel(body);

    connect(m_fpSettings, &TZupCollapsiblePanel::expandedChanged, this, &TFormMain::InitCtrls);
    connect(m_cbFormat, &QComboBox::currentIndexChanged, this, &TFormMain::cbFormatChange);
    connect(m_chSwapBytes, &QCheckBox::clicked, this, &TFormMain::chSwapBytesClick);
    for (QCheckBox *box : {m_chAutoCopy, m_chLowerCase, m_chPrefix, m_chSuffix})
        connect(box, &QCheckBox::clicked, this, &TFormMain::InitCtrls);
    connect(m_cbPrefix, &QComboBox::editTextChanged, this, &TFormMain::InitCtrls);
    connect(m_cbSuffix, &QComboBox::editTextChanged, this, &TFormMain::InitCtrls);
    // The copy range and the compatibility box are read when a run needs them.
}

void TFormMain::FitFormatLabel()
{
    // The label sits in the panel's layout; a caption of another length
    // must reach the layout's next pass.
    m_cbFormat->boundLabel()->updateGeometry();
}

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
    copyGroup->setWrapIndent(style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, m_chAutoCopy) +
                             style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, m_chAutoCopy));
    copyGroup->addWidget(m_chAutoCopy);
    copyGroup->addWidget(m_cbCopyRange);
    flow->addLayout(copyGroup);
    flow->addWidget(m_chAutoGen);
}

void TFormMain::FillFormatChooser()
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

int TFormMain::FormatListHeight() const
{
    return m_cbFormat->dropDownHeight();
}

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
    layout->addWidget(m_grid, 1);

    m_footer = new TGridFooter(m_grid, central);
    m_footer->setObjectName(QStringLiteral("ngFooter"));
    m_footer->setFixedHeight(m_footer->sizeHint().height());
    layout->addWidget(m_footer);
    m_shBottom = NewLine("shBottom", central);
    layout->addWidget(m_shBottom);
    setCentralWidget(central);

    m_lblStatus = new TStatusLabel(this);
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->setSizeGripEnabled(true);
    statusBar()->addWidget(m_lblStatus, 1);

    connect(m_grid, &TGuidListView::userSelectionChanged, this, &TFormMain::InitControls);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!m_updating)
            UpdateFooters(GetGridInfo());
    });
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFormMain::ngHeaderClick);
    connect(m_grid, &TGuidListView::moveRequested, this, &TFormMain::ngMoveRows);
}

void TFormMain::CreateMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MenuBar"));
    QMenu *mnuFile = bar->addMenu(BuiltInText("mnuFile", "Caption"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFile->addAction(m_actGenerate);
    mnuFile->addSeparator();
    mnuFile->addAction(m_actSaveList_Selected);
    mnuFile->addAction(m_actSaveList_All);
    mnuFile->addSeparator();
    mnuFile->addAction(m_actStayOnTop);
    mnuFile->addSeparator();
    mnuFile->addAction(m_actExit);

    QMenu *mnuEdit = bar->addMenu(BuiltInText("mnuEdit", "Caption"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    mnuEdit->addActions({m_actCopySelected, m_actCopyAll, m_actPasteGuids});
    mnuEdit->addSeparator();
    mnuEdit->addActions({m_actSelectAll, m_actUnselectAll, m_actInvertSelection});
    mnuEdit->addSeparator();
    mnuEdit->addActions({m_actRemoveSelected, m_actClearList});
    mnuEdit->addSeparator();
    mnuEdit->addAction(m_actEditOutputForms);
    mnuEdit->addAction(m_actReset);

    QMenu *mnuView = bar->addMenu(BuiltInText("mnuView", "Caption"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    m_mnuView = mnuView;
    mnuView->addActions({m_actGridLines, m_actGridRowIndicator, m_actGridFooter});
    mnuView->addSeparator();
    mnuView->addAction(m_actSwitchPanel);

    QMenu *mnuHelp = bar->addMenu(BuiltInText("mnuHelp", "Caption"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuHelp->addActions({m_actHelp, m_actHelpHomePage});
    mnuHelp->addSeparator();
    mnuHelp->addActions(
        {m_actHelpGuidWikipedia, m_actHelpGuidMsdn, m_actHelpGuidDelphi, m_actHelpGuidFreePascal});
    mnuHelp->addSeparator();
    mnuHelp->addAction(m_actHelpAbout);

    // Filled by UpdateMenuLang; disabled while no language file is listed.
    m_mnuLanguage = bar->addMenu(BuiltInText("mnuLanguage", "Caption"));
    m_mnuLanguage->setObjectName(QStringLiteral("mnuLanguage"));
    m_mnuLanguage->setEnabled(false);

    m_toolBar = addToolBar(CatalogueText(u"Toolbar_Name"));
    m_toolBar->setObjectName(QStringLiteral("tbMain"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolBar->addAction(m_actGenerate);
    if (auto *button = qobject_cast<QToolButton *>(m_toolBar->widgetForAction(m_actGenerate)))
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolBar->addSeparator();
    m_toolBar->addActions({m_actSaveList_Selected, m_actSaveList_All});
    m_toolBar->addSeparator();
    m_toolBar->addActions({m_actSelectAll, m_actCopySelected, m_actRemoveSelected, m_actClearList});
    auto *spacer = new QWidget(m_toolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolBar->addWidget(spacer);
    m_toolBar->addAction(m_actStayOnTop);

    m_gridMenu = new QMenu(this);
    m_gridMenu->setObjectName(QStringLiteral("pmGrid"));
    m_gridMenu->addAction(m_actGenerate);
    m_gridMenu->addSeparator();
    m_gridMenu->addActions({m_actCopySelected, m_actCopyAll, m_actPasteGuids});
    m_gridMenu->addSeparator();
    m_gridMenu->addActions({m_actSelectAll, m_actUnselectAll, m_actInvertSelection});
    m_gridMenu->addSeparator();
    m_gridMenu->addActions({m_actSaveList_Selected, m_actSaveList_All});
    m_gridMenu->addSeparator();
    m_gridMenu->addActions({m_actRemoveSelected, m_actClearList});
    m_gridMenu->addSeparator();
    QMenu *viewSub = m_gridMenu->addMenu(mnuView->title());
    m_popView = viewSub;
    viewSub->setObjectName(QStringLiteral("pmGridView"));
    viewSub->addActions({m_actGridLines, m_actGridRowIndicator, m_actGridFooter});
    viewSub->addSeparator();
    viewSub->addAction(m_actSwitchPanel);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_gridMenu->popup(m_grid->viewport()->mapToGlobal(pos)); });
}

void TFormMain::ConnectCommands()
{
    connect(m_actCopySelected, &QAction::triggered, this, &TFormMain::actCopySelectedExecute);
    connect(m_actCopyAll, &QAction::triggered, this, &TFormMain::actCopyAllExecute);
    connect(m_actSelectAll, &QAction::triggered, this, &TFormMain::actSelectAllExecute);
    connect(m_actUnselectAll, &QAction::triggered, this, &TFormMain::actUnselectAllExecute);
    connect(m_actInvertSelection, &QAction::triggered, this, &TFormMain::actInvertSelectionExecute);
    connect(m_actRemoveSelected, &QAction::triggered, this, &TFormMain::actRemoveSelectedExecute);
    connect(m_actClearList, &QAction::triggered, this, &TFormMain::actClearListExecute);
    connect(m_actSaveList_Selected, &QAction::triggered, this, &TFormMain::actSaveList_SelectedExecute);
    connect(m_actSaveList_All, &QAction::triggered, this, &TFormMain::actSaveList_AllExecute);
    connect(m_actGridLines, &QAction::triggered, this, &TFormMain::actGridLinesExecute);
    connect(m_actGridRowIndicator, &QAction::triggered, this, &TFormMain::actGridRowIndicatorExecute);
    connect(m_actGridFooter, &QAction::triggered, this, &TFormMain::actGridFooterExecute);
    connect(m_actSwitchPanel, &QAction::triggered, this, &TFormMain::actSwitchPanelExecute);
    connect(m_actStayOnTop, &QAction::triggered, this, &TFormMain::actStayOnTopExecute);
    connect(m_actHelp, &QAction::triggered, this, &TFormMain::actHelpExecute);
    connect(m_actHelpHomePage, &QAction::triggered, this, &TFormMain::actHelpHomePageExecute);
    connect(m_actHelpGuidWikipedia, &QAction::triggered, this, &TFormMain::actHelpGuidWikipediaExecute);
    connect(m_actHelpGuidMsdn, &QAction::triggered, this, &TFormMain::actHelpGuidMsdnExecute);
    connect(m_actHelpGuidDelphi, &QAction::triggered, this, &TFormMain::actHelpGuidDelphiExecute);
    connect(m_actHelpGuidFreePascal, &QAction::triggered, this, &TFormMain::actHelpGuidFreePascalExecute);
    connect(m_actHelpAbout, &QAction::triggered, this, &TFormMain::actHelpAboutExecute);
    connect(m_actUpdateMenuLang, &QAction::triggered, this, &TFormMain::actUpdateMenuLangExecute);
    connect(m_actReset, &QAction::triggered, this, &TFormMain::actResetExecute);
    for (QToolButton *button : {m_btnEditPrefixList, m_btnEditSuffixList})
        connect(button, &QToolButton::clicked, this, [this, button] { EditPrefixSuffixList(button); });
    connect(m_grid, &TGuidListView::selectAllRequested, this, [this] {
        if (m_actSelectAll->isEnabled())
            actSelectAllExecute();
    });
}

void TFormMain::SetIcons()
{
    const std::pair<QAction *, const char *> icons[] = {
        {m_actGenerate, "generate"},
        {m_actExit, "exit"},
        {m_actCopySelected, "clipboard_copy"},
        {m_actCopyAll, "clipboard_copy-all"},
        {m_actSelectAll, "select_all"},
        {m_actUnselectAll, "select_none"},
        {m_actInvertSelection, "select_invert"},
        {m_actRemoveSelected, "document_text-remove"},
        {m_actClearList, "delete"},
        {m_actSaveList_Selected, "save"},
        {m_actSaveList_All, "save_all"},
        {m_actStayOnTop, "On top"},
        {m_actHelp, "Help"},
        {m_actHelpHomePage, "home"},
        {m_actHelpAbout, "info"},
    };
    for (const auto &[action, name] : icons)
        action->setIcon(QuorvaleIcon(QLatin1String(name)));
    // Its menu entry has an image, so the image carries the check mark.
    m_actStayOnTop->setIcon(WithCheckMarkWhenOn(m_actStayOnTop->icon()));
    setWindowIcon(QuorvaleIcon(AppIconName.toString()));
}
