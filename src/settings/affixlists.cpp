#include "affixlists.h"

#include "inidocument.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <numeric>
#include <vector>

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
// Each text's collation key is made once: a list of many thousands is then
// sorted by plain key comparisons rather than by the collator each time.
class TListOrder
{
public:
    explicit TListOrder(const QStringList &texts) : m_texts(texts)
    {
        QCollator collator{QLocale()};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        m_keys.reserve(std::size_t(texts.size()));
        for (const QString &text : texts)
            m_keys.push_back(collator.sortKey(text));
    }

    // Compares the texts at two positions of the list.
    int Compare(qsizetype a, qsizetype b) const
    {
        const int byLocale = m_keys[std::size_t(a)].compare(m_keys[std::size_t(b)]);
        if (byLocale != 0)
            return byLocale;
        return m_texts.at(a).compare(m_texts.at(b), Qt::CaseInsensitive);
    }

private:
    const QStringList &m_texts;
    std::vector<QCollatorSortKey> m_keys;
};

} // namespace

QStringList NormaliseList(const QStringList &texts)
{
    // A stable sort keeps equal texts in the order given, so the first of
    // each run of duplicates is the one given first.
    const TListOrder order(texts);
    std::vector<qsizetype> positions(std::size_t(texts.size()));
    std::iota(positions.begin(), positions.end(), qsizetype(0));
    std::stable_sort(positions.begin(), positions.end(),
                     [&order](qsizetype a, qsizetype b) { return order.Compare(a, b) < 0; });
    const auto end = std::unique(positions.begin(), positions.end(),
                                 [&order](qsizetype a, qsizetype b) { return order.Compare(a, b) == 0; });
    QStringList sorted;
    sorted.reserve(end - positions.begin());
    for (auto it = positions.begin(); it != end; ++it)
        sorted.append(texts.at(*it));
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
