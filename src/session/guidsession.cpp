#include "guidsession.h"

#include "asciitext.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Adds a line the automatic copy takes: all of them, or the one.
void TakeForCopy(QString &copyText, TCopyRange range, const QString &line)
{
    if (range == TCopyRange::All)
        copyText += line + CrLf;
    else
        copyText = line;
}

} // namespace

TGuidSession::TGuidSession(QObject *parent) : QObject(parent), m_list(new TGuidListModel(this))
{
    m_list->setObjectName(QStringLiteral("ngModel"));
    m_list->SetParamsProvider([this] { return RenderOptions(); });
}

void TGuidSession::SetParameters(const TGuidParameters &parameters)
{
    if (parameters == m_parameters)
        return;
    m_parameters = parameters;
    emit parametersChanged();
}

void TGuidSession::Reset()
{
    TGuidParameters parameters = m_parameters;
    ResetGuidParameters(parameters);
    SetParameters(parameters);
}

TGuidRenderOptions TGuidSession::RenderOptions() const
{
    TGuidRenderOptions options;
    options.FormatIndex = m_parameters.GuidFormat;
    options.LowerCase = m_parameters.LowerCase;
    options.SwapBytes = m_parameters.SwapBytes;
    if (m_parameters.Prefix)
        options.Prefix = m_parameters.PrefixStr;
    if (m_parameters.Suffix)
        options.Suffix = m_parameters.SuffixStr;
    options.Template = m_outputTemplate;
    return options;
}

void TGuidSession::SetOutputTemplate(std::shared_ptr<const TGuidTemplate> outputTemplate)
{
    m_outputTemplate = std::move(outputTemplate);
}

void TGuidSession::SetTimeOrderedClock(TGuidV7Generator::TClock clock)
{
    m_timeOrderedGenerator = TGuidV7Generator(clock);
}

TGenerationRun TGuidSession::Generate()
{
    TGenerationRun run;
    // A removal is walking the list; appending under it is refused.
    if (m_busy)
        return run;
    // The count and the kind decide the run and are read once. Every other
    // parameter is read at each GUID, as the list reads them at each
    // drawing: the panel stays live while the run yields, and a change made
    // then holds from the next GUID on.
    const int count = m_parameters.GuidCount;
    const bool timeOrdered = m_parameters.GuidKind == TGuidKind::TimeOrdered;
    TGuidRunSource guids(timeOrdered ? &m_timeOrderedGenerator : nullptr, std::size_t(std::max(count, 0)));
    try {
        for (int i = 1; i <= count; ++i) {
            const TGuid guid = guids.Next(m_parameters.WinCompat);
            ++run.Made;
            m_list->AppendGuid(guid);
            if (m_parameters.AutoCopy && CopyRangeTakes(m_parameters.CopyRange, i, count))
                TakeForCopy(run.CopyText, m_parameters.CopyRange, FormatGuid(guid, RenderOptions()));
            if (i % YieldEveryGuids == 0)
                QCoreApplication::processEvents();
        }
        if (m_parameters.AutoCopy)
            run.CopyText = TrimControl(run.CopyText);
        else
            run.CopyText.clear();
    } catch (...) {
        run.Error = std::current_exception();
        run.CopyText.clear();
    }
    // Rows join the list one by one but are announced once; a run started
    // from inside a yield appends after this one and announces both.
    m_list->CommitPending();
    return run;
}

TPasteRun TGuidSession::Paste(const QString &text, const std::function<void()> &reading)
{
    TPasteRun run;
    // A removal is walking the list, or another paste is reading.
    if (m_busy)
        return run;
    const QByteArray bytes = text.toUtf8();
    if (const qsizetype lines = CountNonBlankLines(bytes); lines > MaxPastedLines) {
        run.Refused = true;
        run.Lines = lines;
        return run;
    }
    if (reading)
        reading();
    // The event loop runs while the text is read, as during a generation
    // run; a stop request ends the reading and keeps what it has read.
    m_busy = true;
    m_stopRequest = false;
    run.Pasted = ReadGuidLines(bytes, [this] {
        QCoreApplication::processEvents();
        return !m_stopRequest;
    });
    m_busy = false;
    m_stopRequest = false;
    m_list->AppendGuids(run.Pasted.Guids.data(), qsizetype(run.Pasted.Guids.size()));
    return run;
}

void TGuidSession::SelectAll()
{
    m_list->SelectAll();
}

void TGuidSession::UnselectAll()
{
    m_list->UnselectAll();
}

void TGuidSession::InvertSelection()
{
    m_list->InvertSelection();
}

TRemovalRun TGuidSession::RemoveSelected(const std::function<int()> &currentRow,
                                         const std::function<void(int, int)> &progress)
{
    TRemovalRun run;
    // One removal at a time: a second one from inside this one's yield would
    // walk rows the first has already marked.
    if (m_busy)
        return run;
    m_list->CommitPending();
    const int selected = m_list->SelectedCount();
    if (selected == 0)
        return run;
    if (selected == m_list->TotalRowCount() - m_list->MarkedCount()) {
        m_list->Clear();
        run.Cleared = true;
        run.Removed = selected;
        return run;
    }

    // The walk goes from the bottom up and only marks rows; they are dropped
    // together at the end. What is marked, what is reported at each progress
    // point and what a stop leaves behind are those of deleting one row at
    // a time, without shifting the rows below on every deletion.
    m_busy = true;
    m_stopRequest = false;
    try {
        for (int i = m_list->TotalRowCount() - 1; i >= 0; --i) {
            if (m_list->IsSelected(i)) {
                m_list->MarkRemoved(i);
                ++run.Removed;
            }
            if (i % RemovalReportEvery == 0) {
                if (progress)
                    progress(run.Removed, selected);
                if (m_stopRequest)
                    break;
                QCoreApplication::processEvents();
            }
        }
    } catch (...) {
        run.Error = std::current_exception();
    }
    run.CurrentRow = currentRow ? currentRow() : -1;
    m_list->CompactMarked(run.CurrentRow);
    m_busy = false;
    m_stopRequest = false;
    return run;
}

void TGuidSession::Clear()
{
    m_list->Clear();
}

void TGuidSession::WriteSaveText(bool selectedOnly, const std::function<void(QStringView)> &write) const
{
    // Pieces of about 512 KiB of text: the write calls cost little per line,
    // and memory stays flat for any length of list.
    constexpr qsizetype PieceChars = 256 * 1024;
    m_list->WriteRenderedText(selectedOnly, CrLf, PieceChars, write);
}

QString TGuidSession::CopyText(bool selectedOnly) const
{
    // Blanks and control characters a prefix puts before the first line or
    // a suffix after the last one are dropped with the last line's break.
    QString text = m_list->RenderedText(selectedOnly, CrLf);
    TrimControlInPlace(text);
    return text;
}
