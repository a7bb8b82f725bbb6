// The settings file's INI document: any bytes load (every byte-order mark and
// both no-mark encodings), what is saved loads back to the same bytes, and
// NUL bytes drop nothing but themselves; the decoder of text without a mark
// gives the same text whole or in pieces. A merge of the program's section
// into a file of the bytes reads back with the section as written and every
// other section as it read before.
#include "fileio.h"
#include "fuzzinput.h"
#include "inidocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// The sections other than MAIN as the document reads them.
QString OthersText(const TIniDocument &ini)
{
    QString text;
    for (const QString &section : ini.SectionNames()) {
        if (section.toCaseFolded() == u"main")
            continue;
        text += u'[' + section + u']' + u'\n';
        for (const TIniEntry &entry : ini.EntryView(section))
            text += entry.Key + (entry.HasValue ? u'=' + entry.Value : QString()) + u'\n';
    }
    return text;
}

void CheckMerge(const QByteArray &bytes, TIniDocument::NoBomEncoding noBom)
{
    // In memory where the system has such a folder: the write syncs.
    static const QString folder =
        QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    static const QString path = QDir(folder).filePath(
        QStringLiteral("fuzz_inidocument-%1.ini").arg(QCoreApplication::applicationPid()));
    {
        QFile file(path);
        FUZZ_ASSERT(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_ASSERT(file.write(bytes) == bytes.size());
    }
    TIniDocument before;
    before.LoadFromFile(path, noBom);
    TIniDocument own;
    own.LoadSectionsFromFile(path, {QStringLiteral("MAIN")}, noBom);
    own.WriteString(QStringLiteral("MAIN"), QStringLiteral("Merged"), QStringLiteral("v\u00E9"));
    own.MergeIntoFile(path, {QStringLiteral("MAIN")}, {}, {}, noBom);
    TIniDocument after;
    after.LoadFromFile(path, noBom);
    FUZZ_ASSERT(after.ReadString(QStringLiteral("MAIN"), QStringLiteral("Merged"), QString()) == u"v\u00E9");
    FUZZ_ASSERT(OthersText(after) == OthersText(before));
    QFile::remove(path);
}

// Text without a mark: pieces give what the whole gives, and valid UTF-8
// reads exactly as UTF-8.
void CheckUtf8OrLatin1(const QByteArray &bytes)
{
    bool usedLatin1 = false;
    const QString whole = DecodeUtf8OrLatin1(bytes, &usedLatin1);
    FUZZ_ASSERT(whole.size() <= bytes.size());
    TUtf8OrLatin1Decoder pieces;
    QString joined;
    const qsizetype step = 1 + bytes.size() / 7;
    for (qsizetype pos = 0; pos < bytes.size(); pos += step)
        joined += pieces.Decode(QByteArrayView(bytes).sliced(pos, std::min(step, bytes.size() - pos)));
    joined += pieces.Finish();
    FUZZ_ASSERT(joined == whole);
    FUZZ_ASSERT(pieces.UsedLatin1() == usedLatin1);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString strict = utf8.decode(bytes);
    FUZZ_ASSERT(utf8.hasError() == usedLatin1);
    if (!usedLatin1 && !bytes.startsWith("\xEF\xBB\xBF"))
        FUZZ_ASSERT(strict == whole);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TFuzzInput in(data, size);
    const auto noBom =
        in.Bool() ? TIniDocument::NoBomEncoding::SystemCodePage : TIniDocument::NoBomEncoding::Utf8;
    const QByteArray bytes = in.Rest();

    CheckUtf8OrLatin1(bytes);

    TIniDocument doc;
    doc.LoadFromBytes(bytes, noBom);
    const QByteArray first = doc.ToBytes();

    // The look-ups must hold for every section and key the document lists.
    for (const QString &section : doc.SectionNames()) {
        FUZZ_ASSERT(doc.SectionExists(section));
        for (const QString &key : doc.KeyNames(section)) {
            FUZZ_ASSERT(doc.ValueExists(section, key));
            (void)doc.ReadInteger(section, key, 7);
            (void)doc.ReadBool(section, key, true);
            (void)UnquoteBrackets(doc.ReadString(section, key, QString()));
        }
    }

    TIniDocument again;
    again.LoadFromBytes(first, noBom);
    FUZZ_ASSERT(again.ToBytes() == first);

    CheckMerge(bytes, noBom);

    // A NUL costs nothing but itself: plain ASCII text reads as it would
    // without its NULs, the lines after them included.
    if (bytes.contains('\0') &&
        std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; })) {
        QByteArray withoutNuls = bytes;
        withoutNuls.replace(QByteArrayView("\0", 1), QByteArrayView());
        TIniDocument plain;
        plain.LoadFromBytes(withoutNuls, noBom);
        FUZZ_ASSERT(plain.ToBytes() == first);
    }
    return 0;
}
