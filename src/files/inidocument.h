#pragma once
// The in-memory INI file used for the settings file and for the Info section
// of language files. Qt's QSettings trims, escapes and orders differently, and
// users edit these files by hand, so the rules live here:
// - reading: byte-order mark chooses UTF-8 / UTF-16 LE / UTF-16 BE, otherwise
//   UTF-8 (or the system code page, on request), with every byte that is
//   not part of a UTF-8 sequence read as Latin-1 (TUtf8OrLatin1Decoder);
//   NUL bytes dropped; lines trimmed; ";"
//   comments, blank lines and lines before the first section are ignored;
//   section and key names match without regard to case;
// - writing: sections and keys in memory order (new keys at the end of their
//   section, new sections at the end), CR LF, UTF-8 with byte-order mark.

#include "asciitext.h"
#include "fileio.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>
#include <vector>

// One line of a section. A line without "=" is kept (so that it survives a
// save) but is not a key: it has no value and no look-up finds it.
struct TIniEntry
{
    QString Key;
    QString Value;
    bool HasValue = true;
};

// One line of a file as the reader takes it, trimmed: a section header, or
// a line within a section (blank lines, comments and lines before the first
// header are never handed on).
struct TIniLine
{
    bool IsHeader = false;
    QStringView Name;  // a header's section name
    QStringView Key;   // the key, or the whole line when it has no "="
    QStringView Value; // empty when the line has no "="
    bool HasValue = false;
};

// A section of numbered keys ("1", "2", ...) whose values are the items,
// bracket-quoted (QuoteBrackets), as it is written to a file.
struct TIniListSection
{
    QString Name;
    QStringList Items;
};

// A section of the file that a merge keeps line for line under another
// name (TIniDocument::MergeIntoFile).
struct TIniSectionCopy
{
    QString Section;
    QString CopyName;
};

class TIniDocument
{
public:
    // How bytes without a byte-order mark are decoded.
    enum class NoBomEncoding
    {
        Utf8,
        SystemCodePage, // the ANSI code page on Windows, UTF-8 on Linux
    };

    TIniDocument() = default;

    // Replaces the content with the file's. A missing file (or a path that is
    // not a regular file) gives an empty content; a file that exists but
    // cannot be read raises TFileError and leaves the content empty.
    void LoadFromFile(const QString &fileName, NoBomEncoding noBom = NoBomEncoding::Utf8);
    void LoadFromBytes(const QByteArray &bytes, NoBomEncoding noBom = NoBomEncoding::Utf8);
    // Replaces the content with one section of the file (every part of it,
    // when its header repeats), read the same way but piece by piece: other
    // sections are skipped without being kept, and reading stops once every
    // key of `keys` has been seen (later lines could not change their values).
    // A large file is thus scanned quickly in little memory. Errors as for
    // LoadFromFile.
    void LoadSectionFromFile(const QString &fileName, const QString &section, const QStringList &keys,
                             NoBomEncoding noBom = NoBomEncoding::Utf8);
    // Replaces the content with the listed sections of the file (case
    // ignored), read piece by piece to the end; the other sections are
    // skipped without being kept. ReadAsLatin1 tells about the whole file.
    // Errors as for LoadFromFile.
    void LoadSectionsFromFile(const QString &fileName, const QStringList &sections,
                              NoBomEncoding noBom = NoBomEncoding::Utf8);
    // The same, except that the headers and lines of `streamedSections` go to
    // `visit`, with the name their section's header gives, instead of being
    // kept (those sections do not exist in the document): a long list is
    // read into its own form without being held a second time as lines.
    using TStreamedLineVisitor = std::function<void(const QString &section, const TIniLine &line)>;
    void LoadSectionsFromFile(const QString &fileName, const QStringList &sections,
                              const QStringList &streamedSections, const TStreamedLineVisitor &visit,
                              NoBomEncoding noBom = NoBomEncoding::Utf8);
    // Reads the file piece by piece and hands every header and every line of
    // a section to visit, in file order, until visit returns false. True
    // when bytes that are not UTF-8 were read as Latin-1. A missing file (or
    // one that is not a regular file) hands on nothing; errors as for
    // LoadFromFile.
    static bool ScanFile(const QString &fileName, NoBomEncoding noBom,
                         const std::function<bool(const TIniLine &)> &visit);
    void SetText(const QString &text);
    // True when the last load from a file or bytes found no byte-order mark
    // and bytes that are not UTF-8, and so read those bytes as Latin-1.
    bool ReadAsLatin1() const { return m_readAsLatin1; }

