# Run by CPack in its staging folder, after the install and before the
# packing: every file, folder and link there takes the time SOURCE_DATE_EPOCH
# names (scripts/package.sh sets it from the last commit), not the time of
# the build, so that two builds of one commit pack the same archive.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  return()
endif()
foreach(_dir IN ITEMS "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" "${CPACK_TEMPORARY_DIRECTORY}")
  if(_dir AND IS_DIRECTORY "${_dir}")
    execute_process(COMMAND find "${_dir}" -exec touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" {} +
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
