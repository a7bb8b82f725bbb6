// The settings file on the window's side: which control holds which
// setting, and when the file is read and written.

#include "windowsettings.h"

#include "collapsiblepanel.h"
#include "commandtable.h"
#include "errorbox.h"
#include "fileio.h"
#include "flatcombobox.h"
#include "formeditlist.h"
#include "guiddetailspane.h"
#include "guidgridarea.h"
#include "guidlistview.h"
#include "guidsession.h"
#include "languagemenu.h"
#include "outputformchoice.h"
#include "runtimeoptions.h"
#include "settingsfile.h"
#include "settingspanel.h"
#include "windowplacement.h"
#include "windowsystem.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalBlocker>

namespace {

// The virtual desktop (all monitors), or a common size when there is no screen.
QSize VirtualDesktopSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->virtualGeometry().size() : QSize();
    return size.isEmpty() ? QSize(1024, 768) : size;
}

// The bounds fitted to the screens. A window placed by no one (a first
// start, or a window system that reports no position) is left to the window
// manager and only sized to fit the available area of its screen. A saved
// place is kept where the window lies on the screens, wherever they are;
// otherwise the window goes inside the screen that shows its title bar, or
// the nearest screen when none does (PlaceSavedFrame). The window has not
// been shown yet, so its frame is the estimated one.
void FitBoundsToScreen(TSettings &s, const QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen || s.Maximized || window->isMaximized())
        return;
    TWindowBounds &b = s.Bounds;
    // ToControls moves the window only to a known place it is not at.
    const QPoint place(b.Left, b.Top);
    if (!window->testAttribute(Qt::WA_Moved) && !(s.PositionKnown && place != window->pos())) {
        const QSize size = FitSize(QSize(b.Width, b.Height), window->minimumSize(),
                                   screen->availableGeometry().size(), EstimatedFrameMargins);
        b.Width = size.width();
        b.Height = size.height();
        return;
    }
    const QSize size(std::max(b.Width, window->minimumWidth()), std::max(b.Height, window->minimumHeight()));
    const QRect frame =
        PlaceSavedFrame(QRect(place, size.grownBy(EstimatedFrameMargins)), AvailableScreenAreas(),
                        EstimatedFrameMargins.top(), window->minimumSize().grownBy(EstimatedFrameMargins));
    const QSize inner = frame.size().shrunkBy(EstimatedFrameMargins);
    b.Left = frame.left();
    b.Top = frame.top();
    b.Width = inner.width();
    b.Height = inner.height();
}

} // namespace

TWindowSettings::TWindowSettings(TControls controls, const TRunTimeOptions &options)
    : m_controls(std::move(controls)), m_options(options)
{}

TWindowSettings::~TWindowSettings() = default;

void TWindowSettings::LocateFile(const QString &programDir)
{
    m_filePath = ::SettingsFilePath({QCoreApplication::applicationFilePath(), programDir, UserSettingsDir(),
                                     m_options.HasIniFile, m_options.IniFile});
}

void TWindowSettings::Load()
{
    TSettings settings = ReadFile();
    FitBoundsToScreen(settings, m_controls.Window);
    const TSettings fromFile = settings;
    if (m_options.Reset)
        ResetSettings(settings);
    // The run-time options place the window exactly where they say.
    ApplyRunTimeOverrides(settings, m_options, LargestWindowSize(m_controls.Window));
    if (const QString note = UnknownOutputFormNote(m_options, settings.OutputForms); !note.isEmpty())
        qWarning("%s", qUtf8Printable(note));
    // What the options set is saved like any other change.
    m_optionsChangedFile = !(settings == fromFile);
    ToControls(settings);
}

TSettings TWindowSettings::ReadFile()
{
    m_file = std::make_unique<TSettingsFile>(m_filePath, UserSettingsDir());
    TSettings settings = FromControls();
    try {
        m_file->Load(settings, VirtualDesktopSize(), m_options.NoLoad);
    } catch (const TFileError &e) {
        // The window keeps its initial values, and this run will not save
        // over a file it could not read.
        ShowErrorBox(m_controls.Window, e.Message());
    }
    return settings;
}

void TWindowSettings::Save()
{
    // Without a completed load (startup failed before it) there is nothing
    // to save that the file does not hold already.
    if (!m_file)
        return;
    // Errors do not stop the close; they are noted on stderr, and an
    // unattended run ends as failed (TRunTimeRequests::ExitStatus).
    QString note;
    const TSettings state = FromControls();
    const QString error = m_file->Save(state, m_options.NoSave, &note);
    // The window saves whenever a setting changes; a file the user froze is
    // told about once.
    if (!note.isEmpty() && !m_saveNoteShown) {
        m_saveNoteShown = true;
        qWarning("%s", qUtf8Printable(note));
    }
    if (!error.isEmpty()) {
        m_saveFailed = true;
        qWarning("Settings not saved: %s", qUtf8Printable(error));
        return;
    }
    m_savedState = state;
}

