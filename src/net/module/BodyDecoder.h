#pragma once

#include <QByteArray>
#include <zlib.h>

// Unpacks a body sent with Content-Encoding gzip or deflate, piece by piece as it comes, and knows
// whether the compressed stream came to its end: Qt's own unpacking takes a stream cut short as a
// whole body. Bodies without an encoding pass through.
class BodyDecoder
{
public:
    BodyDecoder() = default;
    ~BodyDecoder();
    BodyDecoder(const BodyDecoder&) = delete;
    BodyDecoder& operator=(const BodyDecoder&) = delete;

    // From the Content-Encoding header; false for an encoding that was not asked for.
    bool start(const QByteArray& contentEncoding);
    // Appends to `body` what `piece` unpacks to, at most until `body` has `limit` bytes. False
    // when the stream is damaged.
    bool add(const QByteArray& piece, QByteArray& body, qint64 limit);
    // Whether nothing of a compressed stream is missing.
    bool isComplete() const { return !m_active || m_ended; }

private:
    bool inflateInto(QByteArray& body, qint64 limit);
    void end();

    z_stream m_stream {};
    bool m_active = false;
    bool m_ended = false;
    bool m_raw = false; // "deflate" sent without its zlib wrapping, as some servers do
    bool m_producedAny = false;
    QByteArray m_input; // the start of a "deflate" stream, kept for a second try as raw
};
