# The Debian package, made by CPack from the install rules (scripts/package.sh runs it):
# section games, dependencies from the binaries (dpkg-shlibdeps), version from project().
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME abc-trail)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${ABC_DEVELOPER}")
set(CPACK_PACKAGE_CONTACT "${ABC_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ABC_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Like and more open the program's web page through xdg-open; the game plays without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "alphabet game for young children")
# The long description; CPack puts the summary above it and indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "ABC Trail teaches the letters A to Z to children of three to six, with
nothing to read: 26 spoken learning cards (A for Apple to Z for Zebra), and
a tracing board where a capital letter is traced with a finger or the mouse
along its dotted guide, painted in one of ten colours, then cheered and
spoken.

The package also holds abc-trail-headless, which runs the game without a
window from a script, for tests and automation.")
set(CPACK_PACKAGE_FILE_NAME "abc-trail_${PROJECT_VERSION}")
include(CPack)
