#include "formmain.h"

#include "appicons.h"
#include "apputils.h"
#include "asciitext.h"
#include "checkboxedge.h"
#include "collapsiblepanel.h"
#include "errorbox.h"
#include "fixedpitchfont.h"
#include "flatcombobox.h"
#include "flowlayout.h"
#include "formabout.h"
#include "formatchooser.h"
#include "formeditlist.h"
#include "guidlistfile.h"
#include "guidlistview.h"
#include "helpcommands.h"
#include "htmlcheckbox.h"
#include "htmlhint.h"
#include "installedfiles.h"
#include "langchoice.h"
#include "langmgr.h"
#include "listoutput.h"
#include "minimumsize.h"
#include "settingsfile.h"
#include "statuslabel.h"
#include "textcatalogue.h"
#include "texts.h"
#include "windowsystem.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWindow>

#include <exception>

namespace {

constexpr int YieldEveryGuids = 500;
const QString CrLf = QStringLiteral("\r\n");
// Every number in it has the most digits its field can have, so no GUID
// renders longer in any format; rows differ in width only by this much.
// Every member at its largest: the most digits in every format.
constexpr TGuid WidestGuid = {0xFFFFFFFF, 0xFFFF, 0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};

// Sets a flag for the lifetime of the guard and gives it back its earlier
// value on every way out, so that a refresh inside a longer update (Reset)
// does not end that update early.
class TFlagGuard
{
public:
    explicit TFlagGuard(bool &flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~TFlagGuard() { m_flag = m_old; }
    TFlagGuard(const TFlagGuard &) = delete;
    TFlagGuard &operator=(const TFlagGuard &) = delete;

private:
    bool &m_flag;
    bool m_old;
};

} // namespace

// Resources of a static library are registered by hand.
static void InitAppResources()
{
    Q_INIT_RESOURCE(app);
}

TFormMain::TFormMain(QWidget *parent) : QMainWindow(parent)
{
    CreateForm();
}

TFormMain::TFormMain(const QStringList &runTimeParams, QWidget *parent)
    : QMainWindow(parent), m_givenRunTimeParams(runTimeParams)
{
    CreateForm();
}

void TFormMain::CreateForm()
{
    InitAppResources();
    setObjectName(QStringLiteral("FormMain"));
    m_model = new TGuidListModel(this);
    m_model->setObjectName(QStringLiteral("ngModel"));
    m_model->SetParamsProvider([this] { return CurrentRenderOptions(); });
    CreateActions();
    CreateSettingsPanel();
    CreateGridArea();
    CreateMenus();
    ConnectCommands();
    SetIcons();
    m_formAbout = new TFormAbout(this);
    m_formAbout->setObjectName(QStringLiteral("FormAbout"));
    m_formEditList = new TFormEditList(this);
    CreateRunTimeTimers();
    ShowWindowSystemLimits();
    resize(760, 560);
    FormCreate();
}

TFormMain::~TFormMain()
{
    ClearStringLookup(this);
}

// --- Startup ----------------------------------------------------------------

QStringList TFormMain::MonospaceFontPreferences()
{
    return {QStringLiteral("Fira Mono"), QStringLiteral("Roboto Mono"), QStringLiteral("Consolas"),
            QStringLiteral("Courier New")};
}

QString TFormMain::PickInstalledFont(const QStringList &names)
{
    const QStringList families = QFontDatabase::families();
    for (const QString &name : names) {
        if (name.isEmpty())
            continue;
        for (const QString &family : families) {
            if (family.compare(name, Qt::CaseInsensitive) == 0)
                return name;
        }
    }
    return {};
}

void TFormMain::ApplyMonospaceFont(const QString &fontName)
{
    QStringList names = MonospaceFontPreferences();
    names.prepend(fontName);
    m_monospaceFont = PickInstalledFont(names);
    if (m_monospaceFont.isEmpty())
        return;
    QFont guidFont(m_monospaceFont);
    guidFont.setPointSizeF(FixedPitchFont().pointSizeF());
    m_model->SetGuidFont(guidFont);
    m_formEditList->SetMonospaceFont(m_monospaceFont);
    if (auto *formats = qobject_cast<QStandardItemModel *>(m_cbFormat->model())) {
        for (int i = 0; i < formats->rowCount(); ++i)
            formats->item(i, 1)->setFont(guidFont);
    }
}

void TFormMain::FormCreate()
{
    try {
        // The monospace font first: the run-time parameters window uses it.
        m_monospaceFont = PickInstalledFont(MonospaceFontPreferences());
        // The language folder: beside the executable, or the installed one.
        m_langDir = LangFolderPath(QCoreApplication::applicationDirPath());
        // Run-time parameters, and the parameters window when they ask for it.
        ProcessRunTimeParams();
        // Hints show their mark-up in the pack's hint window, for 30 seconds,
        // in the skin's colours (ApplySkin).
        m_appHint = new TZupHtmlHint(this);
        m_appHint->setObjectName(QStringLiteral("AppHint"));
        m_appHint->setHintHidePause(30000);
        m_appHint->setEnabled(true);
        setWindowTitle(ProductNameText());
        QCoreApplication::setApplicationName(QStringLiteral("Quorvale"));
        // Never smaller than the panel's controls need, whatever the floor.
        KeepMinimumSize(this, QSize(346, 208))->SetYieldingPanel(m_fpSettings);
        m_busy = false;
        m_programDir = ProgramFolderPath(QCoreApplication::applicationDirPath());
        // The settings file, beside the program or in the user's
        // configuration folder, or the one named by -i.
        m_settingsFilePath =
            ::SettingsFilePath({QCoreApplication::applicationFilePath(), m_programDir, UserSettingsDir(),
                                m_runTimeOptions.HasIniFile, m_runTimeOptions.IniFile});
        SetStatus(QString());
        PrepareSkins();
        PrepareControls();
        // First start: the language of the user's locale.
        if (const QString chosen = InitLang(m_settingsFilePath, m_langDir, UserPrimaryLanguage());
            !chosen.isEmpty())
            m_currentLangFile = chosen;
        // The language manager and the text catalogue.
        InitLangMgr(m_langMgr, m_langDir);
        m_lsMain = InitLangStrings(m_langMgr, m_langDir, this);
        SetStringLookup(
            [section = m_lsMain](const QString &key, const QString &defaultText) {
                return section->GetString(key, defaultText);
            },
            this);
        // The settings: the file, --reset and the run-time options, then the
        // controls.
        LoadSettingsFromIni();
        InitControls();
        // The Language menu and the chosen language's texts.
        UpdateMenuLang();
        m_langMgr->SetActiveLanguageByFile(m_currentLangFile);
        SetLang();
        const QString langNote = ReportUnreadLanguageFile();
        if (m_chAutoGen->isChecked())
            GenerateRun();
        // Shown after the generation's own text, so that they are seen.
        QStringList notes;
        if (m_settingsFile && m_settingsFile->ReadAsLatin1())
            notes.append(QStringLiteral("The settings file is not UTF-8: it was read as Latin-1 and "
                                        "will be saved as UTF-8"));
        if (!langNote.isEmpty())
            notes.append(langNote);
        if (!notes.isEmpty())
            SetStatus(notes.join(QStringLiteral("; ")));
        // The output file and the close timer of an unattended run.
        RunUnattendedSteps();
    } catch (...) {
        StartupFailed(std::current_exception());
    }
}

void TFormMain::PrepareSkins()
{
    ApplySkin();
}

void TFormMain::ApplySkin()
{
    const QPalette palette = QApplication::palette();
    if (m_skinApplied && palette == m_skinPalette)
        return;
    // Recorded first: the style sheet below sends palette events of its own.
    m_skinApplied = true;
    m_skinPalette = palette;
    m_skin = SkinColorsFor(palette);
    QFile skin(QStringLiteral(":/skin/quorvale1.qss"));
    if (skin.open(QIODevice::ReadOnly | QIODevice::Text))
        setStyleSheet(SkinStyleSheet(QString::fromUtf8(skin.readAll()), m_skin));
    // After the style sheet, which gives every widget back the palette it
    // had before the sheet came.
    for (QCheckBox *box : m_fpSettings->content()->findChildren<QCheckBox *>())
        ShowCheckBoxEdgeOn(box, m_skin.Panel);
    m_grid->SetSelectionColors(m_skin.Selection, m_skin.SelectionText, m_skin.InactiveSelection,
                               m_skin.InactiveSelectionText);
    m_grid->SetGridLineColor(m_skin.GridLine);
    if (m_appHint)
        ApplyHintColors(palette);
}

void TFormMain::ApplyHintColors(const QPalette &palette)
{
    // The program's blue arrow strip; a high-contrast palette's own tool-tip
    // colours in either mode, since its users chose them.
    TZupHtmlHintAppearance *appearance = m_appHint->appearance();
    const TZupHintColorSet highContrast = TZupHintColorSet::fromPalette(palette);
    appearance->lightModeColors()->setColorSet(m_skin.HighContrast ? highContrast
                                                                   : TZupHintColorSet::programLight());
    appearance->darkModeColors()->setColorSet(m_skin.HighContrast ? highContrast
                                                                  : TZupHintColorSet::programDark());
    appearance->setColorMode(m_skin.Dark ? TZupHtmlHintAppearance::hhcmDark
                                         : TZupHtmlHintAppearance::hhcmLight);
}

void TFormMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::ApplicationPaletteChange:
    case QEvent::ThemeChange:
    case QEvent::StyleChange:
        // Before the end of startup the skin is made by PrepareSkins.
        if (m_skinApplied) {
            ApplySkin();
            ApplyGridColors();
        }
        break;
    default:
        break;
    }
}

