/*
 * Turns one copy request from outside the window into the text of a fresh GUID. The form is
 * resolved first into render options, which are either a built-in format index or a parsed user
 * template. Only after that is a GUID drawn, either time-ordered from the copier's own generator
 * or a plain new one, and then formatted. Every failure comes back as a reason string rather than
 * an exception: an unknown form, a template the parser refuses, or an EQuorvaleError raised while
 * generating.
 */
#include "guidcopy.h"

#include "errors.h"
#include "guid.h"

namespace {

// Names are compared without regard to letter case, and the first form in the list that matches
// wins.
const TOutputForm *FindForm(const QList<TOutputForm> &forms, const QString &name)
{
    for (const TOutputForm &form : forms)
        if (form.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &form;
    return nullptr;
}

// A user form's template, parsed; false with the reason when it is refused.
bool UseTemplate(const TOutputForm &form, TGuidRenderOptions &options, QString &reason)
{
    // A template that parses is moved into shared, immutable storage on the options; otherwise the
    // parser's error message becomes the reason.
    auto parsed = ParseGuidTemplate(form.Template);
    if (auto *guidTemplate = std::get_if<TGuidTemplate>(&parsed)) {
        options.Template = std::make_shared<const TGuidTemplate>(std::move(*guidTemplate));
        return true;
    }
    reason = QStringLiteral("the form '%1' is refused: %2")
                 .arg(form.Name, std::get<TGuidTemplateError>(parsed).Message);
    return false;
}

// The form named on the command line or in a call: an index, a built-in
// key, else a user form's name (any letter case).
bool ChooseForm(const TGuidCopySource &source, const QString &form, TGuidRenderOptions &options,
                QString &reason)
{
    // With no form given, a chosen user form that no longer exists in the list falls back to the
    // format index in the parameters, and an index out of range falls back to DefaultGuidFormat.
    if (form.isEmpty()) {
        if (const TOutputForm *chosen = source.ChosenOutputForm.isEmpty()
                                            ? nullptr
                                            : FindForm(source.OutputForms, source.ChosenOutputForm))
            return UseTemplate(*chosen, options, reason);
        options.FormatIndex = IsGuidFormatIndex(source.Parameters.GuidFormat) ? source.Parameters.GuidFormat
                                                                              : DefaultGuidFormat;
        return true;
    }
    bool isNumber = false;
    const int index = form.toInt(&isNumber);
    // A number that is not a valid index is never looked up as a key, so a text such as "99" can
    // still match a user form of that name.
    if (isNumber && IsGuidFormatIndex(index)) {
        options.FormatIndex = index;
        return true;
    }
    if (const int keyed = FormatKeyToIndex(form); !isNumber && keyed >= 0) {
        options.FormatIndex = keyed;
        return true;
    }
    if (const TOutputForm *own = FindForm(source.OutputForms, form))
        return UseTemplate(*own, options, reason);
    reason =
        QStringLiteral("unknown form '%1': give a key or an index from %2, or the name of one of your forms")
            .arg(form, GuidFormatRange());
    return false;
}

} // namespace

bool TGuidCopier::NewGuidText(const TGuidCopySource &source, const QString &form, QString &textOrReason)
{
    const TGuidParameters &p = source.Parameters;
    TGuidRenderOptions options;
    options.LowerCase = p.LowerCase;
    options.SwapBytes = p.SwapBytes;
    if (p.Prefix)
        options.Prefix = p.PrefixStr;
    if (p.Suffix)
        options.Suffix = p.SuffixStr;
    // The form is resolved before any GUID is made, so a refused request leaves the time-ordered
    // sequence untouched.
    if (!ChooseForm(source, form, options, textOrReason))
        return false;
    try {
        // EOSError derives from EQuorvaleError, so a failing random source is caught below.
        const TGuid guid = p.GuidKind == TGuidKind::TimeOrdered ? m_timeOrdered.Next() : NewGuid(p.WinCompat);
        textOrReason = FormatGuid(guid, options);
        return true;
    } catch (const EQuorvaleError &error) {
        textOrReason = error.Message();
        return false;
    }
}
