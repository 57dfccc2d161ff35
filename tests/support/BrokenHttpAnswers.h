#pragma once

#include <QByteArray>
#include <QList>
#include <zlib.h>

// Answers of web servers that break after the status line, each as sent whole (status line,
// headers, body) before the server closes the connection: for the test servers' raw answers.
namespace BrokenHttpAnswers {

struct Answer
{
    enum Outcome
    {
        BrokenOff, // the connection closed before the whole body came
        Undecodable, // a compressed body that is damaged
        TooLarge, // a compressed body that unpacks to more than 5 MiB
    };
    const char* name;
    QByteArray raw;
    Outcome outcome;
};

// `body` compressed for Content-Encoding "gzip" or "deflate".
inline QByteArray compressed(const QByteArray& body, bool gzip)
{
    z_stream stream {};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 31 : 15, 9, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&stream, uLong(body.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.constData()));
    stream.avail_in = uInt(body.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.truncate(int(stream.total_out));
    deflateEnd(&stream);
    return out;
}

inline QList<Answer> all(const QByteArray& page, const QByteArray& contentType)
{
    const QByteArray status = "HTTP/1.1 200 OK\r\nContent-Type: " + contentType + "\r\n";
    const QByteArray close = "Connection: close\r\n\r\n";
    const QByteArray chunked = status + "Transfer-Encoding: chunked\r\n" + close;
    const QByteArray chunk = QByteArray::number(page.size(), 16) + "\r\n" + page + "\r\n";
    const QByteArray gzipPage = compressed(page + QByteArray(100000, ' '), true);
    QByteArray damaged = gzipPage;
    damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x55);
    // The page, then blanks: a few kilobytes once compressed.
    const QByteArray gzipBomb = compressed(page + QByteArray(8 * 1024 * 1024, ' '), true);
    const QByteArray deflateBomb = compressed(page + QByteArray(64 * 1024 * 1024, ' '), false);
    const auto length = [](const QByteArray& body) {
        return "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    };
    return {
        { "length of 1,000,000 and a close after the page",
            status + "Content-Length: 1000000\r\n" + close + page, Answer::BrokenOff },
        { "chunked stream broken off after a chunk", chunked + chunk, Answer::BrokenOff },
        { "chunked stream broken off inside a chunk", chunked + "ffff\r\n" + page, Answer::BrokenOff },
        { "gzip stream cut in half",
            status + "Content-Encoding: gzip\r\n" + close + gzipPage.left(gzipPage.size() / 2),
            Answer::BrokenOff },
        { "gzip stream damaged", status + "Content-Encoding: gzip\r\n" + length(damaged) + close + damaged,
            Answer::Undecodable },
        { "gzip bomb of 8 MiB with a length",
            status + "Content-Encoding: gzip\r\n" + length(gzipBomb) + close + gzipBomb, Answer::TooLarge },
        { "deflate bomb of 64 MiB without a length",
            status + "Content-Encoding: deflate\r\n" + close + deflateBomb, Answer::TooLarge },
    };
}

} // namespace BrokenHttpAnswers
