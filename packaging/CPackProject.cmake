# Read by CPack for each generator (CPACK_PROJECT_CONFIG_FILE): the same install rules, laid out
# as each package wants them. The install components are described in CMakeLists.txt.
list(GET CPACK_INSTALL_CMAKE_PROJECTS 0 kelmora_build)
if(CPACK_GENERATOR STREQUAL "DEB")
  # The program folder under /usr/lib/kelmora, and beside it what the system needs under /usr
  # (the component's destinations start with usr/). CPack installs a project into its folder
  # followed by this prefix.
  set(CPACK_PACKAGING_INSTALL_PREFIX /)
  set(CPACK_INSTALL_CMAKE_PROJECTS
      "${kelmora_build};Kelmora;program;/${CPACK_KELMORA_PROGRAM_FOLDER}"
      "${kelmora_build};Kelmora;system;/")
else()
  # The portable program folder: unpacked anywhere, it runs from there.
  set(CPACK_INSTALL_CMAKE_PROJECTS "${kelmora_build};Kelmora;program;/" "${kelmora_build};Kelmora;bundle;/")
endif()
