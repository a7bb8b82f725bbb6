#pragma once
// Small helpers shared by the fuzz targets: a reader that takes typed values
// off the front of the input, and the Qt set-up every target needs.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Takes values off the front of the fuzzer's bytes; past the end every value
// is zero or empty, so a target never reads outside the input.
class TFuzzInput
{
public:
    TFuzzInput(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}

    bool Empty() const { return m_pos >= m_size; }
    size_t Remaining() const { return m_size - m_pos; }

    uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    bool Bool() { return Byte() & 1; }
    int32_t Int32()
    {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = (value << 8) | Byte();
        return int32_t(value);
    }

    // Up to maxBytes bytes as UTF-8 text (malformed sequences as U+FFFD).
    QString Text(size_t maxBytes)
    {
        const size_t n = Byte() % (maxBytes + 1);
        return QString::fromUtf8(Take(n));
    }
    // Everything that is left, as UTF-8 text.
    QString RestAsText() { return QString::fromUtf8(Rest()); }

    QByteArray Take(size_t n)
    {
        n = n < Remaining() ? n : Remaining();
        QByteArray bytes(reinterpret_cast<const char *>(m_data + m_pos), qsizetype(n));
        m_pos += n;
        return bytes;
    }
    QByteArray Rest() { return Take(Remaining()); }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// A failed check in a fuzz target: print and abort, so that libFuzzer keeps
// the input as a crash.
#define FUZZ_ASSERT(cond)                                                                                    \
    do {                                                                                                     \
        if (!(cond)) {                                                                                       \
            fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__);                   \
            abort();                                                                                         \
        }                                                                                                    \
    } while (false)

// Targets that need widgets or fonts run on the offscreen platform; Qt's own
// warnings would only slow the run down.
inline void FuzzQuietQt()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false");
}
