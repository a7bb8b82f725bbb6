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
    std::optional<TTextDecoder> decoder;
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
    QString rest = decoder ? decoder->Finish() : utf8OrLatin1.Finish();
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

// How a file's text is laid out in bytes: what a merge copies through as it
// stands and writes the program's own lines in.
struct TByteForm
{
    QByteArray Mark;  // the byte-order mark the file starts with, if any
    int UnitSize = 1; // 2 for UTF-16
    bool BigEndian = false;
    // How a line is read to find a section header, as the reader reads it.
    QStringConverter::Encoding Encoding = QStringConverter::Utf8;
    bool Utf8OrLatin1 = false;
};

// The form a merge keeps: the file's own mark and encoding. A file without a
// mark stays without one where the reader takes such bytes as UTF-8 (and
// Latin-1 where they are not); a new or empty file, and one in an 8-bit code
// page, gets the UTF-8 mark, under which the program's lines read as written.
TByteForm ByteFormOf(QByteArrayView start, TIniDocument::NoBomEncoding noBom)
{
    const TDetectedEncoding detected = DetectEncoding(start, noBom);
    TByteForm form;
    form.Encoding = detected.encoding;
    form.Utf8OrLatin1 = detected.utf8OrLatin1;
    form.Mark = start.first(detected.bomLength).toByteArray();
    if (detected.encoding == QStringConverter::Utf16LE || detected.encoding == QStringConverter::Utf16BE) {
        form.UnitSize = 2;
        form.BigEndian = detected.encoding == QStringConverter::Utf16BE;
    } else if (start.isEmpty() || !detected.utf8OrLatin1) {
        form.Mark = QByteArray(Utf8Bom);
    }
    return form;
}

// The unit (byte, or UTF-16 code unit) at pos.
char16_t UnitAt(QByteArrayView bytes, qsizetype pos, const TByteForm &form)
{
    if (form.UnitSize == 1)
        return uchar(bytes[pos]);
    const uchar a = uchar(bytes[pos]);
    const uchar b = uchar(bytes[pos + 1]);
    return form.BigEndian ? char16_t(a << 8 | b) : char16_t(b << 8 | a);
}

// The file being written, in pieces of about 1 MiB, in the file's form:
// the user's bytes as they come, the program's lines encoded and ended by
// CR LF. A file that would outgrow what the reader takes is not written.
class TPiecewiseFile
{
public:
    TPiecewiseFile(const QString &fileName, qint64 maxSize)
        : m_fileName(fileName), m_maxSize(maxSize), m_writer(fileName)
    {
        if (!m_writer.Open())
            throw TFileError(
                m_fileName,
                QStringLiteral("Cannot create file \"%1\". %2").arg(m_fileName, m_writer.ErrorString()));
        m_bytes.reserve(PieceSize + 4096);
    }

    void SetForm(const TByteForm &form)
    {
        m_form = form;
        Append(form.Mark);
        m_lineEnded = true;
    }

    // Bytes of the file's own, as they stand.
    void Append(QByteArrayView bytes)
    {
        // UTF-16 ends in half a unit only at the end of a file: that byte
        // waits, and stays there unless the program's lines follow it.
        QByteArray joined;
        if (m_form.UnitSize == 2 && (m_heldByte || bytes.size() % 2 != 0)) {
            joined = m_heldByte ? QByteArray(1, *m_heldByte).append(bytes) : bytes.toByteArray();
            m_heldByte.reset();
            if (joined.size() % 2 != 0) {
                m_heldByte = joined.back();
                joined.chop(1);
            }
            bytes = joined;
        }
        if (bytes.isEmpty())
            return;
        Count(bytes.size());
        m_bytes += bytes;
        // Where the last line ends; a NUL (the second byte of a UTF-16 line
        // end read byte by byte) leaves that as it was.
        const qsizetype unit = m_form.UnitSize;
        for (qsizetype pos = bytes.size() - unit; pos >= 0; pos -= unit) {
            const char16_t last = UnitAt(bytes, pos, m_form);
            if (last != 0 || unit == 2) {
                m_lineEnded = last == u'\n' || last == u'\r';
                break;
            }
        }
        if (m_bytes.size() >= PieceSize)
            Flush();
    }
    // A line of the program's, after a line end when the bytes before have
    // none.
    void AppendLine(QStringView text)
    {
        // Half a unit before the program's line would shift every unit after
        // it; the reader never reads it.
        m_heldByte.reset();
        if (!m_lineEnded)
            Append(Encode(u"\r\n"));
        Append(Encode(text));
        Append(Encode(u"\r\n"));
    }
    void Commit()
    {
        if (m_heldByte) {
            Count(1);
            m_bytes += *std::exchange(m_heldByte, std::nullopt);
        }
        Flush();
        if (!m_writer.Commit())
            Fail();
    }

private:
    static constexpr qsizetype PieceSize = 1 << 20;

