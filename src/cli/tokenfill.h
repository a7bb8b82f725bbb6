#pragma once
// Finds every occurrence of a token in a byte stream read block by block,
// for --fill: the bytes between the tokens go on unchanged, each token is
// handed over to be replaced. The stream is read into the filler's own
// buffer, so a token split over two reads is found like any other, and the
// memory used is one block plus the token, whatever the input's size.

#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

class TTokenFiller
{
public:
    // token must not be empty.
    TTokenFiller(QByteArray token, std::size_t blockBytes);

    // Where the next read goes, and how many bytes it may take.
    char *ReadPlace() { return m_buffer.get() + m_held; }
    std::size_t ReadRoom() const { return m_blockBytes; }

    // Takes the got bytes just read into ReadPlace(). For each token found
    // in order: text(bytes before it), then token(). The last bytes that
    // could still begin a token are held back for the next read.
    template <typename Text, typename Token> bool Scan(std::size_t got, Text text, Token token);
    // The end of the input: the bytes held back are text.
    template <typename Text> bool Finish(Text text);

private:
    QByteArray m_token;
    std::size_t m_blockBytes;
    std::unique_ptr<char[]> m_buffer; // held bytes, then a block
    std::size_t m_held = 0;           // fewer than the token's length
};

template <typename Text, typename Token> bool TTokenFiller::Scan(std::size_t got, Text text, Token token)
{
    const std::size_t size = m_held + got;
    const std::string_view area(m_buffer.get(), size);
    const std::string_view needle(m_token.constData(), std::size_t(m_token.size()));
    std::size_t from = 0;
    for (std::size_t at = area.find(needle); at != std::string_view::npos; at = area.find(needle, from)) {
        if ((at > from && !text(area.data() + from, at - from)) || !token())
            return false;
        from = at + needle.size();
    }
    // No token starts before size - needle.size() + 1 any more: what lies
    // before that point is text, the rest may be the start of the next token.
    const std::size_t keep = std::min(size - from, needle.size() - 1);
    const std::size_t textEnd = size - keep;
    if (textEnd > from && !text(area.data() + from, textEnd - from))
        return false;
    std::memmove(m_buffer.get(), m_buffer.get() + textEnd, keep);
    m_held = keep;
    return true;
}

template <typename Text> bool TTokenFiller::Finish(Text text)
{
    const std::size_t held = m_held;
    m_held = 0;
    return held == 0 || text(m_buffer.get(), held);
}
