#pragma once
// The prefix and suffix lists: their built-in items, the normalised form the
// editor and the settings file use, and their two sections of the file.

#include <QString>
#include <QStringList>

class TIniDocument;
struct TIniLine;
struct TIniListSection;

inline const QString SectionPrefixes = QStringLiteral("PREFIXES");
inline const QString SectionSuffixes = QStringLiteral("SUFFIXES");

// The built-in items, in their order; item n of one pairs with item n of the
// other (attribute in square brackets, in angle brackets, raw-hex call).
QStringList DefaultPrefixList();
QStringList DefaultSuffixList();

// Texts sorted by the user locale's case-insensitive comparison. Texts that
// compare equal are duplicates: the first one given stays, so its spelling
// wins. Empty texts are kept.
QStringList NormaliseList(const QStringList &texts);
QStringList NormaliseList(QStringList &&texts);

// Drops the empty texts; texts made of blanks stay.
QStringList RemoveEmptyTexts(const QStringList &texts);
QStringList RemoveEmptyTexts(QStringList &&texts);

// What the list editor shows: the box's text followed by its items,
// normalised (the text first, so its spelling wins). An empty text stays as
// an empty first line.
QStringList ListForEditor(const QString &boxText, const QStringList &items);

// The editor's lines as the box's new items: normalised, empty lines
// removed. A trailing "\r" (text pasted with CR LF) is not part of a line.
QStringList ListFromEditor(const QStringList &lines);

// The items of `section` in file order, bracket quoting removed, normalised;
// an empty stored value gives an empty item. False (and `items` untouched)
// when the section is absent, so the box keeps what it has.
bool LoadListSection(const TIniDocument &ini, const QString &section, QStringList &items);

// The two list sections.
QStringList ListSections();

// The items of the list sections, taken line by line while the settings
// file is read (TIniDocument::LoadSectionsFromFile with ListSections()
// streamed), so that a long list is held once, as items.
class TListSectionReader
{
public:
    // A header or a line of one of ListSections().
    void Take(const QString &section, const TIniLine &line);
    // Each list the file had, as LoadListSection gives it; a list whose
    // section the file did not have stays untouched.
    void ApplyTo(QStringList &prefixes, QStringList &suffixes);

private:
    struct TList
    {
        bool Found = false;
        QStringList Items;
    };
    TList m_prefixes;
    TList m_suffixes;
};

// What a list section holds: the box's text and items, normalised, without
// empty texts.
QStringList ListSectionItems(const QString &boxText, const QStringList &items);

// Replaces `section` by ListSectionItems as keys "1", "2", ... with
// bracket-quoted values (TIniListSection). An empty list writes no section
// at all.
void SaveListSection(TIniDocument &ini, const QString &section, const QString &boxText,
                     const QStringList &items);
// Replaces the section by the list's items as they are, written as
// SaveListSection writes them.
void WriteListSection(TIniDocument &ini, const TIniListSection &list);