    void Count(qsizetype size)
    {
        m_total += size;
        if (m_total > m_maxSize)
            throw TFileError(
                m_fileName,
                QStringLiteral("Cannot write file \"%1\". It would be larger than %2 bytes, the most "
                               "that is read back; the file stays as it was.")
                    .arg(m_fileName)
                    .arg(m_maxSize));
    }

    QByteArray Encode(QStringView text) const
    {
        if (m_form.UnitSize == 1)
            return text.toUtf8();
        QByteArray bytes(text.size() * 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t unit = text[i].unicode();
            const char high = char(unit >> 8);
            const char low = char(unit & 0xFF);
            bytes[2 * i] = m_form.BigEndian ? high : low;
            bytes[2 * i + 1] = m_form.BigEndian ? low : high;
        }
        return bytes;
    }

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
    qint64 m_maxSize;
    TFileWriter m_writer;
    TByteForm m_form;
    QByteArray m_bytes;
    qint64 m_total = 0;
    bool m_lineEnded = true;
    std::optional<char> m_heldByte; // UTF-16: half a unit at the end so far
};

// Splits a file's bytes into lines as the reader does (CR LF, LF or a lone
// CR ends one; for UTF-16 the units of those), each handed on with its line
// end, so that the lines joined give every byte of the file. Only a line
// split between two pieces is held, and it is searched once.
class TRawLineSplitter
{
public:
    using TVisit = std::function<void(QByteArrayView line)>;

    TRawLineSplitter(const TByteForm &form, TVisit visit) : m_form(form), m_visit(std::move(visit)) {}

    void Take(QByteArrayView bytes)
    {
        if (m_held.isEmpty()) {
            const qsizetype used = Split(bytes, false);
            m_held = bytes.sliced(used).toByteArray();
            return;
        }
        m_held += bytes;
        if (const qsizetype used = Split(m_held, false); used > 0)
            m_held.remove(0, used);
    }

    void Finish()
    {
        Split(m_held, true);
        m_held.clear();
    }

private:
    // Hands on the lines that end in `bytes` (all of them when final) and
    // returns how many bytes they took.
    qsizetype Split(QByteArrayView bytes, bool final)
    {
        const qsizetype unit = m_form.UnitSize;
        qsizetype lineStart = 0;
        qsizetype pos = m_searched;
        const auto endLine = [&](qsizetype end) {
            m_visit(bytes.sliced(lineStart, end - lineStart));
            pos = end;
            lineStart = end;
        };
        while (pos + unit <= bytes.size()) {
            const char16_t c = UnitAt(bytes, pos, m_form);
            if (c == u'\n') {
                endLine(pos + unit);
            } else if (c == u'\r') {
                // An LF after it is part of its line end; a CR at the end
                // of the piece waits for the next.
                if (pos + 2 * unit <= bytes.size())
                    endLine(UnitAt(bytes, pos + unit, m_form) == u'\n' ? pos + 2 * unit : pos + unit);
                else if (final)
                    endLine(pos + unit);
                else
                    break;
            } else {
                pos += unit;
            }
        }
        if (final && lineStart < bytes.size())
            endLine(bytes.size());
        m_searched = pos - lineStart;
        return lineStart;
    }

    TByteForm m_form;
    TVisit m_visit;
    QByteArray m_held;        // the start of a line that goes on in the next piece
    qsizetype m_searched = 0; // how much of it has been searched for its end
};

} // namespace

