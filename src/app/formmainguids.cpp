// Where the list's GUIDs come from besides random generation: the GUID kind
// box (random or time-ordered) and the Paste GUIDs command.

#include "formmain.h"

#include "apputils.h"
#include "flatcombobox.h"
#include "guidlines.h"
#include "guidlistview.h"
#include "htmlcheckbox.h"
#include "settings.h"
#include "textcatalogue.h"
#include "texts.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QSignalBlocker>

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

void TFormMain::CreateGuidKindBox(QWidget *body)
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

void TFormMain::ShowGuidKindState()
{
    const bool timeOrdered = GuidKind() == TGuidKind::TimeOrdered;
    const QString reason = GetString(QStringLiteral("WinCompat_TimeOrdered"));
    // A language change has just given the box its own hint again.
    if (m_chWinCompat->toolTip() != reason)
        m_winCompatHint = m_chWinCompat->toolTip();
    m_chWinCompat->setEnabled(!timeOrdered);
    m_chWinCompat->setToolTip(timeOrdered ? reason : m_winCompatHint);
}

void TFormMain::SetGuidKindTexts()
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
