#pragma once

#include <QByteArray>

namespace TestSupport {

// A gzip stream that unpacks to the text followed by zeroBytes zero bytes. It is packed piece
// by piece, so the unpacked size never has to fit in memory here: a few hundred kilobytes
// that unpack to hundreds of megabytes.
QByteArray gzipWithZeros(const QByteArray& text, qint64 zeroBytes);

}  // namespace TestSupport
