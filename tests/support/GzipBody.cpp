#include "GzipBody.h"

#include <zlib.h>


namespace TestSupport {

namespace {

// Feeds one piece to the stream and collects what the packer hands out.
bool pack(z_stream& stream, const QByteArray& piece, int flush, QByteArray& out)
{
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.constData()));
    stream.avail_in = static_cast<uInt>(piece.size());
    char buffer[64 * 1024];
    do {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        const int result = deflate(&stream, flush);
        if (result == Z_STREAM_ERROR)
            return false;
        out.append(buffer, int(sizeof buffer - stream.avail_out));
    } while (stream.avail_out == 0);
    return true;
}

}  // namespace

QByteArray gzipWithZeros(const QByteArray& text, qint64 zeroBytes)
{
    z_stream stream = {};
    // 15 bits of window, plus 16 for the gzip wrapper instead of the zlib one.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return QByteArray();
    QByteArray out;
    bool ok = pack(stream, text, Z_NO_FLUSH, out);
    const QByteArray zeros(1024 * 1024, '\0');
    for (qint64 left = zeroBytes; ok && left > 0; left -= zeros.size())
        ok = pack(stream, left >= zeros.size() ? zeros : zeros.left(int(left)), Z_NO_FLUSH, out);
    ok = ok && pack(stream, QByteArray(), Z_FINISH, out);
    deflateEnd(&stream);
    return ok ? out : QByteArray();
}

}  // namespace TestSupport
