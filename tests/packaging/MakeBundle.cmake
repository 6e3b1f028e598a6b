# Makes the bundle with CPack from the built tree and unpacks it into BUNDLE_ROOT with tar, as a
# user would: cmake -DCPACK_CONFIG=... -DBUNDLE_ROOT=... -P MakeBundle.cmake
file(REMOVE_RECURSE ${BUNDLE_ROOT})
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} -G TGZ --config ${CPACK_CONFIG} -B ${BUNDLE_ROOT}/packages
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
file(GLOB tarball ${BUNDLE_ROOT}/packages/*.tar.gz)
execute_process(COMMAND tar -xzf ${tarball} WORKING_DIRECTORY ${BUNDLE_ROOT} COMMAND_ERROR_IS_FATAL ANY)
