# Writes the site's service worker (page/sw.js with its version and file list filled in), after
# every other file of the site is in place: the version is the program's, followed by the start
# of a SHA-256 over the names and contents of the files, so that any change to any file makes a
# new version, and the browser a new cache.
#   cmake -DSITE=DIR -DTEMPLATE=page/sw.js -DPROGRAM_VERSION=X.Y -DFILES="a;b;..." -P site_worker.cmake
set(digest_input "")
foreach(file ${FILES})
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND digest_input "${file} ${hash}\n")
endforeach()
string(SHA256 digest "${digest_input}")
string(SUBSTRING ${digest} 0 12 digest)
set(SITE_VERSION "${PROGRAM_VERSION}-${digest}")
set(SITE_FILES "")
foreach(file ${FILES})
  if(SITE_FILES)
    string(APPEND SITE_FILES ", ")
  endif()
  string(APPEND SITE_FILES "'${file}'")
endforeach()
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
