# The rooms of src/ as src/rooms.txt lists them, each one library linking
# only the rooms its row names.
#
# orbivane_room_sources(<room> <out> [EXCLUDE name.cpp...]) sets <out> to the
#   room's sources: the .cpp of each unit its "units" row names, or else every
#   .cpp of src/<room>/ that no other room's "units" row claims.
# orbivane_room(<room> <target>) makes <target> (a library, or a tool's
#   program) the room's.
# orbivane_room_library(<room> <target> [SOURCES f.cpp...] [EXCLUDE name.cpp...]
#   [LINKS library...]) makes the room's static library and makes it the
#   room's: the sources given, or else orbivane_room_sources' own, src/ on the
#   include path, our warnings, and the libraries from outside src/ it needs.
#   The rooms below it come from orbivane_link_rooms().
# orbivane_link_rooms(), once every room has its target, links each library
#   with the rooms of its row, and beside each static library builds a program
#   of the whole library and those rooms alone, so that the build fails where
#   a room calls into one above it: a static library by itself leaves such a
#   call to whatever program links it, and that may happen to link the room
#   above too.

set(ORBIVANE_ROOMS_FILE "${PROJECT_SOURCE_DIR}/src/rooms.txt")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${ORBIVANE_ROOMS_FILE}")
file(STRINGS "${ORBIVANE_ROOMS_FILE}" _rooms_lines REGEX "^[^#]")
set(ORBIVANE_ROOMS "")
foreach(_line IN LISTS _rooms_lines)
  string(REGEX REPLACE "#.*$" "" _line "${_line}")
  if(_line MATCHES "^([a-z-]+):(.*)$")
    set(_room "${CMAKE_MATCH_1}")
    separate_arguments(_below UNIX_COMMAND "${CMAKE_MATCH_2}")
    list(APPEND ORBIVANE_ROOMS "${_room}")
    set(ORBIVANE_ROOM_BELOW_${_room} "${_below}")
  elseif(_line MATCHES "^units ([a-z-]+):(.*)$")
    separate_arguments(_units UNIX_COMMAND "${CMAKE_MATCH_2}")
    set(ORBIVANE_ROOM_UNITS_${CMAKE_MATCH_1} "${_units}")
    list(APPEND _rooms_claimed ${_units})
  elseif(_line MATCHES "^tie ")
    # A header alone: nothing for the linker.
  elseif(NOT _line MATCHES "^[ \t]*$")
    message(FATAL_ERROR "src/rooms.txt: a line neither a room, its units nor a tie: \"${_line}\"")
  endif()
endforeach()
foreach(_room IN LISTS ORBIVANE_ROOMS)
  foreach(_below IN LISTS ORBIVANE_ROOM_BELOW_${_room})
    if(NOT _below IN_LIST ORBIVANE_ROOMS)
      message(FATAL_ERROR "src/rooms.txt: the room ${_room} uses ${_below}, which has no row")
    endif()
  endforeach()
endforeach()
set(ORBIVANE_ROOMS_CLAIMED_UNITS "${_rooms_claimed}")

function(orbivane_room_sources room out)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "EXCLUDE")
  set(_sources "")
  if(DEFINED ORBIVANE_ROOM_UNITS_${room})
    foreach(_unit IN LISTS ORBIVANE_ROOM_UNITS_${room})
      if(EXISTS "${PROJECT_SOURCE_DIR}/src/${_unit}.cpp")
        list(APPEND _sources "${PROJECT_SOURCE_DIR}/src/${_unit}.cpp")
      endif()
    endforeach()
  else()
    file(GLOB _found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${room}/*.cpp")
    foreach(_file IN LISTS _found)
      get_filename_component(_name "${_file}" NAME)
      string(REGEX REPLACE "\\.cpp$" "" _unit "${room}/${_name}")
      if(NOT _unit IN_LIST ORBIVANE_ROOMS_CLAIMED_UNITS AND NOT _name IN_LIST arg_EXCLUDE)
        list(APPEND _sources "${_file}")
      endif()
    endforeach()
  endif()
  if(NOT _sources)
    message(FATAL_ERROR "the room ${room} has no sources")
  endif()
  set(${out} "${_sources}" PARENT_SCOPE)
endfunction()

function(orbivane_room room target)
  if(NOT room IN_LIST ORBIVANE_ROOMS)
    message(FATAL_ERROR "${target}: src/rooms.txt has no room ${room}")
  endif()
  set_property(GLOBAL PROPERTY ORBIVANE_ROOM_TARGET_${room} ${target})
  set_property(GLOBAL APPEND PROPERTY ORBIVANE_ROOM_TARGETS ${target})
endfunction()

function(orbivane_room_library room target)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SOURCES;EXCLUDE;LINKS")
  if(arg_SOURCES)
    set(_sources ${arg_SOURCES})
  else()
    orbivane_room_sources(${room} _sources EXCLUDE ${arg_EXCLUDE})
  endif()
  add_library(${target} STATIC ${_sources})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${target} PUBLIC ${arg_LINKS})
  orbivane_warnings(${target})
  orbivane_room(${room} ${target})
endfunction()

function(orbivane_link_rooms)
  # One empty entry routine for every room's program.
  set(_main "${CMAKE_BINARY_DIR}/room-checks/main.cpp")
  file(CONFIGURE OUTPUT "${_main}" CONTENT "int main() { return 0; }\n")
  add_library(orbivane_room_check_main OBJECT "${_main}")
  foreach(_room IN LISTS ORBIVANE_ROOMS)
    get_property(_target GLOBAL PROPERTY ORBIVANE_ROOM_TARGET_${_room})
    if(NOT _target)
      message(FATAL_ERROR "src/rooms.txt names the room ${_room}, and no target is made its library")
    endif()
    get_target_property(_type ${_target} TYPE)
    set(_links "")
    foreach(_below IN LISTS ORBIVANE_ROOM_BELOW_${_room})
      get_property(_below_target GLOBAL PROPERTY ORBIVANE_ROOM_TARGET_${_below})
      list(APPEND _links ${_below_target})
    endforeach()
    if(_type STREQUAL "EXECUTABLE")
      # A tool's program is linked whole, so its linker already refuses a
      # call into a room it does not link. It links what it needs itself
      # (the generator only headers, and it starts building at once), but
      # no room outside its row.
      get_property(_all GLOBAL PROPERTY ORBIVANE_ROOM_TARGETS)
      get_target_property(_linked ${_target} LINK_LIBRARIES)
      foreach(_library IN LISTS _linked)
        if(_library IN_LIST _all AND NOT _library IN_LIST _links)
          message(FATAL_ERROR "${_target} links ${_library}, a room that the row of ${_room} in src/rooms.txt does not name")
        endif()
      endforeach()
      continue()
    endif()
    target_link_libraries(${_target} PUBLIC ${_links})
    if(_type STREQUAL "STATIC_LIBRARY")
      string(REPLACE "-" "_" _name "${_room}")
      set(_check orbivane_room_check_${_name})
      add_executable(${_check} $<TARGET_OBJECTS:orbivane_room_check_main>)
      # Every object of the room, needed or not, and no debugging data
      # copied: the program is only linked, never run.
      target_link_libraries(${_check} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${_target}>")
      target_link_options(${_check} PRIVATE -Wl,--strip-debug)
      set_target_properties(${_check} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/room-checks")
    endif()
  endforeach()
endfunction()
