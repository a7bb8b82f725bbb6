// The main window's side of the run-time options: reading the command line
// at start-up, the parameters window, applying the options to the controls,
// the output file and the timers that run requests once the window is up.

#include "formmain.h"

#include "errorbox.h"
#include "guidlistfile.h"
#include "textwindow.h"
#include "widgets.h"
#include "windowplacement.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int ParamsWindowWidth = 800;
constexpr int ParamsWindowHeight = 600;
constexpr int ParamsWindowFontSize = 9;

enum TCopyRangeItem
{
    CopyFirst = 0,
    CopyLast = 1,
    CopyAll = 2
};

QTimer *NewOneShotTimer(const char *name, int interval, QObject *parent)
{
    auto *timer = new QTimer(parent);
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(interval);
    timer->setSingleShot(true);
    return timer;
}

} // namespace

void TFormMain::CreateRunTimeTimers()
{
    // Requests of the command line run once the message loop has started, in
    // the order of their intervals: help, home page, About, close.
    m_tmRPHL = NewOneShotTimer("tmRPHL", 50, this);
    m_tmRPHM = NewOneShotTimer("tmRPHM", 65, this);
    m_tmRPV = NewOneShotTimer("tmRPV", 80, this);
    m_tmRPE = NewOneShotTimer("tmRPE", 200, this);
    connect(m_tmRPHL, &QTimer::timeout, this, &TFormMain::tmRPHLTimer);
    connect(m_tmRPHM, &QTimer::timeout, this, &TFormMain::tmRPHMTimer);
    connect(m_tmRPV, &QTimer::timeout, this, &TFormMain::tmRPVTimer);
    connect(m_tmRPE, &QTimer::timeout, this, &TFormMain::tmRPETimer);
}

void TFormMain::ProcessRunTimeParams()
{
    if (!m_runTimeParams) {
        m_runTimeParams =
            m_givenRunTimeParams
                ? std::make_unique<TZuCmdLineParser>(QStringList{QCoreApplication::applicationFilePath()} +
                                                     *m_givenRunTimeParams)
                : std::make_unique<TZuCmdLineParser>();
    }
    TZuCmdLineParser &parser = *m_runTimeParams;
    RegisterProgramOptions(parser);
    parser.SetParamsSource(cpsSplitCommandLine);
    parser.SetUsageFormat(cufThreeColumns);
    parser.Parse();
    m_runTimeOptions = ReadRunTimeOptions(parser);

    // Errors and unknown parameters are shown here or nowhere.
    if (!m_runTimeOptions.ShowOptions)
        return;
    const QString text = RunTimeParamsText(parser);
    if (!HasDisplay()) {
        // Nobody could close the window: the text goes where a terminal
        // user can read it.
        QString lines = text;
        lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const QByteArray bytes = lines.toLocal8Bit();
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        std::fflush(stdout);
        return;
    }
    ShowTextWindow(text, QStringLiteral("Quorvale - Run-time parameters"), ParamsWindowWidth,
                   ParamsWindowHeight, m_monospaceFont, ParamsWindowFontSize);
}

void TFormMain::ApplyRunTimeOverrides()
{
    // --reset belongs to loading the settings (LoadSettingsFromIni runs the
    // Reset command before these overrides), so there is nothing to do for
    // it here.
    const TRunTimeOptions &o = m_runTimeOptions;
    if (o.EscExit)
        m_actEsc->setEnabled(true);
    if (o.WinCompat)
        m_chWinCompat->setChecked(true);
    if (o.AutoGen)
        m_chAutoGen->setChecked(*o.AutoGen);
    if (o.Count)
        m_spinCount->setValue(*o.Count);
    if (o.LowerCase)
        m_chLowerCase->setChecked(*o.LowerCase);
    if (o.SwapBytes)
        m_chSwapBytes->setChecked(*o.SwapBytes);
    if (o.Prefix)
        m_cbPrefix->setEditText(*o.Prefix);
    if (o.Suffix)
        m_cbSuffix->setEditText(*o.Suffix);
    if (o.PrefixChecked) {
        m_chPrefix->setChecked(*o.PrefixChecked);
        m_cbPrefix->setEnabled(*o.PrefixChecked);
        m_btnEditPrefixList->setEnabled(*o.PrefixChecked);
    }
    if (o.SuffixChecked) {
        m_chSuffix->setChecked(*o.SuffixChecked);
        m_cbSuffix->setEnabled(*o.SuffixChecked);
        m_btnEditSuffixList->setEnabled(*o.SuffixChecked);
    }
    if (o.FormatIndex)
        m_cbFormat->setCurrentIndex(*o.FormatIndex);
    switch (o.Copy) {
    case TCopyRequest::Unchanged:
        break;
    case TCopyRequest::Disable:
        m_chAutoCopy->setChecked(false);
        break;
    case TCopyRequest::First:
    case TCopyRequest::Last:
    case TCopyRequest::All:
        m_chAutoCopy->setChecked(true);
        m_cbCopyRange->setCurrentIndex(o.Copy == TCopyRequest::First  ? CopyFirst
                                       : o.Copy == TCopyRequest::Last ? CopyLast
                                                                      : CopyAll);
        break;
    }
    // The window's bounds, without the limits the settings file applies; the
    // minimum size still holds, and the size stops at what the screens and
    // Qt can hold (a window of 100 000 pixels a side would need gigabytes).
    if (o.Left)
        move(*o.Left, pos().y());
    if (o.Top)
        move(pos().x(), *o.Top);
    const QSize largest = LargestWindowSize(this);
    if (o.Width)
        resize(std::min(*o.Width, largest.width()), height());
    if (o.Height)
        resize(width(), std::min(*o.Height, largest.height()));
    if (o.Help)
        m_tmRPHL->start();
    if (o.HomePage)
        m_tmRPHM->start();
    if (o.Version)
        m_tmRPV->start();
}

void TFormMain::RunUnattendedSteps()
{
    if (m_runTimeOptions.HasOutputFile)
        SaveOutputFile(m_runTimeOptions.OutputFile);
    if (m_runTimeOptions.Close)
        m_tmRPE->start();
}

void TFormMain::SaveOutputFile(const QString &fileName)
{
    // The bytes of "Save all GUIDs..."; a failure's message names the file.
    WriteGuidListFile(*GuidList(), fileName, false);
    SetStatus(QStringLiteral("Saved to \"%1\"").arg(fileName));
}

void TFormMain::StartupFailed(const std::exception_ptr &error)
{
    ShowErrorBox(this, error);
    if (HasDisplay() || !m_runTimeOptions.Close)
        return;
    // Nobody will close the window: end the run as failed, once the message
    // loop is there to end. The window never closes, so nothing is saved.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(ExitStartupFailed); });
}

void TFormMain::tmRPHLTimer()
{
    m_tmRPHL->stop();
    actHelpExecute();
}

void TFormMain::tmRPHMTimer()
{
    m_tmRPHM->stop();
    actHelpHomePageExecute();
}

void TFormMain::tmRPVTimer()
{
    m_tmRPV->stop();
    actHelpAboutExecute();
}

void TFormMain::tmRPETimer()
{
    m_tmRPE->stop();
    // A modal window still open (About, an error box) would keep the program
    // running after the main window has gone; closing means all of it.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != this)
        modal->close();
    close();
}
