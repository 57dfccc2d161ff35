// libFuzzer target for unpacking compressed web answers. The first byte picks the encoding and
// the size of the pieces the rest comes in; the body never grows past the limit, and pieces of
// any size unpack to what the whole does at once.
#include "FuzzCheck.h"
#include "net/module/BodyDecoder.h"

#include <cstdint>

namespace {

constexpr qint64 limit = 256 * 1024;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const QByteArray encodings[] = { "gzip", "deflate", "", "br" };
    const QByteArray& encoding = encodings[data[0] % 4];
    const qsizetype pieceSize = 1 + data[0] / 4;
    const QByteArray input(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));

    BodyDecoder whole;
    QByteArray wholeBody;
    const bool known = whole.start(encoding);
    check(known == (encoding != "br"), "an encoding taken or refused wrongly");
    if (!known)
        return 0;
    const bool wholeRead = whole.add(input, wholeBody, limit);
    check(wholeBody.size() <= limit, "the body grew past the limit");

    BodyDecoder pieces;
    QByteArray piecesBody;
    pieces.start(encoding);
    bool piecesRead = true;
    for (qsizetype at = 0; at < input.size() && piecesRead && piecesBody.size() < limit; at += pieceSize)
        piecesRead = pieces.add(input.mid(at, pieceSize), piecesBody, limit);
    check(piecesBody.size() <= limit, "the body grew past the limit in pieces");
    if (wholeRead && piecesRead && wholeBody.size() < limit && piecesBody.size() < limit) {
        check(wholeBody == piecesBody, "pieces unpacked to another body");
        check(whole.isComplete() == pieces.isComplete(), "pieces ended the stream elsewhere");
    }
    return 0;
}
