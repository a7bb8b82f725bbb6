/*
 * Stores the user's output forms in an INI document and reads them back, refusing a section that
 * does not hold a consistent list. Texts are escaped by EncodeOutputFormText, bracket-quoted, and
 * written under numbered Name and Template keys after a Count. ReadOutputForms undoes both steps
 * and runs ParseSection, which checks the count, each name and each template. A section that fails
 * reads as the starter forms. OutputFormsDamaged, DamagedOutputFormsCopies and
 * KeepDamagedOutputForms rerun the same check, so that a save can keep the unreadable lines
 * elsewhere before WriteOutputForms replaces them.
 */
#include "outputformsection.h"

#include "inidocument.h"

#include <QSet>

namespace {

const QString KeyCount = QStringLiteral("Count");

// Keys count from 1 in the file while indexes count from 0, so index 0 gives "Name1".
QString NameKey(qsizetype index)
{
    return QStringLiteral("Name%1").arg(index + 1);
}

QString TemplateKey(qsizetype index)
{
    return QStringLiteral("Template%1").arg(index + 1);
}

bool NeedsEscape(QChar c)
{
    return c == u'%' || c.unicode() < 0x20 || c.unicode() == 0x7F;
}

int HexValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    // -1 marks a character that is not a hex digit, which makes DecodeOutputFormText keep the "%"
    // as text.
    return -1;
}

// Why the section is not a list of forms, or nothing when it is one.
std::optional<QString> ParseSection(const TIniDocument &ini, QList<TOutputForm> &forms)
{
    const QString &section = SectionOutputForms;
    bool counted = false;
    // A missing key reads as an empty string, which toInt refuses, so an absent Count counts as
    // damage.
    const int count = ini.ReadString(section, KeyCount, QString()).toInt(&counted);
    if (!counted || count < 0 || count > MaxOutputForms)
        return QStringLiteral("%1 is not a number of forms from 0 to %2").arg(KeyCount).arg(MaxOutputForms);
    QSet<QString> names;
    for (int i = 0; i < count; ++i) {
        if (!ini.ValueExists(section, NameKey(i)) || !ini.ValueExists(section, TemplateKey(i)))
            return QStringLiteral("%1 or %2 is missing").arg(NameKey(i), TemplateKey(i));
        TOutputForm form{DecodeOutputFormText(UnquoteBrackets(ini.ReadString(section, NameKey(i), {}))),
                         DecodeOutputFormText(UnquoteBrackets(ini.ReadString(section, TemplateKey(i), {})))};
        if (const std::optional<TOutputFormNameError> refusal = RefuseOutputFormName(form.Name))
            return QStringLiteral("%1: %2").arg(NameKey(i), refusal->Message);
        // Duplicates are found through FindOutputForm, so two names it matches count as the same
        // name.
        if (FindOutputForm(forms, form.Name) >= 0)
            return QStringLiteral("%1: \"%2\" is there twice").arg(NameKey(i), form.Name);
        const auto parsed = ParseGuidTemplate(form.Template);
        if (const auto *error = std::get_if<TGuidTemplateError>(&parsed))
            return QStringLiteral("%1: %2 at column %3")
                .arg(TemplateKey(i), error->Message)
                .arg(error->Column);
        forms.append(std::move(form));
    }
    // A key past the count would be lost at the next save.
    if (ini.ValueExists(section, NameKey(count)))
        return QStringLiteral("%1 lists more forms than %2 says").arg(section, KeyCount);
    return std::nullopt;
}

} // namespace

QString EncodeOutputFormText(const QString &text)
{
    QString stored;
    stored.reserve(text.size());
    for (const QChar c : text) {
        if (NeedsEscape(c))
            stored += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            stored += c;
    }
    return stored;
}

QString DecodeOutputFormText(const QString &stored)
{
    QString text;
    text.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const QChar c = stored[i];
        // Both hex digits must exist and be valid, so "%4" at the end of the text, or "%G1", is
        // kept character by character.
        const int high = c == u'%' && i + 2 < stored.size() ? HexValue(stored[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(stored[i + 2]) : -1;
        if (low >= 0) {
            text += QChar(char16_t(high * 16 + low));
            i += 2;
        } else {
            text += c;
        }
    }
    return text;
}

QList<TOutputForm> ReadOutputForms(const TIniDocument &ini, QString *note)
{
    if (!ini.SectionExists(SectionOutputForms))
        return StarterOutputForms();
    QList<TOutputForm> forms;
    // On damage the partly filled forms are dropped, and the starter forms are returned instead.
    if (const std::optional<QString> damage = ParseSection(ini, forms)) {
        if (note)
            *note = QStringLiteral("Section [%1] of the settings file is damaged (%2); the starter forms are "
                                   "used, and the next save keeps the section as [%3]")
                        .arg(SectionOutputForms, *damage, SectionDamagedOutputForms);
        return StarterOutputForms();
    }
    return forms;
}

bool OutputFormsDamaged(const TIniDocument &ini)
{
    QList<TOutputForm> unused;
    return ini.SectionExists(SectionOutputForms) && ParseSection(ini, unused).has_value();
}

QList<TIniSectionCopy> DamagedOutputFormsCopies(const TIniDocument &ini)
{
    if (!OutputFormsDamaged(ini))
        return {};
    return {{SectionOutputForms, SectionDamagedOutputForms}};
}

void KeepDamagedOutputForms(TIniDocument &ini)
{
    if (OutputFormsDamaged(ini))
        ini.AppendLines(SectionDamagedOutputForms, ini.EntryView(SectionOutputForms));
}

void WriteOutputForms(TIniDocument &ini, const QList<TOutputForm> &forms)
{
    // The whole section is erased first, so keys from a longer earlier list do not remain past the
    // new Count.
    ini.EraseSection(SectionOutputForms);
    ini.WriteInteger(SectionOutputForms, KeyCount, int(forms.size()));
    for (qsizetype i = 0; i < forms.size(); ++i) {
        ini.WriteString(SectionOutputForms, NameKey(i), QuoteBrackets(EncodeOutputFormText(forms[i].Name)));
        ini.WriteString(SectionOutputForms, TemplateKey(i),
                        QuoteBrackets(EncodeOutputFormText(forms[i].Template)));
    }
}
