#include "inidocument.h"

#include "filewriter.h"

#include <QSet>
#include <QStringConverter>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace {

const char Utf8Bom[] = "\xEF\xBB\xBF";

QString Fold(const QString &name)
{
    return name.toCaseFolded();
}

// True where the system's 8-bit code page is UTF-8 (always on Linux).
bool SystemCodePageIsUtf8()
{
    static const bool utf8 =
        QByteArray(QStringEncoder(QStringConverter::System).encode(u"\u00E9")) == "\xC3\xA9";
    return utf8;
}

struct TDetectedEncoding
{
    QStringConverter::Encoding encoding;
    qsizetype bomLength;
    // No mark and UTF-8 expected: TUtf8OrLatin1Decoder reads the bytes.
    bool utf8OrLatin1;
};

// The encoding a byte-order mark chooses, else the one for text without a mark.
TDetectedEncoding DetectEncoding(QByteArrayView bytes, TIniDocument::NoBomEncoding noBom)
{
    if (bytes.startsWith(QByteArrayView(Utf8Bom)))
        return {QStringConverter::Utf8, 3, false};
    if (bytes.startsWith(QByteArrayView("\xFF\xFE")))
        return {QStringConverter::Utf16LE, 2, false};
    if (bytes.startsWith(QByteArrayView("\xFE\xFF")))
        return {QStringConverter::Utf16BE, 2, false};
    if (noBom == TIniDocument::NoBomEncoding::Utf8 || SystemCodePageIsUtf8())
        return {QStringConverter::Utf8, 0, true};
    return {QStringConverter::System, 0, false};
}

// Drops whatever byte-order mark chose the encoding and decodes the rest.
// Text without a mark may have been saved, wholly or in part, by an editor
// in Latin-1 (the usual 8-bit fallback): the bytes that are not UTF-8 are
// read that way, so every character stays what it was, where UTF-8 would
// turn each one into U+FFFD for good.
QString DecodeBytes(const QByteArray &bytes, TIniDocument::NoBomEncoding noBom, bool &readAsLatin1)
{
    const TDetectedEncoding detected = DetectEncoding(bytes, noBom);
    readAsLatin1 = false;
    if (detected.utf8OrLatin1)
        return DecodeUtf8OrLatin1(bytes, &readAsLatin1);
    // Only the one mark is removed; the decoder must not eat a second one.
    return DecodeText(QByteArrayView(bytes).sliced(detected.bomLength), detected.encoding,
                      QStringConverter::Flag::ConvertInitialBom);
}

// A NUL byte has no place in a text a user edits (an editor or a failed
// transfer may leave some): it is dropped, and the text around it, the rest
// of the file included, is read as usual.
void DropNuls(QString &text)
{
    text.remove(QChar(0));
}

// Bytes are read as written by hand: a value with a line break would turn
// into several lines (or even a new section) on the next read.
QString OneLine(const QString &text)
{
    if (!text.contains(u'\r') && !text.contains(u'\n') && !text.contains(QChar(0)))
        return text;
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(u'\r', u' ');
    line.replace(u'\n', u' ');
    line.replace(QChar(0), u' ');
    return line;
}

int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

bool ParseHex(QStringView digits, int &value)
{
    if (digits.isEmpty())
        return false;
    qint64 result = 0;
    for (const QChar c : digits) {
        const int d = HexDigit(c);
        if (d < 0)
            return false;
        result = result * 16 + d;
        if (result > std::numeric_limits<int>::max())
            return false;
    }
    value = int(result);
    return true;
}

bool ParseDecimal(QStringView text, int &value)
{
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }
    if (text.isEmpty())
        return false;
    qint64 result = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
        result = result * 10 + (c.unicode() - '0');
        if (result > qint64(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    if (negative)
        result = -result;
    if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min())
        return false;
    value = int(result);
    return true;
}

} // namespace

