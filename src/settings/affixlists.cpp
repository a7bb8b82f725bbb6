#include "affixlists.h"

#include "inidocument.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <utility>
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
    return NormaliseList(QStringList(texts));
}

namespace {

// A text's place in a list. 32 bits are plenty (a list comes from a file of
// at most 64 MiB, or from an editor) and halve what sorting a long list costs.
using TPosition = std::uint32_t;

// Puts the text at position[i] at i, for every i, by following the
// permutation's cycles: no second list is made.
void Reorder(QStringList &texts, std::vector<TPosition> &position)
{
    for (TPosition start = 0; start < position.size(); ++start) {
        if (position[start] == start)
            continue;
        QString first = std::move(texts[start]);
        TPosition at = start;
        while (position[at] != start) {
            const TPosition from = position[at];
            texts[at] = std::move(texts[from]);
            position[at] = at;
            at = from;
        }
        texts[at] = std::move(first);
        position[at] = at;
    }
}

// True when each text comes after the one before it: the texts are what
// NormaliseList makes of them, as the lists the program keeps are.
bool IsStrictlyOrdered(const QStringList &texts, const TListOrder &order)
{
    for (qsizetype i = 1; i < texts.size(); ++i) {
        if (order.Compare(texts.at(i - 1), texts.at(i)) >= 0)
            return false;
    }
    return true;
}

} // namespace

QStringList NormaliseList(QStringList &&texts)
{
    const TListOrder order;
    // A list the program wrote reads back in order: nothing to do.
    if (IsStrictlyOrdered(texts, order))
        return std::move(texts);

    // A stable sort keeps equal texts in the order given, so the first of
    // each run of duplicates is the one given first. Positions are sorted
    // rather than the texts: a long list then costs a few bytes per text to
    // sort, not a second list.
    QStringList sorted = std::move(texts);
    std::vector<TPosition> position(std::size_t(sorted.size()));
    std::iota(position.begin(), position.end(), TPosition(0));
    std::stable_sort(position.begin(), position.end(),
                     [&](TPosition a, TPosition b) { return order.Compare(sorted.at(a), sorted.at(b)) < 0; });
    Reorder(sorted, position);
    const auto end = std::unique(sorted.begin(), sorted.end(), [&order](const QString &a, const QString &b) {
        return order.Compare(a, b) == 0;
    });
    sorted.erase(end, sorted.end());
    return sorted;
}

QStringList RemoveEmptyTexts(QStringList &&texts)
{
    texts.removeIf([](const QString &text) { return text.isEmpty(); });
    return std::move(texts);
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
    items = NormaliseList(std::move(values));
    return true;
}

QStringList ListSections()
{
    return {SectionPrefixes, SectionSuffixes};
}

void TListSectionReader::Take(const QString &section, const TIniLine &line)
{
    TList &list = section.compare(SectionPrefixes, Qt::CaseInsensitive) == 0 ? m_prefixes : m_suffixes;
    list.Found = true;
    // Each line with "=" counts, as in LoadListSection.
    if (line.HasValue)
        list.Items.append(UnquoteBrackets(line.Value));
}

void TListSectionReader::ApplyTo(QStringList &prefixes, QStringList &suffixes)
{
    if (m_prefixes.Found)
        prefixes = NormaliseList(std::move(m_prefixes.Items));
    if (m_suffixes.Found)
        suffixes = NormaliseList(std::move(m_suffixes.Items));
}

QStringList ListSectionItems(const QString &boxText, const QStringList &items)
{
    // The usual case: a normalised list, the box empty or showing one of its
    // items as spelled there. The list is then written as it is, shared
    // rather than copied: it may be long.
    const TListOrder order;
    if (IsStrictlyOrdered(items, order) && !items.contains(QString())) {
        if (boxText.isEmpty())
            return items;
        const auto at = std::lower_bound(
            items.cbegin(), items.cend(), boxText,
            [&order](const QString &a, const QString &b) { return order.Compare(a, b) < 0; });
        if (at != items.cend() && *at == boxText)
            return items;
    }
    QStringList all;
    all.reserve(items.size() + 1);
    all.append(boxText);
    all.append(items);
    return RemoveEmptyTexts(NormaliseList(std::move(all)));
}

void SaveListSection(TIniDocument &ini, const QString &section, const QString &boxText,
                     const QStringList &items)
{
    WriteListSection(ini, {section, ListSectionItems(boxText, items)});
}

void WriteListSection(TIniDocument &ini, const TIniListSection &list)
{
    ini.EraseSection(list.Name);
    for (qsizetype i = 0; i < list.Items.size(); ++i)
        ini.WriteString(list.Name, QString::number(i + 1), QuoteBrackets(list.Items.at(i)));
}
