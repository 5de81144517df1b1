# Run by CPack after it wrote the packages (CPACK_POST_BUILD_SCRIPTS): makes each repeat byte for
# byte (cmake/normalise_package.py).
find_program(vantorel_python NAMES python3 REQUIRED)
execute_process(COMMAND ${vantorel_python} ${CMAKE_CURRENT_LIST_DIR}/normalise_package.py
                        ${CPACK_PACKAGE_FILES}
                COMMAND_ERROR_IS_FATAL ANY)
