#pragma once
// The GUID session: the parameters, the list and the generator the main
// window shows, and the commands on them, with no widget in sight. The
// window binds its settings panel to the parameters, puts the texts made
// here on the clipboard and turns the results into status texts and dialogs.

#include "guidlines.h"
#include "guidlistmodel.h"
#include "guidtemplate.h"
#include "guidversions.h"
#include "settings.h"

#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <memory>

// What a generation run did: the GUIDs it appended (also when it failed
// halfway), the text of the automatic copy (empty when there is nothing to
// copy) and what stopped it.
struct TGenerationRun
{
    int Made = 0;
    QString CopyText;
    std::exception_ptr Error;
};

// What a paste did: refused whole (too many lines, counted in Lines), or
// read, possibly stopped early (Pasted.Stopped).
struct TPasteRun
{
    bool Refused = false;
    qsizetype Lines = 0;
    TPastedGuids Pasted;
};

// What a removal of the selected rows did: every row went (Cleared), or the
// rows counted in Removed, fewer when a stop request ended the walk.
struct TRemovalRun
{
    bool Cleared = false;
    int Removed = 0;
    int CurrentRow = -1;
    std::exception_ptr Error;
};

class TGuidSession : public QObject
{
    Q_OBJECT

public:
    // Generation yields to the event loop after every this many GUIDs.
    static constexpr int YieldEveryGuids = 500;
    // A removal reports its progress and yields every this many rows.
    static constexpr int RemovalReportEvery = 151;

    explicit TGuidSession(QObject *parent = nullptr);

    const TGuidParameters &Parameters() const { return m_parameters; }
    // Announces the change (parametersChanged) when there is one.
    void SetParameters(const TGuidParameters &parameters);
    // The Reset command's values of the parameters.
    void Reset();
    // How every GUID of the list and of a copy is rendered: the one place
    // the parameters become render options.
    TGuidRenderOptions RenderOptions() const;
    // The template of the chosen user output form, parsed once; none while a
    // built-in form is chosen. Every rendering carries it.
    void SetOutputTemplate(std::shared_ptr<const TGuidTemplate> outputTemplate);

    TGuidListModel *List() const { return m_list; }

    // The clock of the time-ordered generator (tests stand it still).
    void SetTimeOrderedClock(TGuidV7Generator::TClock clock);

    // A paste or a removal is walking the list and yields to the event loop;
    // a second one (or a run) started from inside the yield is refused.
    bool Busy() const { return m_busy; }
    // Asks the paste or removal under way to stop; it keeps what it has.
    void RequestStop() { m_stopRequest = true; }
    bool StopRequested() const { return m_stopRequest; }

    // A run of Parameters().GuidCount GUIDs of the chosen kind, appended to
    // the list and announced together at the end; nothing while busy. The
    // list's views should hold their updates around it.
    TGenerationRun Generate();
    // Appends the GUIDs of a text, one per line, as one run; reading is
    // called once the text is known not to be refused, before it is read.
    TPasteRun Paste(const QString &text, const std::function<void()> &reading = {});

    // The selection commands.
    void SelectAll();
    void UnselectAll();
    void InvertSelection();
    // Removes the selected rows, from the bottom up; progress(removed, total)
    // is called every RemovalReportEvery rows, before the stop request is
    // looked at. The current row, read when the walk ends (the user may have
    // moved it meanwhile), follows its row (or the next one kept) into the
    // result.
    TRemovalRun RemoveSelected(const std::function<int()> &currentRow,
                               const std::function<void(int, int)> &progress = {});
    void Clear();

    // The text a copy puts on the clipboard: every line (or every selected
    // line) ending in CR LF, without the blanks and control characters that
    // end the last one.
    QString CopyText(bool selectedOnly) const;
    // The text a save writes: every line (or every selected line) ending in
    // CR LF, handed to write in pieces of whole lines, so that a list of any
    // length needs one piece in memory.
    void WriteSaveText(bool selectedOnly, const std::function<void(QStringView)> &write) const;

signals:
    void parametersChanged();

private:
    TGuidParameters m_parameters;
    std::shared_ptr<const TGuidTemplate> m_outputTemplate;
    TGuidListModel *m_list = nullptr;
    // One for the session's life, so that every run goes on rising.
    TGuidV7Generator m_timeOrderedGenerator;
    bool m_busy = false;
    bool m_stopRequest = false;
};