bool TWindowSettings::SaveIfChanged()
{
    if (!m_file || m_options.NoSave || !m_file->SaveAllowed())
        return false;
    if (m_savedState && *m_savedState == FromControls())
        return false;
    Save();
    return !m_saveFailed;
}

void TWindowSettings::TakeSavedState()
{
    if (m_file && !m_optionsChangedFile && !m_savedState)
        m_savedState = FromControls();
}

bool TWindowSettings::ReadAsLatin1() const
{
    return m_file && m_file->ReadAsLatin1();
}

TSettings TWindowSettings::FromControls() const
{
    const QWidget *window = m_controls.Window;
    const TSettingsPanel *panel = m_controls.Panel;
    const TGuidListView *grid = m_controls.GridArea->Grid();
    TSettings s;
    const QSize normalSize = window->isMaximized() ? window->normalGeometry().size() : window->size();
    s.Bounds = {window->pos().x(), window->pos().y(), normalSize.width(), normalSize.height()};
    s.PositionKnown = WindowSystemTraitsOf(CurrentPlatformName()).ReportsPosition;
    s.Maximized = window->isMaximized();
    s.LanguageIni = m_controls.Language->SettingsName();
    s.MonospaceFont = m_controls.MonospaceFont();
    s.PanelExpanded = panel->Frame()->isExpanded();
    s.GridLines = grid->GridLines();
    s.GridIndicator = grid->RowIndicator();
    s.GridFooter = m_controls.GridArea->FooterShown();
    s.GuidDetails = m_controls.Details && m_controls.Details->PaneShown();
    s.FormatListHeight = panel->FormatBox()->dropDownHeight();
    s.EscExit = m_escExit;
    s.TrayNotify = m_trayNotify;
    s.TrayNotifyInFile = m_trayNotifyInFile;

    static_cast<TGuidParameters &>(s) = m_controls.Session->Parameters();
    s.PrefixList = ComboItems(panel->PrefixBox());
    s.SuffixList = ComboItems(panel->SuffixBox());
    s.OutputForms = m_controls.OutputForms->Forms();
    s.OutputForm = m_controls.OutputForms->Chosen();
    return s;
}

void TWindowSettings::ToControls(const TSettings &s)
{
    QWidget *window = m_controls.Window;
    TSettingsPanel *panel = m_controls.Panel;
    const TCommandTable *commands = m_controls.Commands;
    // A maximized window keeps its normal bounds for when it is restored.
    if (!window->isMaximized()) {
        // Where the window system places windows itself, the window
        // manager chooses.
        if (s.PositionKnown && window->pos() != QPoint(s.Bounds.Left, s.Bounds.Top))
            window->move(s.Bounds.Left, s.Bounds.Top);
        window->resize(s.Bounds.Width, s.Bounds.Height);
    }
    if (s.Maximized)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
    panel->Frame()->setExpanded(s.PanelExpanded);
    m_controls.GridArea->ShowGridLines(s.GridLines);
    commands->Action(TCommandId::GridLines)->setChecked(s.GridLines);
    m_controls.GridArea->ShowRowIndicator(s.GridIndicator);
    commands->Action(TCommandId::GridRowIndicator)->setChecked(s.GridIndicator);
    m_controls.GridArea->ShowFooter(s.GridFooter);
    commands->Action(TCommandId::GridFooter)->setChecked(s.GridFooter);
    if (m_controls.Details)
        m_controls.Details->ShowPane(s.GuidDetails);
    panel->FormatBox()->setDropDownHeight(s.FormatListHeight);
    m_escExit = s.EscExit;
    commands->Action(TCommandId::Esc)->setEnabled(m_escExit);
    m_trayNotify = s.TrayNotify;
    m_trayNotifyInFile = s.TrayNotifyInFile;
    m_controls.Language->ChooseSettingsName(s.LanguageIni);
    m_controls.ApplyMonospaceFont(s.MonospaceFont);

    // The lists first: replacing a box's items keeps its text, which the
    // parameters set after them.
    SetComboItems(panel->PrefixBox(), s.PrefixList);
    SetComboItems(panel->SuffixBox(), s.SuffixList);
    // The session takes the parameters, then the panel shows them once.
    {
        const QSignalBlocker quiet(m_controls.Session);
        m_controls.Session->SetParameters(s);
    }
    m_controls.ShowParameters();
    // After the built-in format, which stands when no form has the chosen
    // name.
    m_controls.OutputForms->Set(s.OutputForms, s.OutputForm);
}

void TWindowSettings::Reset()
{
    TSettings settings = FromControls();
    ResetSettings(settings);
    ToControls(settings);
}
