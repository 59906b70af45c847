# `cpack -G DEB` in a tree configured with KROKIT_DEB_LAYOUT and KROKIT_HARDEN (as
# `make package` does): one .deb named krokit holding every install component, its
# version the project() version.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME krokit)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "krokit developers")
set(CPACK_PACKAGE_CONTACT "krokit developers <dev@krokit.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "console programs that score and rearrange a bridge robot's PBN game files")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
# CPack puts the summary line first; this is the long description under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Six programs for a bridge player whose robot records its games as PBN files:\n\
results scores them in matchpoints against the club's result listings, impscore\n\
compares the players of one file in cross-IMPs, extract files chosen games into\n\
collections, addscore inserts Score tags, mergeboards groups the games of\n\
several files board by board, and clublisting writes the club's result listing\n\
from the club's own PBN file. The programs stand in /usr/libexec/krokit;\n\
the command krokit runs them by name (krokit extract game.pbn).")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

# The programs need the C and C++ runtime only; dpkg-shlibdeps states the versions.
find_program(KROKIT_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(KROKIT_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
endif()

# A source package leaves out build trees and version control.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")

include(CPack)
