// Where the list's GUIDs come from besides random generation: the GUID kind
// the session holds (random or time-ordered) and the Paste GUIDs command.

#include "formmain.h"

#include "apputils.h"
#include "guidlines.h"
#include "guidlistview.h"
#include "settings.h"
#include "settingspanel.h"
#include "textcatalogue.h"
#include "texts.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScopedValueRollback>

#include <algorithm>
#include <iterator>

namespace {

QString PasteReport(const TPastedGuids &pasted, QLocale::Language language)
{
    const QString added =
        GetCountString(QStringLiteral("Paste_GuidsAdded"), qint64(pasted.Guids.size()), language);
    const QString skipped =
        GetCountString(QStringLiteral("Paste_LinesSkipped"), pasted.SkippedLines, language);
    if (pasted.Stopped)
        return GetString(QStringLiteral("Status_PasteStoppedCounts")).arg(added, skipped);
    if (pasted.SkippedLines == 0)
        return GetString(QStringLiteral("Status_PastedCounts")).arg(added, skipped);
    return GetString(QStringLiteral("Status_PastedCountsSkipped")).arg(added, skipped, pasted.FirstSkipped);
}

} // namespace

// --- GUID kind ------------------------------------------------------------------

TGuidKind TFormMain::GuidKind() const
{
    return m_session->Parameters().GuidKind;
}

void TFormMain::ShowParameters()
{
    // The widgets tell the session values it holds already: no list redraw.
    const QScopedValueRollback<bool> updating(m_updating, true);
    m_panel->ShowParameters();
}

// --- Paste GUIDs ------------------------------------------------------------------

void TFormMain::actPasteGuidsExecute()
{
    PasteGuids(QGuiApplication::clipboard()->text());
}

void TFormMain::PasteGuids(const QString &text)
{
    // A removal is walking the list, or another paste is reading.
    if (m_session->Busy())
        return;
    // The window answers while the text is read, as during a generation
    // run; a close asks the reading to stop and keeps what it has read.
    const TPasteRun run =
        m_session->Paste(text, [this] { SetStatus(GetString(QStringLiteral("Status_Pasting"))); });
    if (run.Refused) {
        SetStatus(GetString(QStringLiteral("Status_PasteRefusedCount"))
                      .arg(GetCountString(QStringLiteral("Paste_Lines"), run.Lines, TextLanguage()),
                           GroupDigits(MaxPastedLines)));
        return;
    }
    if (!run.Pasted.Guids.empty())
        ClearSortIndicator();
    m_grid->ScrollToRow(m_model->rowCount() - 1);
    InitControls();
    SetStatus(PasteReport(run.Pasted, TextLanguage()));
}