    // The file as it is written: UTF-8 with byte-order mark, CR LF.
    QByteArray ToBytes() const;
    QString GetText() const;
    // Replaces the file as a whole; raises TFileError.
    void SaveToFile(const QString &fileName) const;
    // Replaces the file as a whole by the file with the document's own
    // sections put in; what is not the program's keeps every byte:
    // - the bytes before the first header and every section not named in
    //   `ownSections` are copied as they stand: line ends, blank lines,
    //   comments, encoding and bytes that are not valid text included;
    // - a section named in `ownSections` is the document's: it stands where
    //   the file first has it when the document read it from there (the
    //   file's other parts of it are dropped), else after the file's
    //   sections; one the document no longer holds is dropped. It is
    //   written in the program's form: CR LF, a blank line after it;
    // - a section named in `copies` is kept where it stands, every line as
    //   it is, under the header of its copy name (a repeated header joins
    //   the section of that name when read, so an earlier copy stays);
    // - `lists` come last, as if written into the document after everything
    //   else (a list without items writes no section), made line by line
    //   as they are written, so a long list is never held as lines.
    // The file keeps its byte-order mark and encoding: UTF-16 stays UTF-16
    // (the program's lines in it too), a file without a mark that reads as
    // UTF-8 keeps having none; a new or empty file is UTF-8 with the mark.
    // A result larger than maxSize, which could not be read back, is not
    // written. The file is read and written piece by piece, so a large file
    // costs little memory. Raises TFileError.
    void MergeIntoFile(const QString &fileName, const QStringList &ownSections,
                       const QList<TIniListSection> &lists = {}, const QList<TIniSectionCopy> &copies = {},
                       NoBomEncoding noBom = NoBomEncoding::Utf8, qint64 maxSize = MaxReadFileSize) const;

    void Clear();

    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    QStringList SectionNames() const;
    // Keys of the section in order (lines without "=" are not keys).
    QStringList KeyNames(const QString &section) const;
    // Every line of the section in order, keys and lines without "=".
    QList<TIniEntry> Entries(const QString &section) const;
    // The same without a copy (a long list needs none); valid until the
    // document changes. Empty for a missing section.
    std::span<const TIniEntry> EntryView(const QString &section) const;

    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
    // Decimal, or hexadecimal after "0x" / "$"; anything else (or a number
    // outside the 32-bit range) gives the default.
    int ReadInteger(const QString &section, const QString &key, int defaultValue) const;
    // Read as an integer: 0 is false, any other integer true.
    bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;

    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBool(const QString &section, const QString &key, bool value);

    // Adds the lines at the end of the section, each as it is: a key that
    // is there already is added again (look-ups find the first).
    void AppendLines(const QString &section, std::span<const TIniEntry> lines);

    void EraseSection(const QString &section);
    void DeleteKey(const QString &section, const QString &key);

private:
    struct Section
    {
        QString Name;
        std::vector<TIniEntry> Entries;
        // Folded key -> 1 + position of its first entry, for the first
        // `Indexed` entries. Lines read are indexed at the next look-up, not
        // while reading: most lines of a large file (a long list, a section
        // this program does not know) are never looked up.
        mutable QHash<QString, int> KeyIndex;
        mutable std::size_t Indexed = 0;
        // Made by reading a file (not by a write after the load).
        bool FromFile = false;
    };

    const Section *FindSection(const QString &name) const;
    Section *FindSection(const QString &name);
    Section &SectionForWrite(const QString &name);
    Section &SectionFromFile(const QString &name);
    const TIniEntry *FindEntry(const QString &section, const QString &key) const;
    static void AddLine(Section &section, const TIniLine &line);
    // One line of the file as the reader takes it; false for a blank line or
    // a comment.
    static bool TakeLine(QStringView rawLine, TIniLine &line);
    // One line of the file; with onlySections (folded names), lines of other
    // sections are dropped.
    void ReadLine(QStringView line, Section *&current, const QSet<QString> *onlySections);
    // Reads the file piece by piece, keeping the sections of onlySections
    // (all when null) and handing the lines of streamed ones (folded names)
    // to visit; stops early once `section` has every key of `keys` (never
    // when keys is empty).
    struct TStreamed
    {
        QSet<QString> Sections;
        TStreamedLineVisitor Visit;
    };
    void LoadPiecewise(const QString &fileName, const QSet<QString> *onlySections, const QString &section,
                       const QStringList &keys, NoBomEncoding noBom, const TStreamed *streamed = nullptr);
    // Calls visit for each line (CR LF, LF or CR ends one). Without `final` an
    // unfinished last line is left; returns how much of the text was used.
    static qsizetype ForEachLine(QStringView text, bool final, const std::function<void(QStringView)> &visit);
    void RebuildSectionIndex();
    static void RebuildKeyIndex(const Section &section);
    // The section's key index, brought up to date with its entries first.
    static const QHash<QString, int> &KeyIndexOf(const Section &section);

    std::vector<Section> m_sections;
    QHash<QString, int> m_sectionIndex; // folded name -> position in m_sections
    bool m_readAsLatin1 = false;
};

// Decimal or hexadecimal ("0x..." longer than two characters, or "$...")
// text to a 32-bit integer; false when the text is not such a number.
bool TryIniTextToInt(const QString &text, int &value);

// Bracket quoting keeps the outer blanks of a value that the reader would
// otherwise trim: "[" + text + "]".
QString QuoteBrackets(const QString &text);
// Removes one leading "[" if present, then one trailing "]" if present.
QString UnquoteBrackets(QStringView text);

// TrimControl (asciitext.h) removes every character with a code of 32 or
// less from both ends, as the reader trims lines, keys and values.
