/*
 * Defines the built-in favourite that Transposer falls back on for unstored entries.
 */
#include <QMMusic/transposer/DefaultFavorite.h>

namespace QMMusic {

const QString defaultFavoriteText = QStringLiteral(
    "Lanterns on the Quay:B\nm,E\nm,F #\n7,A\n7,D\n,D\nm,G\nm,A\n7,C\n7,F\n");

}  // namespace QMMusic