void TIniDocument::MergeIntoFile(const QString &fileName, const QStringList &ownSections,
                                 const QList<TIniListSection> &lists, const QList<TIniSectionCopy> &copies,
                                 NoBomEncoding noBom, qint64 maxSize) const
{
    QSet<QString> own;
    for (const QString &section : ownSections)
        own.insert(Fold(section));
    QHash<QString, QString> copyNames;
    for (const TIniSectionCopy &copy : copies)
        copyNames.insert(Fold(copy.Section), OneLine(copy.CopyName));
    TPiecewiseFile out(fileName, maxSize);
    std::vector<bool> written(m_sections.size(), false);
    const auto writeLines = [&](const QString &name, const auto &lines) {
        out.AppendLine(u'[' + name + u']');
        lines();
        out.AppendLine(QString()); // each section of the program's ends with a blank line
    };
    const auto writeSection = [&](std::size_t index) {
        const Section &section = m_sections[index];
        writeLines(section.Name, [&] {
            for (const TIniEntry &entry : section.Entries)
                out.AppendLine(entry.HasValue ? entry.Key + u'=' + entry.Value : entry.Key);
        });
        written[index] = true;
    };

    // The bytes before the first header and the user's sections are copied
    // as they stand, blank lines, comments and line ends included; the
    // program's own sections are left out where they stand, and the
    // document's version of each goes where the file first has it.
    bool started = false;
    bool copying = true;
    bool firstByteIsNul = false;
    TByteForm form;
    std::optional<TRawLineSplitter> lines;
    // The name of the section a line opens, as the reader reads the line;
    // only a line whose first character after blanks is "[" is decoded.
    const auto headerOf = [&form](QByteArrayView line) -> std::optional<QString> {
        const qsizetype unit = form.UnitSize;
        qsizetype pos = 0;
        while (pos + unit <= line.size() && UnitAt(line, pos, form) <= 0x20)
            pos += unit;
        if (pos + unit > line.size() || UnitAt(line, pos, form) != u'[')
            return std::nullopt;
        // The reader never decodes half a unit at the end of the file.
        if (line.size() % unit != 0)
            line.chop(1);
        QString text = form.Utf8OrLatin1 ? DecodeUtf8OrLatin1(line) : DecodeText(line, form.Encoding);
        DropNuls(text);
        TIniLine taken;
        if (!TakeLine(text, taken) || !taken.IsHeader)
            return std::nullopt;
        return taken.Name.toString();
    };
    const auto visitLine = [&](QByteArrayView line) {
        const std::optional<QString> header = headerOf(line);
        if (!header) {
            if (copying)
                out.Append(line);
            return;
        }
        // In UTF-16 without a mark (read byte by byte), the NUL after a line
        // end is that line end's: it stays with the lines before.
        if (form.UnitSize == 1 && !firstByteIsNul) {
            const qsizetype nuls =
                std::find_if(line.cbegin(), line.cend(), [](char c) { return c != '\0'; }) - line.cbegin();
            if (copying)
                out.Append(line.first(nuls));
            line = line.sliced(nuls);
        }
        const QString folded = Fold(*header);
        if (const auto copy = copyNames.constFind(folded); copy != copyNames.cend()) {
            copying = true;
            out.AppendLine(u'[' + *copy + u']');
            return;
        }
        copying = !own.contains(folded);
        if (copying) {
            out.Append(line);
            return;
        }
        const auto found = m_sectionIndex.constFind(folded);
        if (found != m_sectionIndex.cend() && m_sections[std::size_t(*found)].FromFile &&
            !written[std::size_t(*found)])
            writeSection(std::size_t(*found));
    };
    if (IsRegularFile(fileName)) {
        ReadFileInChunks(fileName, MaxReadFileSize, [&](QByteArrayView chunk) {
            if (!started) {
                // The first chunk is large enough to hold any byte-order mark.
                started = true;
                form = ByteFormOf(chunk, noBom);
                firstByteIsNul = !chunk.isEmpty() && chunk.front() == '\0';
                out.SetForm(form);
                chunk = chunk.sliced(DetectEncoding(chunk, noBom).bomLength);
                lines.emplace(form, visitLine);
            }
            lines->Take(chunk);
            return true;
        });
    }
    if (lines)
        lines->Finish();
    else
        out.SetForm(ByteFormOf({}, noBom));
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        if (!written[i])
            writeSection(i);
    }
    for (const TIniListSection &list : lists) {
        if (list.Items.isEmpty())
            continue;
        writeLines(OneLine(list.Name), [&] {
            for (qsizetype i = 0; i < list.Items.size(); ++i)
                out.AppendLine(QString::number(i + 1) + u'=' + OneLine(QuoteBrackets(list.Items.at(i))));
        });
    }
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

void TIniDocument::AppendLines(const QString &section, std::span<const TIniEntry> lines)
{
    // Copied first: the lines may be the document's own.
    const std::vector<TIniEntry> copied(lines.begin(), lines.end());
    Section &s = SectionForWrite(OneLine(section));
    for (const TIniEntry &line : copied)
        s.Entries.push_back(TIniEntry{OneLine(line.Key), OneLine(line.Value), line.HasValue});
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