bool TryIniTextToInt(const QString &text, int &value)
{
    const QString t = TrimControl(text);
    if (t.startsWith(u'$'))
        return ParseHex(QStringView(t).sliced(1), value);
    if (t.size() > 2 && t.at(0) == u'0' && (t.at(1) == u'x' || t.at(1) == u'X'))
        return ParseHex(QStringView(t).sliced(2), value);
    return ParseDecimal(t, value);
}

QString QuoteBrackets(const QString &text)
{
    return u'[' + text + u']';
}

QString UnquoteBrackets(QStringView text)
{
    QStringView view = text;
    if (view.startsWith(u'['))
        view = view.sliced(1);
    if (view.endsWith(u']'))
        view.chop(1);
    return view.toString();
}

void TIniDocument::Clear()
{
    m_sections.clear();
    m_sectionIndex.clear();
    m_readAsLatin1 = false;
}

void TIniDocument::LoadFromFile(const QString &fileName, NoBomEncoding noBom)
{
    // Piece by piece: neither the file's bytes nor its whole text are ever
    // held, only the lines read from them.
    LoadPiecewise(fileName, nullptr, QString(), {}, noBom);
}

void TIniDocument::LoadFromBytes(const QByteArray &bytes, NoBomEncoding noBom)
{
    bool readAsLatin1 = false;
    SetText(DecodeBytes(bytes, noBom, readAsLatin1));
    m_readAsLatin1 = readAsLatin1;
}

void TIniDocument::SetText(const QString &text)
{
    Clear();
    Section *current = nullptr;
    if (!text.contains(QChar(0))) {
        ForEachLine(text, true, [&](QStringView line) { ReadLine(line, current, nullptr); });
        return;
    }
    QString clean = text;
    DropNuls(clean);
    ForEachLine(clean, true, [&](QStringView line) { ReadLine(line, current, nullptr); });
}

qsizetype TIniDocument::ForEachLine(QStringView text, bool final,
                                    const std::function<void(QStringView)> &visit)
{
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = pos;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        if (end == text.size() && !final)
            break; // the rest of the line has not arrived yet
        visit(text.sliced(pos, end - pos));
        if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n')
            ++end;
        pos = end + 1;
    }
    return std::min(pos, text.size());
}

bool TIniDocument::TakeLine(QStringView rawLine, TIniLine &line)
{
    const QStringView text = TrimControlView(rawLine);
    if (text.isEmpty() || text.startsWith(u';'))
        return false;
    line = TIniLine();
    if (text.size() >= 2 && text.startsWith(u'[') && text.endsWith(u']')) {
        line.IsHeader = true;
        line.Name = TrimControlView(text.sliced(1, text.size() - 2));
        return true;
    }
    const qsizetype eq = text.indexOf(u'=');
    if (eq < 0) {
        line.Key = text;
        return true;
    }
    line.Key = TrimControlView(text.first(eq));
    line.Value = TrimControlView(text.sliced(eq + 1));
    line.HasValue = true;
    return true;
}

TIniDocument::Section &TIniDocument::SectionFromFile(const QString &name)
{
    // A repeated header continues the section of that name, so that no key
    // read from the file becomes unreachable.
    Section &section = SectionForWrite(name);
    section.FromFile = true;
    return section;
}

void TIniDocument::ReadLine(QStringView rawLine, Section *&current, const QSet<QString> *onlySections)
{
    TIniLine line;
    if (!TakeLine(rawLine, line))
        return;
    if (line.IsHeader) {
        const QString name = line.Name.toString();
        current = onlySections && !onlySections->contains(Fold(name)) ? nullptr : &SectionFromFile(name);
        return;
    }
    if (current)
        AddLine(*current, line);
}

void TIniDocument::LoadSectionFromFile(const QString &fileName, const QString &section,
                                       const QStringList &keys, NoBomEncoding noBom)
{
    const QSet<QString> sections{Fold(section)};
    LoadPiecewise(fileName, &sections, section, keys, noBom);
}

