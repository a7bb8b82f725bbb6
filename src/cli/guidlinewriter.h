#pragma once
// Renders GUIDs as output lines into one large byte buffer and hands it to
// the output stream whenever it is full: the bulk path of quorvale-cli, with
// no QString per GUID.

#include <QByteArray>
#include <QString>

#include "guid.h"

#include <cstddef>
#include <memory>

class TOutputStream;

class TGuidLineWriter
{
public:
    // Prefix and suffix go out as the bytes the arguments came as.
    TGuidLineWriter(TOutputStream &stream, const TGuidRenderOptions &render);
    ~TGuidLineWriter();

    // False when the stream refused a block (see the stream for why).
    bool Add(const TGuid *guids, std::size_t count);
    // Bytes that go out as they are, between the lines (--fill's text).
    bool AddBytes(const char *data, std::size_t size);
    bool Flush();

private:
    // Writes the lines, rendering each GUID's part with render(out, guid).
    template <typename Render> bool AddLines(const TGuid *guids, std::size_t count, Render render);

    TOutputStream &m_stream;
    std::shared_ptr<const TGuidTemplate> m_template; // when set, instead of the format
    int m_formatIndex;
    bool m_lowerCase;
    bool m_swapBytes;
    QByteArray m_prefix; // the argument's bytes
    QByteArray m_suffix; // the argument's bytes followed by the line end's
    std::size_t m_maxLine;
    std::size_t m_capacity;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_used = 0;
};
