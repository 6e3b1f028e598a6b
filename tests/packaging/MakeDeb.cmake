# Makes the Debian package with CPack from the built tree into DEB_FOLDER:
# cmake -DCPACK_CONFIG=... -DDEB_FOLDER=... -P MakeDeb.cmake
file(REMOVE_RECURSE ${DEB_FOLDER})
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} -G DEB --config ${CPACK_CONFIG} -B ${DEB_FOLDER}
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