void TFormMain::ApplyGridColors()
{
    // Line colours of selected rows.
    m_grid->SetSelectedLineColors(DarkenColor(m_grid->SelectionColor(), 28),
                                  DarkenColor(m_grid->InactiveSelectionColor(), 10));
    // The grid's surroundings share the header colour.
    m_grid->SetSurroundColor(m_skin.Header);
    m_footer->update();
    // Separator lines in the header-line colour.
    for (QFrame *line : {m_shLine, m_shTop, m_shBottom}) {
        QPalette pal = line->palette();
        pal.setColor(QPalette::Window, m_grid->GridLineColor());
        line->setPalette(pal);
    }
}

void TFormMain::PrepareControls()
{
    TFlagGuard updating(m_updating);
    // Line colours of selected rows, the grid's surroundings in the header
    // colour and the separator lines in the header-line colour.
    ApplyGridColors();
    ApplyMonospaceFont(m_monospaceFont);
    // The list buttons and the hint take the window's font.
    m_btnEditPrefixList->setFont(font());
    m_btnEditSuffixList->setFont(font());
    m_appHint->setFont(font());
    m_formEditList->CopyButtonLook(m_btnEditPrefixList);
    // The grid fills the space left (its layout stretch).
    m_saveDir = m_programDir;
    for (QFrame *line : {m_shLine, m_shTop, m_shBottom})
        line->setFixedHeight(1);
    // Default prefix and suffix lists.
    m_cbPrefix->clear();
    m_cbPrefix->addItems(DefaultPrefixList());
    m_cbPrefix->setCurrentIndex(0);
    m_cbSuffix->clear();
    m_cbSuffix->addItems(DefaultSuffixList());
    m_cbSuffix->setCurrentIndex(0);
}

