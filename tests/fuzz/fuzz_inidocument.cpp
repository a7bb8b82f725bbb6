// The settings file's INI document: any bytes load (every byte-order mark and
// both no-mark encodings), and what is saved loads back to the same bytes.
#include "fuzzinput.h"
#include "inidocument.h"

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
    return 0;
}
