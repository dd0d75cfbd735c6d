# `cpack -G DEB` in a build folder makes a Debian package of what `cmake --install` puts in place.
set(CPACK_PACKAGE_NAME strumbrella)
set(CPACK_PACKAGE_VENDOR Zarvell)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Chord reference for piano, guitar, bass, ukulele, banjo, mandolin and balalaika")
# One string: several strings would join into a list, and its separators would show up in the text.
set(CPACK_PACKAGE_DESCRIPTION "Pick an instrument, a root and a chord type: the program names the chord, \
draws it as a fingering diagram and tablature, shows it on the instrument and plays it. \
A transposer keeps the chords of a song and stores them as named favourites.")
set(CPACK_PACKAGE_CONTACT "Zarvell <support@zarvell.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.zarvell.example/)
# The Qt 5, C++ and MP3 decoding libraries the program links, and what Qt loads at run time for the
# sound: its multimedia plugins (the sound server output among them) and the GStreamer elements
# that decode and play the single-file and list players' files. Named here
# rather than found by dpkg-shlibdeps, which reads every one of the several hundred samples.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6 (>= 2.34), libstdc++6 (>= 12), libgcc-s1 (>= 3.0), libqt5core5a (>= 5.15.1), libqt5gui5 (>= 5.15.1) | libqt5gui5-gles (>= 5.15.1), libqt5widgets5 (>= 5.15.1), libqt5network5 (>= 5.15.1), libqt5xml5 (>= 5.15.1), libqt5multimedia5 (>= 5.15.1), libqt5dbus5 (>= 5.15.1), libqt5multimedia5-plugins, libmpg123-0 (>= 1.25.0), libpulse0 (>= 14.0), gstreamer1.0-plugins-base, gstreamer1.0-plugins-good")
# Web and mail links go to the desktop's browser and mail program through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_GENERATOR DEB)
include(CPack)