// --- Closing ----------------------------------------------------------------

void TFormMain::closeEvent(QCloseEvent *event)
{
    if (m_busy) {
        // A removal is yielding: ask it to stop, and stay open.
        m_stopRequest = true;
        event->ignore();
        return;
    }
    SaveSettingsToIni();
    // Nothing reads the parameters afterwards.
    m_runTimeParams.reset();
    event->accept();
}

void TFormMain::actExitExecute()
{
    close();
}

void TFormMain::actEscExecute()
{
    close();
}

// --- Parameters, rendering, status --------------------------------------------

TGuidRenderOptions TFormMain::CurrentRenderOptions() const
{
    TGuidRenderOptions options;
    ApplyChosenFormat(options);
    options.LowerCase = m_chLowerCase->isChecked();
    options.SwapBytes = m_chSwapBytes->isChecked();
    if (m_chPrefix->isChecked())
        options.Prefix = m_cbPrefix->currentText();
    if (m_chSuffix->isChecked())
        options.Suffix = m_cbSuffix->currentText();
    return options;
}

void TFormMain::SetStatus(const QString &text)
{
    m_lblStatus->SetStatusText(text);
    emit statusChanged(text);
}

QString TFormMain::Status() const
{
    return m_lblStatus->text();
}

// --- Generation run -----------------------------------------------------------

void TFormMain::actGenerateExecute()
{
    try {
        GenerateRun();
    } catch (...) {
        ShowErrorBox(this, std::current_exception());
    }
}

