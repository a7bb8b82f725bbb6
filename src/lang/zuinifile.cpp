#include "zuinifile.h"

#include "asciitext.h"
#include "fileio.h"

QStringList SplitZuIniLines(const QString &text)
{
    QStringList lines;
    const qsizetype nul = text.indexOf(QChar(0));
    const QStringView all = nul < 0 ? QStringView(text) : QStringView(text).first(nul);
    qsizetype pos = 0;
    while (pos < all.size()) {
        qsizetype end = pos;
        while (end < all.size() && all[end] != u'\r' && all[end] != u'\n')
            ++end;
        lines.append(all.sliced(pos, end - pos).toString());
        if (end < all.size() && all[end] == u'\r' && end + 1 < all.size() && all[end + 1] == u'\n')
            ++end;
        pos = end + 1;
    }
    return lines;
}

QString DecodeLangFileBytes(QByteArrayView bytes, QStringConverter::Encoding encoding)
{
    // Without its mark, UTF-8 is read as the settings file and the folder
    // scan read it, so that all three agree on every byte.
    if (encoding == QStringConverter::Utf8 && !bytes.startsWith(QByteArrayView("\xEF\xBB\xBF")))
        return DecodeUtf8OrLatin1(bytes);
    // The decoder skips the encoding's own byte-order mark and replaces
    // invalid sequences and lone surrogates with U+FFFD.
    return DecodeText(bytes, encoding);
}

// --- TZuIniItem

QString TZuIniItem::GetLine() const
{
    switch (m_itemType) {
    case iitKeyValue:
        return m_key + u'=' + m_value;
    case iitComment:
        return u';' + m_value;
    case iitTextLine:
        break;
    }
    return m_value;
}

void TZuIniItem::Assign(const TZuIniItem &other)
{
    m_itemType = other.m_itemType;
    m_key = other.m_key;
    m_value = other.m_value;
}

// --- TZuIniSectionItems

TZuIniItem *TZuIniSectionItems::Items(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return m_items[std::size_t(index)].get();
}

TZuIniItem *TZuIniSectionItems::Add()
{
    m_items.push_back(std::make_unique<TZuIniItem>());
    return m_items.back().get();
}

int TZuIniSectionItems::IndexOfKey(const QString &key) const
{
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const TZuIniItem &item = *m_items[i];
        if (item.ItemType() == iitKeyValue && SameAsciiName(item.Key(), key))
            return int(i);
    }
    return -1;
}

QString TZuIniSectionItems::ReadString(const QString &key, const QString &defaultValue) const
{
    const int index = IndexOfKey(key);
    return index < 0 ? defaultValue : m_items[std::size_t(index)]->Value();
}

QString TZuIniSectionItems::GetText() const
{
    QString text;
    for (const auto &item : m_items)
        text += item->GetLine() + QStringLiteral("\r\n");
    return text;
}

// --- TZuIniSection

QString TZuIniSection::GetText() const
{
    if (m_name.isEmpty())
        return m_items.GetText();
    return u'[' + m_name + u']' + QStringLiteral("\r\n") + m_items.GetText();
}

// --- TZuIniSections

TZuIniSection *TZuIniSections::Items(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return m_sections[std::size_t(index)].get();
}

TZuIniSection *TZuIniSections::Add()
{
    m_sections.push_back(std::make_unique<TZuIniSection>());
    return m_sections.back().get();
}

int TZuIniSections::IndexOfSection(const QString &name) const
{
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        if (SameAsciiName(m_sections[i]->Name(), name))
            return int(i);
    }
    return -1;
}

TZuIniSection *TZuIniSections::GetSection(const QString &name, bool createIfMissing)
{
    const int index = IndexOfSection(name);
    if (index >= 0)
        return m_sections[std::size_t(index)].get();
    if (!createIfMissing)
        return nullptr;
    TZuIniSection *section = Add();
    section->SetName(name);
    return section;
}

QString TZuIniSections::GetText() const
{
    QString text;
    for (const auto &section : m_sections)
        text += section->GetText() + m_lineBreak;
    return text;
}

// --- TZuIniFile

TZuIniFile::TZuIniFile(const QString &fileName, bool ignoreSaveErrors, QStringConverter::Encoding encoding)
    : m_fileName(fileName), m_encoding(encoding), m_ignoreSaveErrors(ignoreSaveErrors)
{
    m_sections.SetLineBreak(m_lineBreak);
    Load();
}

TZuIniFile::TZuIniFile(const QString &fileName, QStringConverter::Encoding encoding)
    : TZuIniFile(fileName, false, encoding)
{}

TZuIniFile::~TZuIniFile()
{
    if (!m_updateOnFree)
        return;
    try {
        Save();
    } catch (...) {
        // Nothing can be reported from here.
    }
}

void TZuIniFile::Clear()
{
    m_sections.Clear();
}

void TZuIniFile::Load()
{
    Clear();
    if (!IsRegularFile(m_fileName))
        return;
    ParseText(DecodeLangFileBytes(ReadWholeFile(m_fileName), m_encoding));
}

void TZuIniFile::ParseText(const QString &text)
{
    Clear();
    TZuIniSection *current = m_sections.Add();
    for (const QString &rawLine : SplitZuIniLines(text)) {
        const QString line = TrimControlView(rawLine).toString();
        if (line.isEmpty())
            continue;
        if (line.size() > 1 && line.startsWith(u'[') && line.endsWith(u']')) {
            current = m_sections.Add();
            current->SetName(TrimControlView(QStringView(line).sliced(1, line.size() - 2)).toString());
            continue;
        }
        TZuIniItem *item = current->Items().Add();
        if (line.startsWith(u';')) {
            item->SetItemType(iitComment);
            item->SetValue(line.mid(1));
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0) {
            item->SetItemType(iitKeyValue);
            item->SetKey(line.left(eq));
            item->SetValue(line.mid(eq + 1));
        } else {
            item->SetItemType(iitTextLine);
            item->SetValue(line);
        }
    }
}

TZuIniSection *TZuIniFile::GetSection(const QString &name, bool createIfMissing)
{
    return m_sections.GetSection(name, createIfMissing);
}

QString TZuIniFile::GetText() const
{
    return m_sections.GetText();
}

void TZuIniFile::SaveToFile(const QString &fileName)
{
    if (TrimControlView(fileName).isEmpty())
        return;
    QStringEncoder encoder(m_encoding,
                           m_writeBom ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    QString text;
    for (const QString &line : SplitZuIniLines(GetText()))
        text += line + m_lineBreak;
    try {
        WriteWholeFile(fileName, encoder.encode(text));
    } catch (const TFileError &) {
        if (!m_ignoreSaveErrors)
            throw;
    }
}
