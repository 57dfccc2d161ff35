#include "net/module/BodyDecoder.h"

namespace {

// zlib's window bits: 15 with 32 added finds a gzip or zlib header by itself; negative is raw.
constexpr int gzipOrZlib = 15 + 32;
constexpr int rawDeflate = -15;

} // namespace

BodyDecoder::~BodyDecoder()
{
    end();
}

void BodyDecoder::end()
{
    if (m_active)
        inflateEnd(&m_stream);
    m_stream = z_stream {};
    m_active = false;
}

bool BodyDecoder::start(const QByteArray& contentEncoding)
{
    end();
    m_ended = false;
    m_raw = false;
    m_producedAny = false;
    m_input.clear();
    const QByteArray encoding = contentEncoding.trimmed().toLower();
    if (encoding.isEmpty() || encoding == "identity")
        return true;
    if (encoding != "gzip" && encoding != "x-gzip" && encoding != "deflate")
        return false;
    if (inflateInit2(&m_stream, gzipOrZlib) != Z_OK)
        return false;
    m_active = true;
    return true;
}

bool BodyDecoder::add(const QByteArray& piece, QByteArray& body, qint64 limit)
{
    if (!m_active) {
        body += piece.left(limit - body.size());
        return true;
    }
    if (m_ended || piece.isEmpty())
        return true; // whatever follows the end of the stream is no part of the body
    if (!m_producedAny)
        m_input += piece;
    m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.constData()));
    m_stream.avail_in = uInt(piece.size());
    if (inflateInto(body, limit))
        return true;
    if (m_producedAny || m_raw)
        return false;
    // No header of gzip or zlib: try what came so far as raw deflate.
    inflateEnd(&m_stream);
    m_stream = z_stream {};
    if (inflateInit2(&m_stream, rawDeflate) != Z_OK) {
        m_active = false;
        return false;
    }
    m_raw = true;
    m_stream.next_in = reinterpret_cast<Bytef*>(m_input.data());
    m_stream.avail_in = uInt(m_input.size());
    return inflateInto(body, limit);
}

bool BodyDecoder::inflateInto(QByteArray& body, qint64 limit)
{
    char out[16 * 1024];
    while (body.size() < limit && !m_ended) {
        m_stream.next_out = reinterpret_cast<Bytef*>(out);
        m_stream.avail_out = sizeof out;
        const int status = inflate(&m_stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
            return false;
        const qint64 produced = qint64(sizeof out) - m_stream.avail_out;
        if (produced > 0) {
            m_producedAny = true;
            m_input.clear();
            body.append(out, int(qMin(produced, limit - body.size())));
        }
        m_ended = status == Z_STREAM_END;
        if (status == Z_BUF_ERROR || (m_stream.avail_in == 0 && produced < qint64(sizeof out)))
            break; // all of this piece is unpacked
    }
    return true;
}