void TIniDocument::LoadSectionsFromFile(const QString &fileName, const QStringList &sections,
                                        NoBomEncoding noBom)
{
    LoadSectionsFromFile(fileName, sections, {}, {}, noBom);
}

void TIniDocument::LoadSectionsFromFile(const QString &fileName, const QStringList &sections,
                                        const QStringList &streamedSections,
                                        const TStreamedLineVisitor &visit, NoBomEncoding noBom)
{
    QSet<QString> folded;
    for (const QString &section : sections)
        folded.insert(Fold(section));
    TStreamed streamed{{}, visit};
    for (const QString &section : streamedSections)
        streamed.Sections.insert(Fold(section));
    LoadPiecewise(fileName, &folded, QString(), {}, noBom, streamed.Sections.isEmpty() ? nullptr : &streamed);
}

bool TIniDocument::ScanFile(const QString &fileName, NoBomEncoding noBom,
                            const std::function<bool(const TIniLine &)> &visit)
{
    if (!IsRegularFile(fileName))
        return false;
    bool started = false;
    bool inSection = false;
    bool stopped = false;
    std::optional<QStringDecoder> decoder;
    TUtf8OrLatin1Decoder utf8OrLatin1;
    QString pending; // the line the last piece left unfinished
    const auto visitLine = [&](QStringView rawLine) {
        TIniLine line;
        if (stopped || !TakeLine(rawLine, line))
            return;
        inSection = inSection || line.IsHeader;
        if (inSection)
            stopped = !visit(line);
    };
    // Lines are read where they stand in the piece; only the unfinished
    // line is copied, so a piece is never joined into a second buffer.
    const auto takeLines = [&](QStringView piece, bool final) {
        if (!pending.isEmpty()) {
            const qsizetype end =
                std::find_if(piece.cbegin(), piece.cend(), [](QChar c) { return c == u'\r' || c == u'\n'; }) -
                piece.cbegin();
            pending += piece.first(end);
            if (end == piece.size() && !final)
                return;
            visitLine(pending);
            pending.clear();
            // What follows the break at `end` reads as a blank line first.
            piece = piece.sliced(end);
        }
        const qsizetype used = ForEachLine(piece, final, visitLine);
        pending = piece.sliced(used).toString();
    };
    const auto decode = [&](QByteArrayView chunk) {
        return decoder ? decoder->decode(chunk) : utf8OrLatin1.Decode(chunk);
    };
    // A pair may be split between two pieces: its first half waits for the
    // next piece before lone halves are replaced.
    QChar held;
    const auto cleanPiece = [&](QString &piece, bool final) {
        DropNuls(piece);
        if (!held.isNull())
            piece.prepend(std::exchange(held, QChar()));
        if (!final && !piece.isEmpty() && piece.back().isHighSurrogate()) {
            held = piece.back();
            piece.chop(1);
        }
        ReplaceLoneSurrogates(piece);
    };

    ReadFileInChunks(fileName, MaxReadFileSize, [&](QByteArrayView chunk) {
        if (!started) {
            // The first chunk is large enough to hold any byte-order mark.
            started = true;
            const TDetectedEncoding detected = DetectEncoding(chunk, noBom);
            if (!detected.utf8OrLatin1)
                decoder.emplace(detected.encoding, QStringConverter::Flag::ConvertInitialBom);
            chunk = chunk.sliced(detected.bomLength);
        }
        QString piece = decode(chunk);
        cleanPiece(piece, false);
        takeLines(piece, false);
        return !stopped;
    });
    QString rest = decoder ? QString() : utf8OrLatin1.Finish();
    cleanPiece(rest, true);
    takeLines(rest, true);
    return utf8OrLatin1.UsedLatin1();
}

