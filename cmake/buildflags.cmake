# VANTOREL_DISTRO_FLAGS: compile and link with the flags Debian builds its packages with, as
# dpkg-buildflags gives them (with every hardening feature on): stack protector, fortified
# functions, format checks, read-only relocations and immediate binding. The `play` preset,
# from which the Debian package is made, turns it on.
option(VANTOREL_DISTRO_FLAGS "Compile and link with the flags of dpkg-buildflags (hardening)" OFF)
if(VANTOREL_DISTRO_FLAGS)
  find_program(VANTOREL_DPKG_BUILDFLAGS dpkg-buildflags)
  if(NOT VANTOREL_DPKG_BUILDFLAGS)
    message(WARNING "VANTOREL_DISTRO_FLAGS: dpkg-buildflags (dpkg-dev) is missing; "
                    "the build goes on with the compiler's own defaults")
  else()
    foreach(kind CPPFLAGS CFLAGS CXXFLAGS LDFLAGS)
      execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                ${VANTOREL_DPKG_BUILDFLAGS} --get ${kind}
        OUTPUT_VARIABLE vantorel_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE)
    endforeach()
    string(APPEND CMAKE_C_FLAGS " ${vantorel_CPPFLAGS} ${vantorel_CFLAGS}")
    string(APPEND CMAKE_CXX_FLAGS " ${vantorel_CPPFLAGS} ${vantorel_CXXFLAGS}")
    string(APPEND CMAKE_EXE_LINKER_FLAGS " ${vantorel_LDFLAGS}")
  endif()
endif()
