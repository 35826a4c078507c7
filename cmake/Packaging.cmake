# The Debian package. scripts/package.sh configures the "package" preset (prefix /usr, the
# program in /usr/games, no fallback to this checkout's assets) and runs `cpack -G DEB`, which
# makes tessera_VERSION_ARCH.deb in the build folder. Also here: what a Debian system expects
# beside any install, the manual page and the copyright and changelog files.

set(TESSERA_MAINTAINER "Tessera developers <tessera-game@users.noreply.github.com>"
    CACHE STRING "The package's maintainer, as Name <address>")
option(TESSERA_PACKAGE_TEST "Register the test of the built .deb (run by ./package test)" OFF)

set(packaging "${CMAKE_SOURCE_DIR}/packaging")
set(packaging_out "${CMAKE_BINARY_DIR}/packaging")

# The changelog's newest entry is the package's version: a version bump without one fails here
# rather than in lintian.
file(STRINGS "${packaging}/changelog" newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^tessera \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog's newest entry is not version ${PROJECT_VERSION}: ${newest}")
endif()

# Debian keeps manual pages and changelogs compressed, with no file name or time inside
# (gzip -9n), so that two builds of one source make the same package.
configure_file("${packaging}/tessera.6.in" "${packaging_out}/tessera.6" @ONLY)
set(compressed "")
foreach(doc IN ITEMS "${packaging_out}/tessera.6" "${packaging}/changelog")
  get_filename_component(name "${doc}" NAME)
  add_custom_command(
    OUTPUT "${packaging_out}/${name}.gz"
    COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" sh "${doc}" "${packaging_out}/${name}.gz"
    DEPENDS "${doc}"
    VERBATIM)
  list(APPEND compressed "${packaging_out}/${name}.gz")
endforeach()
add_custom_target(tessera_docs ALL DEPENDS ${compressed})
install(FILES "${packaging_out}/tessera.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${packaging}/copyright" "${packaging_out}/changelog.gz"
        DESTINATION "${CMAKE_INSTALL_DOCDIR}")
# The findings lintian reports that are not faults of this package (the file says why).
install(FILES "${packaging}/lintian-overrides" DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides"
        RENAME tessera)
# A stripped program keeps the compiler's .comment section, which nothing reads; Debian's own
# packaging tools drop it too. This runs after src/'s install rules (policy CMP0082).
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TESSERA_INSTALL_BINDIR}/tessera\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()")

find_program(TESSERA_DPKG dpkg)
if(TESSERA_DPKG)
  execute_process(COMMAND "${TESSERA_DPKG}" --print-architecture
                  OUTPUT_VARIABLE deb_arch OUTPUT_STRIP_TRAILING_WHITESPACE)
else()
  set(deb_arch amd64)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessera)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Tessera developers")
set(CPACK_PACKAGE_CONTACT "${TESSERA_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game: cover the picture with coloured blocks")
# CPack indents these lines and marks the empty one with " .", as Debian's control file wants.
set(CPACK_PACKAGE_DESCRIPTION [=[Tessera is a calm puzzle game. Each stage stamps a small pixel picture into
a grid; drag coloured polyomino blocks from the tray until every picture cell
is covered exactly once, and the picture sweeps into colour.

Four chapters of pictures, big maps cut into zones, hints and an easy mode,
in seven languages. No timers and nothing locked: every stage can be played
at any time.]=])
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TESSERA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "${deb_arch}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The libraries come from dpkg-shlibdeps; the fonts are read by path (src/engine/sdl/Fonts.cpp).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk")
include(CPack)

set(TESSERA_DEB "${CMAKE_BINARY_DIR}/tessera_${PROJECT_VERSION}_${deb_arch}.deb")
if(TESSERA_PACKAGE_TEST)
  find_program(TESSERA_DPKG_DEB dpkg-deb)
  if(TESSERA_DPKG_DEB)
    enable_testing()
    add_test(NAME package_deb
             COMMAND "${CMAKE_SOURCE_DIR}/tests/package/deb_test.sh" "${TESSERA_DEB}"
                     "${PROJECT_VERSION}" "${deb_arch}" "${CMAKE_SOURCE_DIR}")
  else()
    message(STATUS "No dpkg-deb (Debian package dpkg): the test of the .deb is not registered")
  endif()
endif()
