#pragma once
// The list of language files found in the language folder, with the names
// each file gives itself in its Info section.

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

struct TLangIniListItem
{
    QString FileName; // full path
    QString LangNameEnglish;
    QString LangNameNative;
};

class TLangIniList
{
public:
    const QString InfoSection = QStringLiteral("Info");
    const QString KeyLangNameEnglish = QStringLiteral("LangName_InEnglish");
    const QString KeyLangNameNative = QStringLiteral("LangName_Native");

    // Appends every file "*.<extension>" directly in the folder whose Info
    // section names the language, in path order without regard to case. A
    // missing folder (or one that is a file) adds nothing; files that cannot
    // be read or lack a name are skipped, and ReadError keeps why a file
    // could not be read.
    void Scan(const QString &folder, const QString &extension);

    int Count() const { return int(m_items.size()); }
    // The item at a position, or null outside 0..Count()-1.
    const TLangIniListItem *Items(int index) const;
    void Clear()
    {
        m_items.clear();
        m_readErrors.clear();
    }
    // The message of the error that kept a scanned file out of the list
    // (TFileError: it names the file and says why); empty for any other path.
    QString ReadError(const QString &path) const { return m_readErrors.value(path); }

    // One name per listed file: "English<separator>Native", or the English
    // name alone when both are equal.
    void GetLanguageNames(QStringList &list, const QString &separator) const;

private:
    std::vector<TLangIniListItem> m_items;
    QHash<QString, QString> m_readErrors; // path -> message
};

// Appends to result the full path of every file (not folder) directly in
// folder whose name matches mask ("*.ini"), hidden files included. Names are
// matched without regard to case, as Windows does.
void FindFiles(const QString &mask, const QString &folder, QStringList &result);

// "\\?\" in front of a path that does not start with two backslashes; the
// Windows form for paths longer than MAX_PATH.
QString AddLongPathPrefix(const QString &path);
// Removes a leading "\\?\" again.
QString RemoveLongPathPrefix(const QString &path);
