# The Debian package, made by `cmake --build build --target package` as
# build/kalvento_<version>_<arch>.deb: what `cmake --install` lays out under
# /usr, with the programs in /usr/games (the debian-programs component in
# place of the plain install's bin/), stripped, and depending on what
# dpkg-shlibdeps finds the programs link.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalvento)
set(CPACK_PACKAGE_VENDOR Quillmoth)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "memory game of pairs, drawn in 3-D")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# One package of the game's files and the games/ programs.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL game debian-programs)

set(CPACK_DEBIAN_PACKAGE_NAME kalvento)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KALVENTO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt draws natively on a Wayland desktop only with its Wayland platform.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# CPack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Kalvento is the card game of concentration, drawn in 3-D with OpenGL. A
board of square tiles lies face down; turn a tile over, then a second one,
and if the two show the same picture they tumble away. Clear the board and
a new one is dealt at once.

It has boards of 5 by 4, 6 by 6 and 8 by 8 tiles, a spotlight that follows
the pointer, a wavy surface that ripples with every turn, play by keyboard,
and three tilesets of its own. The tool kalvento-tileset makes tilesets from
pictures of one's own, which the game lists from
~/.local/share/kalvento/tilesets.")

include(CPack)