void TIniDocument::LoadPiecewise(const QString &fileName, const QSet<QString> *onlySections,
                                 const QString &section, const QStringList &keys, NoBomEncoding noBom,
                                 const TStreamed *streamed)
{
    Clear();
    QStringList foldedKeys;
    for (const QString &key : keys)
        foldedKeys.append(Fold(key));
    const QString foldedSection = Fold(section);
    Section *current = nullptr;
    bool currentIsWanted = false; // the section whose keys end the reading
    QString streamedSection;      // the header's name while a streamed section is read
    m_readAsLatin1 = ScanFile(fileName, noBom, [&](const TIniLine &line) {
        if (line.IsHeader) {
            const QString name = line.Name.toString();
            const QString folded = Fold(name);
            streamedSection = streamed && streamed->Sections.contains(folded) ? name : QString();
            if (!streamedSection.isNull())
                streamed->Visit(streamedSection, line);
            current = !streamedSection.isNull() || (onlySections && !onlySections->contains(folded))
                          ? nullptr
                          : &SectionFromFile(name);
            currentIsWanted = current && folded == foldedSection;
            return true;
        }
        if (!streamedSection.isNull()) {
            streamed->Visit(streamedSection, line);
            return true;
        }
        if (!current)
            return true;
        AddLine(*current, line);
        // Later lines could not change the values of keys already seen.
        return foldedKeys.isEmpty() || !currentIsWanted ||
               !std::all_of(foldedKeys.cbegin(), foldedKeys.cend(),
                            [current](const QString &key) { return KeyIndexOf(*current).contains(key); });
    });
}

void TIniDocument::AddLine(Section &section, const TIniLine &line)
{
    section.Entries.push_back(TIniEntry{line.Key.toString(), line.Value.toString(), line.HasValue});
}