void TFormMain::GenerateRun()
{
    // A removal is walking the list; appending under it is refused.
    if (m_busy)
        return;
    TGuidRenderOptions options;
    const int count = m_spinCount->value();
    ApplyChosenFormat(options);
    options.LowerCase = m_chLowerCase->isChecked();
    SetStatus(GetString(QStringLiteral("Status_Generating")));
    if (m_chPrefix->isChecked())
        options.Prefix = m_cbPrefix->currentText();
    if (m_chSuffix->isChecked())
        options.Suffix = m_cbSuffix->currentText();
    QString copyText;
    int made = 0;
    TGuidRunSource guids(GuidKind() == TGuidKind::TimeOrdered ? &m_timeOrderedGenerator : nullptr,
                         std::size_t(std::max(count, 0)));

    // Rows join the model one by one but are announced to the grid once, in
    // the closing steps; a run started from inside a yield appends after ours
    // and announces both.
    m_grid->BeginUpdate();
    std::exception_ptr error;
    try {
        for (int i = 1; i <= count; ++i) {
            const TGuid guid = guids.Next(m_chWinCompat->isChecked());
            ++made;
            m_model->AppendGuid(guid);
            if (m_chAutoCopy->isChecked()) {
                const TCopyRange range = CopyRangeAt(m_cbCopyRange->currentIndex());
                if (CopyRangeTakes(range, i, count)) {
                    options.SwapBytes = m_chSwapBytes->isChecked();
                    const QString line = FormatGuid(guid, options);
                    if (range == TCopyRange::All)
                        copyText += line + CrLf;
                    else
                        copyText = line;
                }
            }
            if (i % YieldEveryGuids == 0)
                QCoreApplication::processEvents();
        }
        if (m_chAutoCopy->isChecked() && !copyText.isEmpty())
            PutOnClipboard(TrimControl(copyText));
    } catch (...) {
        error = std::current_exception();
    }

    // Closing steps, whatever happened above.
    m_model->CommitPending();
    if (made > 0)
        ClearSortIndicator();
    const int rows = m_model->TotalRowCount();
    m_footer->SetTexts(rows > 0 ? GroupDigits(rows) : QString(), m_footer->GuidText());
    m_grid->EndUpdate();
    m_grid->ScrollToRow(m_model->rowCount() - 1);
    InitControls();
    SetStatus(FillCountMarker(GetString(QStringLiteral("Status_Generated")), GroupDigits(made)));
    if (error)
        std::rethrow_exception(error);
}

// --- Grid services ------------------------------------------------------------

TGridInfo TFormMain::GetGridInfo() const
{
    TGridInfo info;
    info.RowCount = m_model->TotalRowCount() - m_model->MarkedCount();
    info.SelectedCount = m_model->SelectedCount();
    info.UnselectedCount = info.RowCount - info.SelectedCount;
    info.CurrentRow = m_grid->CurrentRow();
    return info;
}

bool TFormMain::IsValidRowIndex(int row) const
{
    return row >= 0 && row < m_model->TotalRowCount();
}

void TFormMain::UpdateFooters(const TGridInfo &info)
{
    QString guidText;
    if (IsValidRowIndex(info.CurrentRow)) {
        guidText = m_model->RegistryText(info.CurrentRow);
        guidText = guidText.mid(1, guidText.size() - 2);
    }
    m_footer->SetTexts(info.RowCount > 0 ? GroupDigits(info.RowCount) : QString(), guidText);
}

// --- Control states -------------------------------------------------------------

void TFormMain::InitControls()
{
    TFlagGuard updating(m_updating);
    m_actSwitchPanel->setText(m_fpSettings->isExpanded() ? GetString(QStringLiteral("SettingsPanel_Collapse"))
                                                         : GetString(QStringLiteral("SettingsPanel_Expand")));
    m_cbPrefix->setEnabled(m_chPrefix->isChecked());
    m_btnEditPrefixList->setEnabled(m_cbPrefix->isEnabled());
    m_cbSuffix->setEnabled(m_chSuffix->isChecked());
    m_btnEditSuffixList->setEnabled(m_cbSuffix->isEnabled());
    const TGridInfo info = GetGridInfo();
    m_cbCopyRange->setEnabled(m_chAutoCopy->isChecked());
    // The list commands.
    m_actCopySelected->setEnabled(info.SelectedCount > 0);
    m_actCopyAll->setEnabled(info.RowCount > 0);
    m_actSelectAll->setEnabled(info.RowCount > 0 && info.UnselectedCount > 0);
    m_actUnselectAll->setEnabled(info.SelectedCount > 0);
    m_actInvertSelection->setEnabled(info.RowCount > 0);
    m_actClearList->setEnabled(info.RowCount > 0);
    m_actRemoveSelected->setEnabled(info.SelectedCount > 0);
    m_actSaveList_All->setEnabled(info.RowCount > 0);
    m_actSaveList_Selected->setEnabled(info.SelectedCount > 0);
    UpdateFooters(info);
    // Check marks of the view toggles.
    m_actGridLines->setChecked(m_grid->GridLines());
    m_actGridRowIndicator->setChecked(m_grid->RowIndicator());
    m_actGridFooter->setChecked(!m_footer->isHidden());
    // Every row shows a changed GUID parameter at once, in a column as wide
    // as the parameters make the rows.
    FitGuidColumn();
    m_grid->viewport()->update();
}

