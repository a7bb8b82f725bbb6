// quorvale-cli's input reader against a plain model of its rules: lines end
// at LF, CR LF or a lone CR, blanks around a GUID are allowed, blank lines
// are skipped, and every other line is reported with its number. The byte
// 0xFE followed by a count n stands for n KiB of blanks, so that lines far
// longer than the reader's 64 KiB blocks are reached by short inputs.
#include "fuzzinput.h"
#include "guid.h"
#include "guidlinereader.h"
#include "guidlines.h"

#include <QTemporaryFile>

#include <string_view>

namespace {

QByteArray Expand(const QByteArray &input)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < input.size(); ++i) {
        if (uchar(input[i]) == 0xFE && i + 1 < input.size()) {
            bytes.append(qsizetype(uchar(input[i + 1])) * 1024, i % 2 ? '\t' : ' ');
            ++i;
        } else {
            bytes.append(input[i]);
        }
    }
    return bytes;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

QByteArrayView Trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && IsBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && IsBlank(text.back()))
        text.chop(1);
    return text;
}

struct TExpected
{
    qint64 lineNumber; // of a bad line; 0 for a GUID
    QByteArray text;   // the start of a bad line, as much as a message may quote
};

QList<TExpected> Model(const QByteArray &bytes)
{
    QList<TExpected> expected;
    qint64 number = 0;
    // A byte-order mark is dropped only as the input's first bytes.
    qsizetype pos = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (pos < bytes.size()) {
        qsizetype end = pos;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        QByteArrayView line = Trimmed(QByteArrayView(bytes).sliced(pos, end - pos));
        ++number;
        if (!line.isEmpty()) {
            TGuid guid;
            if (TryGuidOrUlidTextToGuid(std::string_view(line.data(), size_t(line.size())), guid))
                expected.append(TExpected{0, {}});
            else
                expected.append(TExpected{
                    number,
                    line.first(std::min(line.size(), QuotableLineBytes(ShownLineLength))).toByteArray()});
        }
        if (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n')
            ++end;
        pos = end + 1;
    }
    return expected;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TFuzzInput in(data, size);
    const QByteArray bytes = Expand(in.Rest());
    QTemporaryFile file;
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return 0;
    const QList<TExpected> expected = Model(bytes);

    TGuidLineReader reader;
    FUZZ_ASSERT(reader.Open(file.fileName()));
    qsizetype seen = 0;
    for (;;) {
        TGuid guid;
        const TGuidLineReader::TResult result = reader.Next(guid);
        if (result == TGuidLineReader::EndOfInput)
            break;
        FUZZ_ASSERT(result != TGuidLineReader::ReadError);
        FUZZ_ASSERT(seen < expected.size());
        const TExpected &want = expected[seen++];
        if (result == TGuidLineReader::GuidRead) {
            FUZZ_ASSERT(want.lineNumber == 0);
        } else {
            FUZZ_ASSERT(want.lineNumber == reader.LineNumber());
            FUZZ_ASSERT(want.text == reader.LineText());
        }
    }
    FUZZ_ASSERT(seen == expected.size());
    return 0;
}
