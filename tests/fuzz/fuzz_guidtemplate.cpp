// Template parsing and rendering: any text is parsed or refused with a column
// inside it, a rendering never passes the bound the template computes, the
// byte and text renderings agree, and a text with its braces doubled renders
// as the text itself.
#include "fuzzinput.h"
#include "guid.h"
#include "guidtemplate.h"

#include <vector>

namespace {

void CheckRendering(const TGuidTemplate &guidTemplate, const TGuid &guid, bool lowerCase, bool swapBytes)
{
    const QString text = guidTemplate.Render(guid, lowerCase, swapBytes);
    FUZZ_ASSERT(text.size() <= guidTemplate.LengthBound());
    std::vector<char> bytes(std::size_t(guidTemplate.ByteLengthBound()) + 1);
    const char *end = guidTemplate.RenderBytes(bytes.data(), guid, lowerCase, swapBytes);
    FUZZ_ASSERT(end - bytes.data() <= guidTemplate.ByteLengthBound());
    FUZZ_ASSERT(QByteArray(bytes.data(), end - bytes.data()) == text.toUtf8());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TFuzzInput in(data, size);
    quint8 image[16];
    for (quint8 &byte : image)
        byte = in.Byte();
    const TGuid guid = GuidFromBytes(image);
    const bool lowerCase = in.Bool();
    const bool swapBytes = in.Bool();
    const QString text = in.RestAsText();

    const auto parsed = ParseGuidTemplate(text);
    if (const auto *error = std::get_if<TGuidTemplateError>(&parsed)) {
        FUZZ_ASSERT(!error->Message.isEmpty());
        FUZZ_ASSERT(error->Column >= 1 && error->Column <= text.size() + 1);
    } else {
        CheckRendering(std::get<TGuidTemplate>(parsed), guid, lowerCase, swapBytes);
    }

    // {{ and }} round trip: the escaped text is a template that renders the
    // text unchanged, whatever the GUID and options.
    const QString escaped = EscapeGuidTemplateText(text);
    const auto literal = ParseGuidTemplate(escaped);
    if (escaped.size() > MaxGuidTemplateLength) {
        FUZZ_ASSERT(std::holds_alternative<TGuidTemplateError>(literal));
        return 0;
    }
    FUZZ_ASSERT(std::holds_alternative<TGuidTemplate>(literal));
    const TGuidTemplate &literalTemplate = std::get<TGuidTemplate>(literal);
    FUZZ_ASSERT(literalTemplate.Render(guid, lowerCase, swapBytes) == text);
    CheckRendering(literalTemplate, guid, lowerCase, swapBytes);
    return 0;
}
