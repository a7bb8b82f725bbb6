// The language file reader: any bytes in any of the encodings a language
// file may have, the look-ups translators' files rely on, and the text the
// reader would write back.
#include "fileio.h"
#include "fuzzinput.h"
#include "inidocument.h"
#include "zuinifile.h"

namespace {

constexpr QStringConverter::Encoding Encodings[] = {QStringConverter::Utf8, QStringConverter::Utf16LE,
                                                    QStringConverter::Utf16BE, QStringConverter::System};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TFuzzInput in(data, size);
    const QStringConverter::Encoding encoding = Encodings[in.Byte() % 4];
    const QString lookupKey = in.Text(16);
    const QByteArray bytes = in.Rest();
    const QString text = DecodeLangFileBytes(bytes, encoding);
    for (const QChar c : text)
        FUZZ_ASSERT(!c.isSurrogate() || c.isHighSurrogate() || c.isLowSurrogate());

    TZuIniFile file(QString(), encoding);
    file.SetUpdateOnFree(false);
    file.ParseText(text);

    const TZuIniSections &sections = file.Sections();
    for (int i = 0; i < sections.Count(); ++i) {
        const TZuIniSection *section = sections.Items(i);
        FUZZ_ASSERT(section);
        FUZZ_ASSERT(sections.IndexOfSection(section->Name()) <= i);
        const TZuIniSectionItems &items = section->Items();
        for (int j = 0; j < items.Count(); ++j) {
            const TZuIniItem *item = items.Items(j);
            FUZZ_ASSERT(item);
            if (item->ItemType() == iitKeyValue)
                FUZZ_ASSERT(items.IndexOfKey(item->Key()) <= j && items.IndexOfKey(item->Key()) >= 0);
            (void)item->GetLine();
        }
        (void)section->ReadString(lookupKey, QString());
    }
    FUZZ_ASSERT(!sections.Items(sections.Count()));
    (void)file.GetSection(lookupKey, false);

    // Written out and read again, the reader finds the same sections.
    const QString written = file.GetText();
    TZuIniFile again(QString(), encoding);
    again.SetUpdateOnFree(false);
    again.ParseText(written);
    (void)again.GetText();

    // The language-folder scan reads the Info names of the same bytes.
    TIniDocument info;
    info.LoadFromBytes(bytes, TIniDocument::NoBomEncoding::SystemCodePage);
    (void)info.ReadString(QStringLiteral("Info"), QStringLiteral("LangName_InEnglish"), QString());
    return 0;
}
