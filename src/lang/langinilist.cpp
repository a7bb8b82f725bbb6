#include "langinilist.h"

#include "fileio.h"
#include "inidocument.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace {

const QString LongPathPrefix = QStringLiteral("\\\\?\\");

bool IsSeparator(QChar c)
{
    return c == u'/' || (QDir::separator() == u'\\' && c == u'\\');
}

} // namespace

QString AddLongPathPrefix(const QString &path)
{
    if (path.startsWith(QStringLiteral("\\\\")))
        return path;
    return LongPathPrefix + path;
}

QString RemoveLongPathPrefix(const QString &path)
{
    if (path.startsWith(LongPathPrefix))
        return path.mid(LongPathPrefix.size());
    return path;
}

void FindFiles(const QString &mask, const QString &folder, QStringList &result)
{
    // Qt adds the long-path prefix itself where Windows needs it, so the
    // listing works on the plain folder path on every system.
    QString base = folder;
    if (!base.isEmpty() && IsSeparator(base.back()))
        base.chop(1);
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return;
    // Files and links to files, hidden ones too; never folders, devices or
    // pipes (reading a pipe could block for ever).
    const QStringList names =
        dir.entryList(QStringList{mask}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names)
        result.append(base + QDir::separator() + name);
}

const TLangIniListItem *TLangIniList::Items(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return &m_items[std::size_t(index)];
}

void TLangIniList::Scan(const QString &folder, const QString &extension)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    QStringList paths;
    FindFiles(QStringLiteral("*.") + extension, folder, paths);

    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(paths.begin(), paths.end(),
                     [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });

    for (const QString &path : std::as_const(paths)) {
        if (!IsRegularFile(path))
            continue;
        TIniDocument ini;
        try {
            // Without a byte-order mark the Info names are taken in the
            // system code page, as translators' tools have always done.
            // Only the Info section is kept: a large file must not hold up
            // the start of the program.
            ini.LoadSectionFromFile(path, InfoSection, {KeyLangNameEnglish, KeyLangNameNative},
                                    TIniDocument::NoBomEncoding::SystemCodePage);
        } catch (const TFileError &error) {
            // One unreadable file must not cost the user the whole menu; the
            // reason waits for whoever chose that file.
            m_readErrors.insert(path, error.Message());
            continue;
        }
        if (!ini.ValueExists(InfoSection, KeyLangNameEnglish) ||
            !ini.ValueExists(InfoSection, KeyLangNameNative))
            continue;
        m_items.push_back(TLangIniListItem{path, ini.ReadString(InfoSection, KeyLangNameEnglish, QString()),
                                           ini.ReadString(InfoSection, KeyLangNameNative, QString())});
    }
}

void TLangIniList::GetLanguageNames(QStringList &list, const QString &separator) const
{
    list.clear();
    for (const TLangIniListItem &item : m_items) {
        if (item.LangNameEnglish == item.LangNameNative)
            list.append(item.LangNameEnglish);
        else
            list.append(item.LangNameEnglish + separator + item.LangNameNative);
    }
}
