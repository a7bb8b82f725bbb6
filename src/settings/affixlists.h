#pragma once
// The prefix and suffix lists: their built-in items, the normalised form the
// editor and the settings file use, and their two sections of the file.

#include <QString>
#include <QStringList>

class TIniDocument;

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

// Drops the empty texts; texts made of blanks stay.
QStringList RemoveEmptyTexts(const QStringList &texts);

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

// Replaces `section` by the box's text and items, normalised without empty
// texts, as keys "1", "2", ... with bracket-quoted values. An empty list
// writes no section at all.
void SaveListSection(TIniDocument &ini, const QString &section, const QString &boxText,
                     const QStringList &items);
