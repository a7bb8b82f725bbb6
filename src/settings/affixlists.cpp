#include "affixlists.h"

#include "inidocument.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

QStringList DefaultPrefixList()
{
    return {QStringLiteral("[Guid(\""), QStringLiteral("<Guid(\""), QStringLiteral("HEXTORAW('")};
}

QStringList DefaultSuffixList()
{
    return {QStringLiteral("\")]"), QStringLiteral("\")>"), QStringLiteral("')")};
}

namespace {

// The locale's case-insensitive order. Texts the collator calls equal but
// that differ by more than letter case (some collations ignore control
// characters, for instance) are ordered by their case-folded form instead,
// so that only case variants count as duplicates and no other text is lost.
class TListOrder
{
public:
    TListOrder() : m_collator(QLocale()) { m_collator.setCaseSensitivity(Qt::CaseInsensitive); }

    int Compare(const QString &a, const QString &b) const
    {
        const int byLocale = m_collator.compare(a, b);
        if (byLocale != 0)
            return byLocale;
        return a.compare(b, Qt::CaseInsensitive);
    }

private:
    QCollator m_collator;
};

} // namespace

QStringList NormaliseList(const QStringList &texts)
{
    // A stable sort keeps equal texts in the order given, so the first of
    // each run of duplicates is the one given first.
    const TListOrder order;
    QStringList sorted = texts;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&order](const QString &a, const QString &b) { return order.Compare(a, b) < 0; });
    const auto end = std::unique(sorted.begin(), sorted.end(), [&order](const QString &a, const QString &b) {
        return order.Compare(a, b) == 0;
    });
    sorted.erase(end, sorted.end());
    return sorted;
}

QStringList RemoveEmptyTexts(const QStringList &texts)
{
    QStringList kept;
    kept.reserve(texts.size());
    for (const QString &text : texts) {
        if (!text.isEmpty())
            kept.append(text);
    }
    return kept;
}

QStringList ListForEditor(const QString &boxText, const QStringList &items)
{
    return NormaliseList(QStringList{boxText} + items);
}

QStringList ListFromEditor(const QStringList &lines)
{
    QStringList clean;
    clean.reserve(lines.size());
    for (const QString &line : lines)
        clean.append(line.endsWith(u'\r') ? line.chopped(1) : line);
    return RemoveEmptyTexts(NormaliseList(clean));
}

bool LoadListSection(const TIniDocument &ini, const QString &section, QStringList &items)
{
    if (!ini.SectionExists(section))
        return false;
    // Each line with "=" counts, even when a key name repeats: the names
    // carry no meaning, only the values do.
    const std::span<const TIniEntry> entries = ini.EntryView(section);
    QStringList values;
    values.reserve(qsizetype(entries.size()));
    for (const TIniEntry &entry : entries) {
        if (entry.HasValue)
            values.append(UnquoteBrackets(entry.Value));
    }
    items = NormaliseList(values);
    return true;
}

void SaveListSection(TIniDocument &ini, const QString &section, const QString &boxText,
                     const QStringList &items)
{
    ini.EraseSection(section);
    const QStringList list = RemoveEmptyTexts(NormaliseList(QStringList{boxText} + items));
    for (qsizetype i = 0; i < list.size(); ++i)
        ini.WriteString(section, QString::number(i + 1), QuoteBrackets(list.at(i)));
}