QString TIniDocument::GetText() const
{
    QString text;
    for (const Section &section : m_sections) {
        text += u'[' + section.Name + u']' + QStringLiteral("\r\n");
        for (const TIniEntry &entry : section.Entries) {
            text += entry.HasValue ? entry.Key + u'=' + entry.Value : entry.Key;
            text += QStringLiteral("\r\n");
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

QByteArray TIniDocument::ToBytes() const
{
    // Line by line, the same bytes as GetText().toUtf8(): a large file is
    // never held a second time as UTF-16 text.
    QByteArray bytes(Utf8Bom);
    const auto appendLine = [&bytes](const QString &text) {
        bytes += text.toUtf8();
        bytes += "\r\n";
    };
    for (const Section &section : m_sections) {
        appendLine(u'[' + section.Name + u']');
        for (const TIniEntry &entry : section.Entries)
            appendLine(entry.HasValue ? entry.Key + u'=' + entry.Value : entry.Key);
        bytes += "\r\n";
    }
    return bytes;
}

void TIniDocument::SaveToFile(const QString &fileName) const
{
    WriteWholeFile(fileName, ToBytes());
}

namespace {

// The file being written, in pieces of about 1 MiB.
class TPiecewiseFile
{
public:
    explicit TPiecewiseFile(const QString &fileName) : m_fileName(fileName), m_writer(fileName)
    {
        if (!m_writer.Open())
            throw TFileError(
                m_fileName,
                QStringLiteral("Cannot create file \"%1\". %2").arg(m_fileName, m_writer.ErrorString()));
        m_bytes.reserve(PieceSize + 4096);
    }

    void Append(QByteArrayView bytes)
    {
        m_bytes += bytes;
        if (m_bytes.size() >= PieceSize)
            Flush();
    }
    void AppendLine(QStringView text)
    {
        m_bytes += text.toUtf8();
        Append("\r\n");
    }
    void Commit()
    {
        Flush();
        if (!m_writer.Commit())
            Fail();
    }

private:
    static constexpr qsizetype PieceSize = 1 << 20;

    void Flush()
    {
        if (!m_writer.Write(m_bytes))
            Fail();
        m_bytes.resize(0); // keeps the room for the next piece
    }
    [[noreturn]] void Fail()
    {
        throw TFileError(
            m_fileName,
            QStringLiteral("Cannot write file \"%1\". %2").arg(m_fileName, m_writer.ErrorString()));
    }

    QString m_fileName;
    TFileWriter m_writer;
    QByteArray m_bytes;
};

} // namespace

void TIniDocument::MergeIntoFile(const QString &fileName, const QStringList &ownSections,
                                 const QList<TIniListSection> &lists, NoBomEncoding noBom) const
{
    QSet<QString> own;
    for (const QString &section : ownSections)
        own.insert(Fold(section));
    TPiecewiseFile out(fileName);
    out.Append(Utf8Bom);
    std::vector<bool> written(m_sections.size(), false);
    bool anySection = false;
    // Each section is its header and lines, then a blank line.
    const auto beginSection = [&](QStringView name) {
        if (anySection)
            out.Append("\r\n");
        anySection = true;
        out.AppendLine(u'[' + name.toString() + u']');
    };
    const auto writeSection = [&](std::size_t index) {
        const Section &section = m_sections[index];
        beginSection(section.Name);
        for (const TIniEntry &entry : section.Entries)
            out.AppendLine(entry.HasValue ? entry.Key + u'=' + entry.Value : entry.Key);
        written[index] = true;
    };

    bool copying = false; // in a section of the file's own
    ScanFile(fileName, noBom, [&](const TIniLine &line) {
        if (!line.IsHeader) {
            if (copying)
                out.AppendLine(line.HasValue ? line.Key.toString() + u'=' + line.Value.toString()
                                             : line.Key.toString());
            return true;
        }
        const QString name = line.Name.toString();
        const QString folded = Fold(name);
        copying = !own.contains(folded);
        if (copying) {
            beginSection(name);
            return true;
        }
        const auto found = m_sectionIndex.constFind(folded);
        if (found != m_sectionIndex.cend() && m_sections[std::size_t(*found)].FromFile &&
            !written[std::size_t(*found)])
            writeSection(std::size_t(*found));
        return true;
    });
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        if (!written[i])
            writeSection(i);
    }
    for (const TIniListSection &list : lists) {
        if (list.Items.isEmpty())
            continue;
        beginSection(OneLine(list.Name));
        for (qsizetype i = 0; i < list.Items.size(); ++i)
            out.AppendLine(QString::number(i + 1) + u'=' + OneLine(QuoteBrackets(list.Items.at(i))));
    }
    if (anySection)
        out.Append("\r\n");
    out.Commit();
}

const TIniDocument::Section *TIniDocument::FindSection(const QString &name) const
{
    const auto it = m_sectionIndex.constFind(Fold(name));
    return it == m_sectionIndex.cend() ? nullptr : &m_sections[std::size_t(*it)];
}

TIniDocument::Section *TIniDocument::FindSection(const QString &name)
{
    return const_cast<Section *>(std::as_const(*this).FindSection(name));
}

TIniDocument::Section &TIniDocument::SectionForWrite(const QString &name)
{
    if (Section *found = FindSection(name))
        return *found;
    m_sectionIndex.insert(Fold(name), int(m_sections.size()));
    m_sections.push_back(Section{name, {}, {}});
    return m_sections.back();
}

const TIniEntry *TIniDocument::FindEntry(const QString &section, const QString &key) const
{
    const Section *s = FindSection(section);
    if (!s)
        return nullptr;
    const QHash<QString, int> &index = KeyIndexOf(*s);
    const auto it = index.constFind(Fold(key));
    return it == index.cend() ? nullptr : &s->Entries[std::size_t(*it - 1)];
}

bool TIniDocument::SectionExists(const QString &section) const
{
    return FindSection(section) != nullptr;
}

bool TIniDocument::ValueExists(const QString &section, const QString &key) const
{
    return FindEntry(section, key) != nullptr;
}

QStringList TIniDocument::SectionNames() const
{
    QStringList names;
    names.reserve(qsizetype(m_sections.size()));
    for (const Section &section : m_sections)
        names.append(section.Name);
    return names;
}

QStringList TIniDocument::KeyNames(const QString &section) const
{
    QStringList keys;
    if (const Section *s = FindSection(section)) {
        for (const TIniEntry &entry : s->Entries) {
            if (entry.HasValue)
                keys.append(entry.Key);
        }
    }
    return keys;
}

QList<TIniEntry> TIniDocument::Entries(const QString &section) const
{
    QList<TIniEntry> entries;
    if (const Section *s = FindSection(section))
        entries = QList<TIniEntry>(s->Entries.begin(), s->Entries.end());
    return entries;
}

std::span<const TIniEntry> TIniDocument::EntryView(const QString &section) const
{
    const Section *s = FindSection(section);
    return s ? std::span<const TIniEntry>(s->Entries) : std::span<const TIniEntry>();
}

QString TIniDocument::ReadString(const QString &section, const QString &key,
                                 const QString &defaultValue) const
{
    const TIniEntry *entry = FindEntry(section, key);
    return entry ? entry->Value : defaultValue;
}

int TIniDocument::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    const TIniEntry *entry = FindEntry(section, key);
    int value = 0;
    if (entry && TryIniTextToInt(entry->Value, value))
        return value;
    return defaultValue;
}

bool TIniDocument::ReadBool(const QString &section, const QString &key, bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniDocument::WriteString(const QString &section, const QString &key, const QString &value)
{
    Section &s = SectionForWrite(OneLine(section));
    const QString cleanKey = OneLine(key);
    const QString folded = Fold(cleanKey);
    KeyIndexOf(s);
    const auto it = s.KeyIndex.constFind(folded);
    if (it != s.KeyIndex.cend()) {
        s.Entries[std::size_t(*it - 1)].Value = OneLine(value);
        return;
    }
    s.KeyIndex.insert(folded, int(s.Entries.size()) + 1);
    s.Entries.push_back(TIniEntry{cleanKey, OneLine(value), true});
    s.Indexed = s.Entries.size();
}

void TIniDocument::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TIniDocument::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniDocument::EraseSection(const QString &section)
{
    const auto it = m_sectionIndex.constFind(Fold(section));
    if (it == m_sectionIndex.cend())
        return;
    m_sections.erase(m_sections.begin() + *it);
    RebuildSectionIndex();
}

void TIniDocument::DeleteKey(const QString &section, const QString &key)
{
    Section *s = FindSection(section);
    if (!s)
        return;
    const QHash<QString, int> &index = KeyIndexOf(*s);
    const auto it = index.constFind(Fold(key));
    if (it == index.cend())
        return;
    s->Entries.erase(s->Entries.begin() + (*it - 1));
    RebuildKeyIndex(*s);
}

void TIniDocument::RebuildSectionIndex()
{
    m_sectionIndex.clear();
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        const QString folded = Fold(m_sections[i].Name);
        if (!m_sectionIndex.contains(folded))
            m_sectionIndex.insert(folded, int(i));
    }
}

const QHash<QString, int> &TIniDocument::KeyIndexOf(const Section &section)
{
    for (; section.Indexed < section.Entries.size(); ++section.Indexed) {
        const TIniEntry &entry = section.Entries[section.Indexed];
        if (!entry.HasValue)
            continue;
        // Stored one higher, so that 0 means "not yet seen" and one look-up
        // does for both the test and the insertion.
        int &first = section.KeyIndex[Fold(entry.Key)];
        if (first == 0)
            first = int(section.Indexed) + 1;
    }
    return section.KeyIndex;
}

void TIniDocument::RebuildKeyIndex(const Section &section)
{
    section.KeyIndex.clear();
    section.Indexed = 0;
    KeyIndexOf(section);
}
