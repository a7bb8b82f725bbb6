// The main window's side of the settings file: which control holds which
// setting, and when the file is read and written. The rules (keys, limits,
// defaults, the lists' order) live in src/settings.

#include "formmain.h"

#include "collapsiblepanel.h"
#include "errorbox.h"
#include "fileio.h"
#include "flatcombobox.h"
#include "formeditlist.h"
#include "guidlistview.h"
#include "htmlcheckbox.h"
#include "outputformchoice.h"
#include "settingsfile.h"
#include "settingspanel.h"
#include "texts.h"
#include "windowplacement.h"
#include "windowsystem.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>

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
    // SettingsToControls moves the window only to a known place it is not at.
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

void TFormMain::LoadSettingsFromIni()
{
    TSettings settings = ReadSettingsFile();
    FitBoundsToScreen(settings, this);
    if (m_runTimeOptions.Reset)
        ResetSettings(settings);
    // The run-time options place the window exactly where they say.
    ApplyRunTimeOverrides(settings, m_runTimeOptions, LargestWindowSize(this));
    SettingsToControls(settings);
    StartRunTimeRequests();
}

TSettings TFormMain::ReadSettingsFile()
{
    m_settingsFile = std::make_unique<TSettingsFile>(m_settingsFilePath, UserSettingsDir());
    TSettings settings = SettingsFromControls();
    try {
        m_settingsFile->Load(settings, VirtualDesktopSize(), m_runTimeOptions.NoLoad);
    } catch (const TFileError &e) {
        // The window keeps its initial values, and this run will not save
        // over a file it could not read.
        ShowErrorBox(this, e.Message());
    }
    return settings;
}

void TFormMain::SaveSettingsToIni()
{
    // Without a completed load (startup failed before it) there is nothing
    // to save that the file does not hold already.
    if (!m_settingsFile)
        return;
    // Errors do not stop the close; they are noted on stderr, and an
    // unattended run ends as failed (ExitStatus).
    const QString error = m_settingsFile->Save(SettingsFromControls(), m_runTimeOptions.NoSave);
    if (!error.isEmpty()) {
        m_settingsSaveFailed = true;
        qWarning("Settings not saved: %s", qUtf8Printable(error));
    }
}

int TFormMain::ExitStatus(int loopStatus) const
{
    if (loopStatus == 0 && m_settingsSaveFailed && m_runTimeOptions.Close && !HasDisplay())
        return ExitStartupFailed;
    return loopStatus;
}

TSettings TFormMain::SettingsFromControls() const
{
    TSettings s;
    const QSize normalSize = isMaximized() ? normalGeometry().size() : size();
    s.Bounds = {pos().x(), pos().y(), normalSize.width(), normalSize.height()};
    s.PositionKnown = WindowSystemTraitsOf(CurrentPlatformName()).ReportsPosition;
    s.Maximized = isMaximized();
    s.LanguageIni = m_language->SettingsName();
    s.MonospaceFont = m_monospaceFont;
    s.PanelExpanded = m_panel->Frame()->isExpanded();
    s.GridLines = m_grid->GridLines();
    s.GridIndicator = m_grid->RowIndicator();
    s.GridFooter = !m_footer->isHidden();
    s.FormatListHeight = m_panel->FormatBox()->dropDownHeight();
    s.EscExit = Command(TCommandId::Esc)->isEnabled();

    static_cast<TGuidParameters &>(s) = m_session->Parameters();
    s.PrefixList = ComboItems(m_panel->PrefixBox());
    s.SuffixList = ComboItems(m_panel->SuffixBox());
    s.OutputForms = m_outputForms->Forms();
    s.OutputForm = m_outputForms->Chosen();
    return s;
}

void TFormMain::SettingsToControls(const TSettings &s)
{
    // A maximized window keeps its normal bounds for when it is restored.
    if (!isMaximized()) {
        // Where the window system places windows itself, the window
        // manager chooses.
        if (s.PositionKnown && pos() != QPoint(s.Bounds.Left, s.Bounds.Top))
            move(s.Bounds.Left, s.Bounds.Top);
        resize(s.Bounds.Width, s.Bounds.Height);
    }
    if (s.Maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    m_panel->Frame()->setExpanded(s.PanelExpanded);
    m_grid->SetGridLines(s.GridLines);
    Command(TCommandId::GridLines)->setChecked(s.GridLines);
    m_grid->SetRowIndicator(s.GridIndicator);
    Command(TCommandId::GridRowIndicator)->setChecked(s.GridIndicator);
    m_footer->setVisible(s.GridFooter);
    Command(TCommandId::GridFooter)->setChecked(s.GridFooter);
    m_panel->FormatBox()->setDropDownHeight(s.FormatListHeight);
    Command(TCommandId::Esc)->setEnabled(s.EscExit);
    m_language->ChooseSettingsName(s.LanguageIni);
    ApplyMonospaceFont(s.MonospaceFont);

    // The lists first: replacing a box's items keeps its text, which the
    // parameters set after them.
    SetComboItems(m_panel->PrefixBox(), s.PrefixList);
    SetComboItems(m_panel->SuffixBox(), s.SuffixList);
    // The session takes the parameters, then the panel shows them once.
    {
        const QSignalBlocker quiet(m_session);
        m_session->SetParameters(s);
    }
    ShowParameters();
    // After the built-in format, which stands when no form has the chosen
    // name.
    m_outputForms->Set(s.OutputForms, s.OutputForm);
}

void TFormMain::actResetExecute()
{
    {
        // The format change must not redraw the list halfway through.
        const QScopedValueRollback<bool> updating(m_updating, true);
        TSettings settings = SettingsFromControls();
        ResetSettings(settings);
        SettingsToControls(settings);
    }
    InitControls();
}
