#pragma once
// TZuIniFile: the reader of language files. Unlike TIniDocument it keeps every
// non-blank line (comments and stray text too), never trims keys or values,
// and stores repeated sections and keys; look-ups find the first. Translators'
// files rely on these rules, so they are kept exactly.

#include "asciitext.h"

#include <QByteArrayView>
#include <QString>
#include <QStringConverter>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

enum TZuIniItemType
{
    iitKeyValue = 0,
    iitComment = 1,
    iitTextLine = 2,
};

class TZuIniItem
{
public:
    TZuIniItemType ItemType() const { return m_itemType; }
    void SetItemType(TZuIniItemType type) { m_itemType = type; }
    const QString &Key() const { return m_key; }
    void SetKey(const QString &key) { m_key = key; }
    const QString &Value() const { return m_value; }
    void SetValue(const QString &value) { m_value = value; }

    // "key=value", ";comment" or the text line itself.
    QString GetLine() const;
    void Assign(const TZuIniItem &other);

private:
    TZuIniItemType m_itemType = iitKeyValue;
    QString m_key;
    QString m_value;
};

class TZuIniSectionItems
{
public:
    int Count() const { return int(m_items.size()); }
    // The item at a position, or null outside 0..Count()-1.
    TZuIniItem *Items(int index) const;
    TZuIniItem *Add();
    void Clear() { m_items.clear(); }

    // First key-value item whose key matches (ASCII letters without case).
    int IndexOfKey(const QString &key) const;
    bool KeyExists(const QString &key) const { return IndexOfKey(key) >= 0; }
    QString ReadString(const QString &key, const QString &defaultValue) const;
    QString GetText() const;

private:
    std::vector<std::unique_ptr<TZuIniItem>> m_items;
};

class TZuIniSection
{
public:
    const QString &Name() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }
    TZuIniSectionItems &Items() { return m_items; }
    const TZuIniSectionItems &Items() const { return m_items; }

    bool KeyExists(const QString &key) const { return m_items.KeyExists(key); }
    QString ReadString(const QString &key, const QString &defaultValue) const
    {
        return m_items.ReadString(key, defaultValue);
    }
    QString GetText() const;

private:
    QString m_name;
    TZuIniSectionItems m_items;
};

class TZuIniSections
{
public:
    int Count() const { return int(m_sections.size()); }
    TZuIniSection *Items(int index) const;
    TZuIniSection *Add();
    void Clear() { m_sections.clear(); }

    int IndexOfSection(const QString &name) const;
    TZuIniSection *GetSection(const QString &name, bool createIfMissing);
    QString GetText() const;

    const QString &LineBreak() const { return m_lineBreak; }
    void SetLineBreak(const QString &lineBreak) { m_lineBreak = lineBreak; }

private:
    std::vector<std::unique_ptr<TZuIniSection>> m_sections;
    QString m_lineBreak = QStringLiteral("\r\n");
};

class TZuIniFile
{
public:
    // Both read the file at once. A file that exists but cannot be read
    // raises TFileError (fileio.h); a missing file gives no sections.
    TZuIniFile(const QString &fileName, bool ignoreSaveErrors, QStringConverter::Encoding encoding);
    TZuIniFile(const QString &fileName, QStringConverter::Encoding encoding);
    // Saves when UpdateOnFree is on. A destructor cannot report a failure, so
    // errors of that last save are always swallowed.
    ~TZuIniFile();

    TZuIniFile(const TZuIniFile &) = delete;
    TZuIniFile &operator=(const TZuIniFile &) = delete;

    void Clear();
    void Load();
    void ParseText(const QString &text);
    TZuIniSection *GetSection(const QString &name, bool createIfMissing);
    QString GetText() const;

    void SetUpdateOnFree(bool updateOnFree) { m_updateOnFree = updateOnFree; }
    bool UpdateOnFree() const { return m_updateOnFree; }
    bool IgnoreSaveErrors() const { return m_ignoreSaveErrors; }
    void SetIgnoreSaveErrors(bool ignore) { m_ignoreSaveErrors = ignore; }
    bool WriteBOM() const { return m_writeBom; }
    void SetWriteBOM(bool writeBom) { m_writeBom = writeBom; }

    // Raise TFileError unless IgnoreSaveErrors is on; a blank name does nothing.
    void SaveToFile(const QString &fileName);
    void Save() { SaveToFile(m_fileName); }

    const QString &FileName() const { return m_fileName; }
    QStringConverter::Encoding Encoding() const { return m_encoding; }
    const QString &LineBreak() const { return m_lineBreak; }
    TZuIniSections &Sections() { return m_sections; }
    const TZuIniSections &Sections() const { return m_sections; }

private:
    QString m_fileName;
    QStringConverter::Encoding m_encoding;
    QString m_lineBreak = QStringLiteral("\r\n");
    TZuIniSections m_sections;
    bool m_updateOnFree = true;
    bool m_ignoreSaveErrors = false;
    bool m_writeBom = true;
};

// A language file's bytes as TZuIniFile reads them in `encoding`: the
// encoding's own byte-order mark is skipped; UTF-8 without one is read by
// TUtf8OrLatin1Decoder (fileio.h), as the other readers do; anything else
// malformed becomes U+FFFD.
QString DecodeLangFileBytes(QByteArrayView bytes, QStringConverter::Encoding encoding);

// One line of a language file as TZuIniFile takes it: trimmed; blank; a
// section header "[name]" (name trimmed); a ";" comment; "key=value" split
// at the first "=" (neither part trimmed further); or a plain text line.
enum class TZuIniLineKind
{
    Blank,
    Section,
    Comment,
    KeyValue,
    Text,
};

struct TZuIniLine
{
    TZuIniLineKind Kind = TZuIniLineKind::Blank;
    QStringView Name;  // section name or key
    QStringView Value; // value, comment text or text line
};

TZuIniLine ParseZuIniLine(QStringView rawLine);

// Reads a language file piece by piece, decoded as DecodeLangFileBytes
// decodes it and split as SplitZuIniLines splits its text (a NUL ends it),
// and hands every line to visit: a file of any size is read in little
// memory. Raises TFileError as ReadWholeFile does (fileio.h).
void ForEachZuIniFileLine(const QString &fileName, QStringConverter::Encoding encoding,
                          const std::function<void(QStringView)> &visit);

// Lines as every text reader here splits them: CR LF, LF and CR end a line,
// a NUL ends the text, and a final line break adds no empty line.
QStringList SplitZuIniLines(const QString &text);

// Section and key names compare with SameAsciiName (asciitext.h).
