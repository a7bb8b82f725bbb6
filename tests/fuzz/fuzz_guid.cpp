// Registry text parsing, the key look-up, and FormatGuid of the parsed value
// with any format index, flags, prefix and suffix.
#include "fuzzinput.h"
#include "guid.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TFuzzInput in(data, size);
    const int formatIndex = in.Byte() % 2 ? int(in.Byte() % (GuidFormatCount + 4)) - 2 : in.Int32();
    const bool lowerCase = in.Bool();
    const bool swapBytes = in.Bool();
    const QString prefix = in.Text(64);
    const QString suffix = in.Text(64);
    const QString text = in.RestAsText();

    TGuid guid{};
    if (TryRegistryTextToGuid(text, guid)) {
        // A registry text reads back to the same value.
        TGuid back{};
        FUZZ_ASSERT(TryRegistryTextToGuid(GuidToRegistryText(guid), back));
        FUZZ_ASSERT(GuidToRegistryText(back) == GuidToRegistryText(guid));
        FUZZ_ASSERT(SwapGuidBytes(SwapGuidBytes(guid)) == guid);
    }
    (void)FormatKeyToIndex(text);
    (void)FormatKeyToIndex(prefix);

    const QString out = FormatGuid(guid, {formatIndex, lowerCase, swapBytes, prefix, suffix, QString(), nullptr});
    FUZZ_ASSERT(out.startsWith(prefix) && out.endsWith(suffix));
    FUZZ_ASSERT(out.size() - prefix.size() - suffix.size() <= MaxGuidBytesLength);
    return 0;
}
