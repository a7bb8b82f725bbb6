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

// The kinds in the order of the box's items.
constexpr TGuidKind KindOfItem[] = {TGuidKind::Random, TGuidKind::TimeOrdered};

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
    connect(m_cbGuidKind, &QComboBox::currentIndexChanged, this, &TFormMain::cbGuidKindChange);
}

TGuidKind TFormMain::GuidKind() const
{
    const int item = m_cbGuidKind->currentIndex();
    return item >= 0 && item < int(std::size(KindOfItem)) ? KindOfItem[item] : TGuidKind::Random;
}

void TFormMain::SetGuidKind(TGuidKind kind)
{
    const auto item = std::find(std::begin(KindOfItem), std::end(KindOfItem), kind);
    m_cbGuidKind->setCurrentIndex(item == std::end(KindOfItem) ? 0 : int(item - std::begin(KindOfItem)));
    ShowGuidKindState();
}

void TFormMain::SetTimeOrderedClock(TGuidV7Generator::TClock clock)
{
    m_timeOrderedGenerator = TGuidV7Generator(clock);
}

void TFormMain::cbGuidKindChange()
{
    ShowGuidKindState();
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
    if (m_busy)
        return;
    const QByteArray bytes = text.toUtf8();
    if (const qsizetype lines = CountNonBlankLines(bytes); lines > MaxPastedLines) {
        SetStatus(GetString(QStringLiteral("Status_PasteRefusedCount"))
                      .arg(GetCountString(QStringLiteral("Paste_Lines"), lines, TextLanguage()),
                           GroupDigits(MaxPastedLines)));
        return;
    }
    SetStatus(GetString(QStringLiteral("Status_Pasting")));

    // The window answers while the text is read, as during a generation
    // run; a close asks the reading to stop and keeps what it has read.
    m_busy = true;
    m_stopRequest = false;
    const TPastedGuids pasted = ReadGuidLines(bytes, [this] {
        QCoreApplication::processEvents();
        return !m_stopRequest;
    });
    m_busy = false;
    m_stopRequest = false;

    m_model->AppendGuids(pasted.Guids.data(), qsizetype(pasted.Guids.size()));
    if (!pasted.Guids.empty())
        ClearSortIndicator();
    m_grid->ScrollToRow(m_model->rowCount() - 1);
    InitControls();
    SetStatus(PasteReport(pasted, TextLanguage()));
}
