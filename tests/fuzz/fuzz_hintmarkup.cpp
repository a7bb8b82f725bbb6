// The hint mark-up: tokens, colour values, entities, sizes and the layout,
// measured with fixed widths or with real fonts on the offscreen platform.
#include "fuzzfonts.h"
#include "fuzzinput.h"
#include "hintmarkup.h"

#include <QApplication>

namespace {

// Width grows with the font size and bold, like a real font, but costs nothing.
class TFixedMeasurer : public TZupHintMeasurer
{
public:
    // A width of characters times (half the point size, plus 2 when bold): ten characters at 12
    // points in bold give 10 * (6 + 2) = 80.
    int textWidth(const TZupHintFont &font, const QString &text) const override
    {
        return int(text.size()) * (font.pointSize / 2 + (font.bold ? 2 : 0));
    }
    // The line height is the point size plus 5, so 12 points give 17.
    int lineHeight(const TZupHintFont &font) const override { return font.pointSize + 5; }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzQuietQt();
    // Static, so the application object lives through every input; the fonts and
    // QApplication::palette() read below need it to exist first.
    static QApplication app(*argc, *argv);
    FuzzLoadFonts(QStringLiteral("DejaVu Sans"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TFuzzInput in(data, size);
    // Bits of mode: 1 together with 0x80 selects real fonts, 2 dark colours, 4 the arrow, 8 the
    // arrow side, and the top four bits give an extra bottom margin of 0 to 15.
    const uint8_t mode = in.Byte();
    // Sizes run from -4 to 35, so values below the clamp reach the size handling too.
    const int fontSize = int(in.Byte() % 40) - 4;
    // Each coordinate of the pen runs from -16 to 239.
    const QPoint pen(int(in.Byte()) - 16, int(in.Byte()) - 16);
    const QString markup = in.RestAsText();

    for (const TZupHintToken &token : TokenizeHint(markup)) {
        if (token.kind != TZupHintToken::Tag)
            continue;
        switch (token.tag) {
        case TZupHintTag::Color:
        case TZupHintTag::Background:
            (void)parseHintColor(token.text, token.tag == TZupHintTag::Background,
                                 TZupHintColorSet::lightDefaults(), QApplication::palette());
            (void)ZupColor::ParseNumber(token.text);
            (void)ZupColor::IdentToColor(token.text);
            break;
        case TZupHintTag::FontSize:
            // Only a tag that yields a size is checked, and that size must come out between 2 and
            // 100.
            if (const auto points = applyHintFontSize(token.text, fontSize))
                FUZZ_ASSERT(*points >= 2 && *points <= 100);
            break;
        default:
            (void)parseHintInt(token.text);
            break;
        }
    }
    (void)ReplaceHintEntities(markup);
    (void)HintPlainText(markup);

    TZupHintLayoutOptions options;
    options.style.font.family = QStringLiteral("DejaVu Sans");
    options.style.font.pointSize = fontSize;
    options.style.colors = (mode & 2) ? TZupHintColorSet::darkDefaults() : TZupHintColorSet::programLight();
    options.style.palette = QApplication::palette();
    options.showArrow = mode & 4;
    options.arrowOnLeft = mode & 8;
    options.extraBottomMargin = (mode >> 4);

    // Real fonts cost far more than the arithmetic: one input in four.
    const bool realFonts = (mode & 1) && (mode & 0x80);
    const TFixedMeasurer fixed;
    const TZupFontMetricsMeasurer real;
    // The cast gives both branches of the conditional the same base type, since the two measurers
    // are different classes.
    const TZupHintMeasurer &measurer = realFonts ? static_cast<const TZupHintMeasurer &>(real) : fixed;

    const TZupHintLayout layout = LayoutHint(markup, options, measurer);
    // The window must be neither negative nor larger than TZupHintMaxExtent, whatever the markup,
    // font size or margin.
    FUZZ_ASSERT(layout.windowSize.width() >= 0 && layout.windowSize.height() >= 0);
    FUZZ_ASSERT(layout.windowSize.width() <= TZupHintMaxExtent &&
                layout.windowSize.height() <= TZupHintMaxExtent);
    (void)LayoutMarkup(markup, pen, options.style, measurer);
    return 0;
}