void TFormMain::InitCtrls()
{
    InitControls();
}

void TFormMain::chSwapBytesClick()
{
    InitControls();
}

void TFormMain::cbFormatChange()
{
    if (m_updating)
        return;
    FitGuidColumn();
    m_grid->viewport()->update();
}

void TFormMain::FitGuidColumn()
{
    m_grid->SetGuidColumnText(FormatGuid(WidestGuid, CurrentRenderOptions()));
}

void TFormMain::ngHeaderClick(int column)
{
    if (m_busy || m_model->TotalRowCount() == 0) {
        // The header has flipped its arrow already; the list kept its order.
        ShowSortIndicator();
        return;
    }
    m_sortAscending = (column == m_sortColumn) ? !m_sortAscending : true;
    m_sortColumn = column;
    int current = m_grid->CurrentRow();
    if (column == TGuidListModel::ColGuid)
        m_model->SortByGuid(m_sortAscending, current);
    else
        m_model->SortByNumber(m_sortAscending, current);
    ShowSortIndicator();
    m_grid->SetCurrentRow(current);
    InitControls();
}

void TFormMain::ShowSortIndicator()
{
    QHeaderView *header = m_grid->horizontalHeader();
    header->setSortIndicatorShown(m_sortColumn >= 0);
    if (m_sortColumn >= 0)
        header->setSortIndicator(m_sortColumn, m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TFormMain::ClearSortIndicator()
{
    // New or moved rows break the order the header shows.
    m_sortColumn = -1;
    ShowSortIndicator();
}

void TFormMain::ngMoveRows(int destination)
{
    if (m_busy)
        return;
    int current = m_grid->CurrentRow();
    m_model->MoveSelectedRows(destination, current);
    ClearSortIndicator();
    m_grid->SetCurrentRow(current);
    m_grid->ScrollToRow(current);
    InitControls();
}

// --- View, window and help commands -------------------------------------------------

void TFormMain::actGridLinesExecute()
{
    m_grid->SetGridLines(m_actGridLines->isChecked());
}

void TFormMain::actGridRowIndicatorExecute()
{
    m_grid->SetRowIndicator(m_actGridRowIndicator->isChecked());
}

void TFormMain::actGridFooterExecute()
{
    m_footer->setVisible(m_actGridFooter->isChecked());
}

bool TFormMain::IsPanelExpanded() const
{
    return m_fpSettings->isExpanded();
}

void TFormMain::actSwitchPanelExecute()
{
    // The panel reports the change, which refreshes the controls.
    m_fpSettings->toggle();
}

void TFormMain::actStayOnTopExecute()
{
    if (!WindowSystemTraitsOf(CurrentPlatformName()).KeepsAbove)
        return;
    SetTopmost(this, m_actStayOnTop->isChecked());
}

void TFormMain::ShowWindowSystemLimits()
{
    if (WindowSystemTraitsOf(CurrentPlatformName()).KeepsAbove)
        return;
    // Shown, so that it is found where the manual says, but unavailable,
    // with the reason as its hint.
    m_actStayOnTop->setChecked(false);
    m_actStayOnTop->setEnabled(false);
    m_actStayOnTop->setToolTip(GetString(QStringLiteral("StayOnTop_Unavailable")));
}

void TFormMain::OpenAddress(const QString &target)
{
    // Without a word here, a desktop with no browser or viewer would leave
    // the user waiting for a window that never comes.
    if (!ShellOpen(target))
        SetStatus(QStringLiteral("Cannot open \"%1\"").arg(TrimControl(target)));
}

void TFormMain::actHelpExecute()
{
    OpenAddress(HelpTarget(m_programDir));
}

void TFormMain::actHelpHomePageExecute()
{
    OpenAddress(help::HomePage.toString());
}

void TFormMain::actHelpGuidWikipediaExecute()
{
    OpenAddress(help::GuidWikipedia.toString());
}

void TFormMain::actHelpGuidMsdnExecute()
{
    OpenAddress(help::GuidMsdn.toString());
}

void TFormMain::actHelpGuidDelphiExecute()
{
    OpenAddress(help::GuidDelphi.toString());
}

void TFormMain::actHelpGuidFreePascalExecute()
{
    OpenAddress(help::GuidFreePascal.toString());
}

void TFormMain::actHelpAboutExecute()
{
    // A topmost main window would cover the modal window.
    const TTopmostHandOver handOver(this, m_actStayOnTop->isChecked());
    m_formAbout->exec();
}
