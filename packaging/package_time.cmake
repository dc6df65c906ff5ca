# Read by cpack as it makes the package: every file time in it, and the
# package's own, is the last commit's, so that one commit's package has the
# same bytes whenever it is made. A SOURCE_DATE_EPOCH in the environment
# wins; outside a git checkout the changelog's latest entry dates it, as
# Debian's own tools date a package.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C ${CPACK_PLINTHAR_SOURCE_DIR} log -1 --format=%ct
                  OUTPUT_VARIABLE plinthar_epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE plinthar_status ERROR_QUIET)
  if(NOT plinthar_status EQUAL 0 OR plinthar_epoch STREQUAL "")
    file(STRINGS ${CPACK_PLINTHAR_SOURCE_DIR}/packaging/changelog plinthar_trailer
         REGEX "^ -- " LIMIT_COUNT 1)
    string(REGEX REPLACE "^.*>  " "" plinthar_date "${plinthar_trailer}")
    execute_process(COMMAND date -u -d "${plinthar_date}" +%s
                    OUTPUT_VARIABLE plinthar_epoch OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${plinthar_epoch}")
endif()
