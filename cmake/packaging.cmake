# Packages made by CPack from what `cmake --install` installs of the game (component "game"):
#   Linux (the GTK program):  cpack -G DEB   -> vantorel_<version>_<arch>.deb, installed under /usr
#   Windows (VANTOREL_WIN32): cpack -G ZIP   -> vantorel-<version>-win32.zip with VANTOREL_KV.EXE
# Run from the build directory of the `play` preset (built with Debian's hardening flags):
#   cmake --preset play && cmake --build --preset play && (cd build/play && cpack -G DEB)
# The package passes `lintian --pedantic`: the program in /usr/games, the manual page, the
# DEP-5 copyright and the changelog (packaging/debian/) in /usr/share/doc/vantorel.

set(CPACK_PACKAGE_NAME vantorel)
set(CPACK_PACKAGE_VENDOR "The Vantorel workshop")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Falling-block puzzle on three balance scales")
# The long description: paragraphs of lines under 80 columns, as Debian wants them.
set(CPACK_PACKAGE_DESCRIPTION [=[
The Vantorel -KESTRAVO edition- is a single-player falling-block puzzle.
Six playing columns stand in pairs on three balance scales. Pieces weighing
1 to 6 fall one at a time; steer each one left or right and drop it faster.
Each scale tilts with the weight difference of its two columns, and the tilts
decide which cells of neighbouring columns touch.

Three or more equal pieces in touch vanish, the pieces above settle and the
cascade repeats. The level follows the score: the pieces fall faster and,
from level 41 on, weightless stones fall too. The game ends when a scale
tilts too far or a new piece finds no room.]=])
set(CPACK_PACKAGE_CONTACT "Vantorel maintainers <maintainers@vantorel.example>")
set(CPACK_PACKAGE_INSTALL_DIRECTORY vantorel)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build/;/\\\\.git/")

# Only the game goes into a package, not the tools and tests a build also makes.
set(CPACK_COMPONENTS_ALL game)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)

if(VANTOREL_WIN32)
  set(CPACK_GENERATOR ZIP)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${PROJECT_SOURCE_DIR}/packaging/windows/README.txt ${PROJECT_SOURCE_DIR}/LICENSE)
  set(CPACK_SYSTEM_NAME win32)
  set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL_IN_ONE_PACKAGE ON)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
  install(TARGETS vantorel_kv RUNTIME DESTINATION . COMPONENT game)
  # For Windows players: the README and the licence as text files with CRLF line ends.
  foreach(pair "packaging/windows/README.txt|README.txt" "LICENSE|LICENSE.txt")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 from)
    list(GET pair 1 to)
    file(READ ${PROJECT_SOURCE_DIR}/${from} text)
    string(CONFIGURE "${text}" text @ONLY)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${CMAKE_BINARY_DIR}/zip/${to} "${text}")
    install(FILES ${CMAKE_BINARY_DIR}/zip/${to} DESTINATION . COMPONENT game)
  endforeach()
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_NAME vantorel)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VANTOREL_HOMEPAGE}")
  # Files and folders of the package owned by root, with the usual modes.
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  # The shared libraries the program links, as dpkg-shlibdeps finds them when it is there
  # (dpkg-dev); otherwise the one library that brings the rest.
  find_program(VANTOREL_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(VANTOREL_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgtk-3-0 (>= 3.24), libc6, libstdc++6")
  endif()
endif()

# Packages that repeat byte for byte: member times from SOURCE_DATE_EPOCH, root owners, sorted
# members, no compressor time stamps (cmake/reproducible.cmake says the rest).
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/normalise_package.cmake)

include(CPack)
