# Read by cpack before it makes a package (CPACK_PROJECT_CONFIG_FILE). The Debian package's
# dependencies on the libraries the program links are found by dpkg-shlibdeps; without it cpack
# goes on with the listed dependencies alone, and the package installs and then cannot start.
# So no package is made without it, nor without the file utility cpack tells programs by.
if(CPACK_GENERATOR STREQUAL "DEB")
  # The same look-ups, by the same names, as cpack's own Debian generator makes next.
  find_program(SHLIBDEPS_EXECUTABLE dpkg-shlibdeps)
  find_program(FILE_EXECUTABLE file)
  set(ohm_missing "")
  if(NOT SHLIBDEPS_EXECUTABLE OR NOT EXISTS "${SHLIBDEPS_EXECUTABLE}")
    list(APPEND ohm_missing dpkg-dev)
    set(ohm_what "dpkg-shlibdeps, which finds the package's library dependencies, is missing")
  endif()
  if(NOT FILE_EXECUTABLE OR NOT EXISTS "${FILE_EXECUTABLE}")
    list(APPEND ohm_missing file)
    if(ohm_what)
      string(APPEND ohm_what ", and so is the file utility")
    else()
      set(ohm_what "the file utility is missing")
    endif()
  endif()
  if(ohm_missing)
    list(JOIN ohm_missing " " ohm_packages)
    message(FATAL_ERROR "No Debian package made: ${ohm_what}. "
            "./build.sh package installs it; or, as root, run:\n"
            "  apt-get install ${ohm_packages}")
  endif()
endif()
