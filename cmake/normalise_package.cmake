# Run by CPack after it wrote the packages (CPACK_POST_BUILD_SCRIPTS): makes each repeat byte for
# byte (cmake/normalise_package.py). Without SOURCE_DATE_EPOCH in the environment, the times are
# the last commit's, as a release build sets them.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C ${CMAKE_CURRENT_LIST_DIR}/.. log -1 --format=%ct
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE status ERROR_QUIET)
  if(status EQUAL 0 AND epoch MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
  endif()
endif()
find_program(vantorel_python NAMES python3 REQUIRED)
execute_process(COMMAND ${vantorel_python} ${CMAKE_CURRENT_LIST_DIR}/normalise_package.py
                        ${CPACK_PACKAGE_FILES}
                COMMAND_ERROR_IS_FATAL ANY)
