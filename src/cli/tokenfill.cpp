/*
 * The buffer is sized for one block plus up to a token's length of held bytes.
 */
#include "tokenfill.h"

TTokenFiller::TTokenFiller(QByteArray token, std::size_t blockBytes)
    : m_token(std::move(token)), m_blockBytes(blockBytes),
      m_buffer(new char[std::size_t(m_token.size()) + blockBytes])
{}
