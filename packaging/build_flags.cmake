# The distribution's own compiler and linker flags, as dpkg-buildflags gives
# them to every Debian package, with all of its hardening: fortified C
# library calls, the stack protector, a relocation table made read-only and
# bound at start (relro, bind-now), and position-independent programs (the
# compiler's default there). Left out where they do not fit: the sanitizer
# and fuzz builds, which instrument the same calls, and a debug build, which
# the flags' -O2 would optimise and whose fortification needs it.
option(PLINTHAR_DISTRIBUTION_FLAGS "Build with the distribution's hardening flags (dpkg-buildflags)" ON)
find_program(PLINTHAR_DPKG_BUILDFLAGS dpkg-buildflags)
set(PLINTHAR_HARDENED OFF)
if(PLINTHAR_DISTRIBUTION_FLAGS AND PLINTHAR_DPKG_BUILDFLAGS AND NOT PLINTHAR_SANITIZE
   AND NOT PLINTHAR_FUZZ AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    # From the top of the sources, so that its file prefix map makes the
    # build's paths relative (the build folder lies inside) and two
    # checkouts build the same bytes.
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${PLINTHAR_DPKG_BUILDFLAGS} --get ${kind}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE plinthar_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed (${status})")
    endif()
  endforeach()
  string(APPEND CMAKE_CXX_FLAGS " ${plinthar_CPPFLAGS} ${plinthar_CXXFLAGS}")
  string(APPEND CMAKE_EXE_LINKER_FLAGS " ${plinthar_LDFLAGS}")
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${plinthar_LDFLAGS}")
  string(APPEND CMAKE_MODULE_LINKER_FLAGS " ${plinthar_LDFLAGS}")
  set(PLINTHAR_HARDENED ON)
endif()
