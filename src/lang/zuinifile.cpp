/*
 * Reads and writes language files in a line-based INI form. Bytes are decoded by
 * DecodeLangFileBytes, or piece by piece by TLangFileDecoder with the same result; they are split
 * into lines by SplitZuIniLines or TakeLines, and each line is classified by ParseZuIniLine.
 * TZuIniFile::ParseText puts lines before any header into an unnamed first section, then opens one
 * TZuIniSection per header, each owning its TZuIniItem list through unique_ptr. GetText rebuilds
 * the text section by section. SaveToFile re-splits that text and joins it with the file's line
 * break before encoding, and the destructor saves when UpdateOnFree is on.
 */
#include "zuinifile.h"

#include "asciitext.h"
#include "fileio.h"

#include <algorithm>
#include <optional>

QStringList SplitZuIniLines(const QString &text)
{
    QStringList lines;
    // Everything from the first NUL on is dropped, so "a\0b" gives the single line "a".
    const qsizetype nul = text.indexOf(QChar(0));
    const QStringView all = nul < 0 ? QStringView(text) : QStringView(text).first(nul);
    qsizetype pos = 0;
    // The loop stops when pos reaches the end, so a trailing break adds no empty line: "a\n" gives
    // ["a"] while "a\n\nb" gives ["a", "", "b"]; empty text gives an empty list.
    while (pos < all.size()) {
        qsizetype end = pos;
        while (end < all.size() && all[end] != u'\r' && all[end] != u'\n')
            ++end;
        lines.append(all.sliced(pos, end - pos).toString());
        // Only a CR directly followed by LF counts as one break; "a\r\rb" gives "a", "", "b".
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

TZuIniLine ParseZuIniLine(QStringView rawLine)
{
    const QStringView line = TrimControlView(rawLine);
    if (line.isEmpty())
        return {};
    // The size check stops a lone "[" from counting as both brackets; "[]" still passes and yields
    // a section with an empty name.
    if (line.size() > 1 && line.startsWith(u'[') && line.endsWith(u']'))
        return {TZuIniLineKind::Section, TrimControlView(line.sliced(1, line.size() - 2)), {}};
    // This test comes before the "=" split, so ";a=b" is a comment, not a key named ";a".
    if (line.startsWith(u';'))
        return {TZuIniLineKind::Comment, {}, line.sliced(1)};
    // Splitting at the first "=" makes "a=b=c" key "a" with value "b=c", and "=x" a key that is
    // empty.
    const qsizetype eq = line.indexOf(u'=');
    if (eq >= 0)
        return {TZuIniLineKind::KeyValue, line.first(eq), line.sliced(eq + 1)};
    return {TZuIniLineKind::Text, {}, line};
}

namespace {

// Decodes a language file piece by piece exactly as DecodeLangFileBytes
// decodes it whole.
class TLangFileDecoder
{
public:
    explicit TLangFileDecoder(QStringConverter::Encoding encoding) : m_encoding(encoding) {}

    QString Decode(QByteArrayView bytes)
    {
        // The decoder is chosen once, from the first piece only.
        if (!m_started) {
            // The first piece is large enough to hold any byte-order mark.
            m_started = true;
            // This mirrors DecodeLangFileBytes: a QStringDecoder is used for any encoding but
            // UTF-8, and for UTF-8 that starts with its mark; otherwise m_decoder stays empty and
            // every piece goes through TUtf8OrLatin1Decoder.
            if (m_encoding != QStringConverter::Utf8 || bytes.startsWith(QByteArrayView("\xEF\xBB\xBF")))
                m_decoder.emplace(m_encoding);
        }
        if (!m_decoder)
            return m_utf8OrLatin1.Decode(bytes);
        // A high surrogate held back from the previous piece goes in front, so a pair split across
        // pieces is joined again.
        QString text = m_held + m_decoder->decode(bytes);
        m_held.clear();
        // A pair may be split between two pieces: its first half waits for
        // the next piece before lone halves are replaced.
        if (!text.isEmpty() && text.back().isHighSurrogate()) {
            m_held = text.back();
            text.chop(1);
        }
        ReplaceLoneSurrogates(text);
        return text;
    }

    QString Finish()
    {
        // On the QStringDecoder path, only a held high surrogate can be left; with no piece to
        // follow it is alone and goes through ReplaceLoneSurrogates.
        if (!m_decoder)
            return m_utf8OrLatin1.Finish();
        QString rest = m_held;
        ReplaceLoneSurrogates(rest);
        return rest;
    }

private:
    QStringConverter::Encoding m_encoding;
    bool m_started = false;
    // Empty means the UTF-8-or-Latin-1 path is in use.
    std::optional<QStringDecoder> m_decoder;
    TUtf8OrLatin1Decoder m_utf8OrLatin1;
    // At most one high surrogate from the end of the last piece.
    QString m_held;
};

// Hands every finished line of `text` to visit and returns how much of the
// text was used; an unfinished last line is left unless `final`.
qsizetype TakeLines(QStringView text, bool final, const std::function<void(QStringView)> &visit)
{
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = pos;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        // A line with no break at the end of a non-final text may go on in the next piece, so it
        // is left unread and pos stays at its start.
        if (end == text.size() && !final)
            break;
        visit(text.sliced(pos, end - pos));
        // A CR LF split between two pieces gives an extra empty line, which
        // no reader of these lines takes for anything.
        if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n')
            ++end;
        pos = end + 1;
    }
    // A final text with no closing break sets pos one past the end: "ab" gives end 2, pos 3, and 2
    // is returned.
    return std::min(pos, text.size());
}

} // namespace

void ForEachZuIniFileLine(const QString &fileName, QStringConverter::Encoding encoding,
                          const std::function<void(QStringView)> &visit)
{
    // A missing or non-regular file hands out no lines and raises nothing.
    if (!IsRegularFile(fileName))
        return;
    TLangFileDecoder decoder(encoding);
    // Decoded text not yet handed out as lines.
    QString pending;
    bool ended = false;
    // Text from a NUL on is cut off, and ended is set, so a NUL ends the whole file just as it
    // does in SplitZuIniLines.
    const auto append = [&](const QString &text) {
        const qsizetype nul = text.indexOf(QChar(0));
        pending += nul < 0 ? QStringView(text) : QStringView(text).first(nul);
        ended = nul >= 0;
    };
    ReadFileInChunks(fileName, MaxReadFileSize, [&](QByteArrayView chunk) {
        append(decoder.Decode(chunk));
        // Once a NUL is seen, ended makes TakeLines take the pending text as final, its last line
        // included.
        pending.remove(0, TakeLines(pending, ended, visit));
        // Returns false after a NUL, since nothing past it is used.
        return !ended;
    });
    // Finish is skipped after a NUL because whatever it returns would be cut off anyway.
    if (!ended)
        append(decoder.Finish());
    // Hands out the last line when the file ends without a break.
    TakeLines(pending, true, visit);
}

// --- TZuIniItem

QString TZuIniItem::GetLine() const
{
    // A text line has no marker, so it is written back as its value alone.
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
    // Out-of-range indexes give null instead of failing.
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
    // The first match wins, so later duplicates are never read; comments and text lines never
    // match, even when their value looks like "key=value".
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
    // The value comes back untrimmed, exactly as stored.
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
    // The unnamed section that ParseText puts first is written with no header line.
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
    // A new section is appended after every existing one.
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
    // Keeps the sections' separator the same as the file's line break.
    m_sections.SetLineBreak(m_lineBreak);
    Load();
}

TZuIniFile::TZuIniFile(const QString &fileName, QStringConverter::Encoding encoding)
    : TZuIniFile(fileName, false, encoding)
{}

TZuIniFile::~TZuIniFile()
{
    // Save can raise TFileError, so it is wrapped to keep the exception out of the destructor.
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
    // Clearing first means that a missing file leaves no sections at all, not the old ones.
    Clear();
    if (!IsRegularFile(m_fileName))
        return;
    ParseText(DecodeLangFileBytes(ReadWholeFile(m_fileName), m_encoding));
}

void TZuIniFile::ParseText(const QString &text)
{
    Clear();
    // An unnamed section is always made first so lines before any header have a home; after
    // ParseText, even of empty text, Count() is at least 1.
    TZuIniSection *current = m_sections.Add();
    for (const QString &rawLine : SplitZuIniLines(text)) {
        const TZuIniLine line = ParseZuIniLine(rawLine);
        switch (line.Kind) {
        case TZuIniLineKind::Blank:
            continue;
        case TZuIniLineKind::Section:
            // A repeated header opens a second section with the same name; look-ups find the
            // first.
            current = m_sections.Add();
            current->SetName(line.Name.toString());
            continue;
        case TZuIniLineKind::Comment:
        case TZuIniLineKind::Text: {
            TZuIniItem *item = current->Items().Add();
            item->SetItemType(line.Kind == TZuIniLineKind::Comment ? iitComment : iitTextLine);
            item->SetValue(line.Value.toString());
            continue;
        }
        case TZuIniLineKind::KeyValue: {
            TZuIniItem *item = current->Items().Add();
            item->SetItemType(iitKeyValue);
            item->SetKey(line.Name.toString());
            item->SetValue(line.Value.toString());
            continue;
        }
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
    // With WriteBOM on, the encoder puts the encoding's mark in front of the text.
    QStringEncoder encoder(m_encoding,
                           m_writeBom ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    QString text;
    // Split and joined again so that every line, including the empty ones between sections, ends
    // in m_lineBreak: "[a]\r\nk=v\r\n\r\n" gives "[a]", "k=v" and "" with one break each.
    for (const QString &line : SplitZuIniLines(GetText()))
        text += line + m_lineBreak;
    try {
        // Only TFileError is held back, and only when IgnoreSaveErrors is on.
        WriteWholeFile(fileName, encoder.encode(text));
    } catch (const TFileError &) {
        if (!m_ignoreSaveErrors)
            throw;
    }
}
