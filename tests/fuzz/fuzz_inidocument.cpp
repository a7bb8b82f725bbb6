// The settings file's INI document: any bytes load (every byte-order mark and
// both no-mark encodings), what is saved loads back to the same bytes, and
// NUL bytes drop nothing but themselves; the decoder of text without a mark
// gives the same text whole or in pieces.
#include "fileio.h"
#include "fuzzinput.h"
#include "inidocument.h"

#include <algorithm>

namespace {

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
