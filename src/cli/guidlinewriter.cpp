#include "guidlinewriter.h"

#include "guidtemplate.h"
#include "outputstream.h"
#include "platform.h"

#include <algorithm>
#include <cstring>

namespace {

// Large enough that a write call costs little per GUID, small enough to stay
// in the cache and to keep memory flat for any count.
constexpr std::size_t BufferBytes = 256 * 1024;

} // namespace

TGuidLineWriter::TGuidLineWriter(TOutputStream &stream, const TGuidRenderOptions &render)
    : m_stream(stream), m_template(render.Template), m_formatIndex(render.FormatIndex),
      m_lowerCase(render.LowerCase), m_swapBytes(render.SwapBytes),
      m_prefix(platform::ArgumentBytes(render.Prefix)),
      m_suffix(platform::ArgumentBytes(render.Suffix) + render.LineEnd.toLatin1()),
      m_maxLine(std::size_t(m_prefix.size() + m_suffix.size()) +
                std::size_t(m_template ? m_template->ByteLengthBound() : MaxGuidBytesLength)),
      m_capacity(std::max(BufferBytes, 4 * m_maxLine)), m_buffer(new char[m_capacity])
{}

TGuidLineWriter::~TGuidLineWriter() = default;

bool TGuidLineWriter::Add(const TGuid *guids, std::size_t count)
{
    // The choice of renderer is made once a block, not once a GUID.
    if (m_template) {
        const TGuidTemplate &guidTemplate = *m_template;
        return AddLines(guids, count, [&](char *out, const TGuid &guid) {
            return guidTemplate.RenderBytes(out, guid, m_lowerCase, m_swapBytes);
        });
    }
    return AddLines(guids, count, [this](char *out, const TGuid &guid) {
        return RenderGuidBytes(out, guid, m_formatIndex, m_lowerCase, m_swapBytes);
    });
}

template <typename Render>
bool TGuidLineWriter::AddLines(const TGuid *guids, std::size_t count, Render render)
{
    const char *prefix = m_prefix.constData();
    const auto prefixSize = std::size_t(m_prefix.size());
    const char *suffix = m_suffix.constData();
    const auto suffixSize = std::size_t(m_suffix.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (m_capacity - m_used < m_maxLine && !Flush())
            return false;
        char *out = m_buffer.get() + m_used;
        std::memcpy(out, prefix, prefixSize);
        out = render(out + prefixSize, guids[i]);
        std::memcpy(out, suffix, suffixSize);
        m_used = std::size_t(out + suffixSize - m_buffer.get());
    }
    return true;
}

bool TGuidLineWriter::AddBytes(const char *data, std::size_t size)
{
    if (m_capacity - m_used < size && !Flush())
        return false;
    // A piece as large as the buffer gains nothing from a copy.
    if (size >= m_capacity)
        return m_stream.Write(data, size);
    std::memcpy(m_buffer.get() + m_used, data, size);
    m_used += size;
    return true;
}

bool TGuidLineWriter::Flush()
{
    const std::size_t size = m_used;
    m_used = 0;
    return size == 0 || m_stream.Write(m_buffer.get(), size);
}
