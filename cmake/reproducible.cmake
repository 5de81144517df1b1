# Builds that repeat: one commit built in two folders at two times gives the same bytes for
# VANTOREL_KV.EXE, the Windows zip, the Debian package and the browser site
# (tests/package/reproducible.sh checks it; docs/reproducible.md says how to check a release).
#   - No build path in a program: the source and build folders are mapped to fixed names in
#     debug information, __FILE__ and the like (GCC, Clang and emscripten's clang alike).
#   - No link time in the EXE: MinGW's linker leaves the PE time stamp at 0, so the PE checksum,
#     computed over the file, repeats too.
#   - Archives: the packages take their times from SOURCE_DATE_EPOCH (the last commit's time,
#     set by the test and the release steps), with fixed owners and sorted members
#     (cmake/packaging.cmake, cmake/normalise-deb.sh).
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
                      -ffile-prefix-map=${CMAKE_BINARY_DIR}/=build/)
endif()
if(MINGW)
  add_link_options(-Wl,--no-insert-timestamp)
endif()
