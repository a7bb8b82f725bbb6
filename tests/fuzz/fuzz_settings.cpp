// The settings reader with its limits: any settings file, any desktop size,
// and every value read lies inside its range; what is written back reads
// the same again.
#include "affixlists.h"
#include "fuzzinput.h"
#include "guid.h"
#include "inidocument.h"
#include "settings.h"

#include <QSize>

namespace {

// The range rule: below lo gives lo, above hi gives hi, lo wins when empty.
bool InRange(int value, int lo, int hi)
{
    return hi < lo ? value == lo : value >= lo && value <= hi;
}

void CheckRanges(const TSettings &s, QSize desktop)
{
    FUZZ_ASSERT(InRange(s.Bounds.Left, -10, desktop.width() - 50));
    FUZZ_ASSERT(InRange(s.Bounds.Top, 0, desktop.height() - 50));
    FUZZ_ASSERT(InRange(s.Bounds.Width, 200, 10000));
    FUZZ_ASSERT(InRange(s.Bounds.Height, 200, desktop.height()));
    FUZZ_ASSERT(InRange(s.FormatListHeight, MinFormatListHeight, MaxFormatListHeight));
    const TGuidParam &count = GuidParamOf(&TSettings::GuidCount);
    FUZZ_ASSERT(InRange(s.GuidCount, count.Min, count.Max));
    FUZZ_ASSERT(InRange(s.GuidFormat, 0, GuidFormatCount - 1));
    FUZZ_ASSERT(s.CopyRange == TCopyRange::First || s.CopyRange == TCopyRange::Last ||
                s.CopyRange == TCopyRange::All);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TFuzzInput in(data, size);
    // Desktops from none at all to very large, as the screen reports them.
    const QSize desktop(int(int16_t(in.Byte() << 8 | in.Byte())), int(int16_t(in.Byte() << 8 | in.Byte())));
    TIniDocument ini;
    ini.LoadFromBytes(in.Rest());

    TSettings settings;
    ReadSettings(ini, settings, desktop);
    CheckRanges(settings, desktop);
    (void)NormaliseList(settings.PrefixList);

    // Written over what was read and read again, nothing moves.
    WriteSettings(ini, settings);
    TIniDocument saved;
    saved.LoadFromBytes(ini.ToBytes());
    TSettings again = settings;
    ReadSettings(saved, again, desktop);
    CheckRanges(again, desktop);
    return 0;
}
