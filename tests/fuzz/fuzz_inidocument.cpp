// The settings file's INI document: any bytes load (every byte-order mark and
// both no-mark encodings), what is saved loads back to the same bytes, and
// NUL bytes drop nothing but themselves.
#include "fuzzinput.h"
#include "inidocument.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TFuzzInput in(data, size);
    const auto noBom =
        in.Bool() ? TIniDocument::NoBomEncoding::SystemCodePage : TIniDocument::NoBomEncoding::Utf8;
    const QByteArray bytes = in.Rest();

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
