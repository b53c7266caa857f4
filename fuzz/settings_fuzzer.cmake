# libFuzzer target for the settings reader, run by CTest for a bounded time.
# Included from a test folder's CMakeLists.txt; it builds and runs in that
# folder's binary directory.
#
# As with the archetype fuzzer, one explicit clang++ call builds it, apart
# from the main compiler, its flags and ORBIVANE_SANITIZE. TinyXML and
# Irrlicht (which the defaults use for the desktop size) are the system
# libraries; coverage guidance covers our reader. Without a working clang++
# and libclang-rt the fuzzer is skipped.

find_program(ORBIVANE_FUZZ_CXX NAMES clang++ clang++-14)
if(NOT ORBIVANE_FUZZ_CXX)
  message(STATUS "Settings fuzzer skipped: no clang++")
  return()
endif()

set(settings_fuzz_flags -std=c++17 -g -O1 -fno-omit-frame-pointer
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)

set(settings_probe "${CMAKE_CURRENT_BINARY_DIR}/settings_fuzz_probe")
file(WRITE "${settings_probe}.cpp" "#include <cstddef>\n#include <cstdint>\n"
  "extern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }\n")
execute_process(COMMAND ${ORBIVANE_FUZZ_CXX} ${settings_fuzz_flags} "${settings_probe}.cpp" -o "${settings_probe}"
  RESULT_VARIABLE settings_probe_result OUTPUT_QUIET ERROR_QUIET)
if(NOT settings_probe_result EQUAL 0)
  message(STATUS "Settings fuzzer skipped: ${ORBIVANE_FUZZ_CXX} cannot link -fsanitize=fuzzer (libclang-rt-dev?)")
  return()
endif()

set(settings_fuzz_dir "${PROJECT_SOURCE_DIR}/fuzz")
set(settings_reader "${PROJECT_SOURCE_DIR}/src/shell/Settings.cpp")
set(settings_fuzzer "${CMAKE_CURRENT_BINARY_DIR}/settings_fuzzer")
add_custom_command(OUTPUT "${settings_fuzzer}"
  COMMAND ${ORBIVANE_FUZZ_CXX} ${settings_fuzz_flags} "-I${PROJECT_SOURCE_DIR}/src" "-I${Irrlicht_INCLUDE_DIR}"
          "${settings_fuzz_dir}/settings_fuzzer.cpp" "${settings_reader}"
          "${Irrlicht_LIBRARY}" ${TINYXML_LINK_LIBRARIES} -o "${settings_fuzzer}"
  DEPENDS "${settings_fuzz_dir}/settings_fuzzer.cpp" "${settings_reader}" "${PROJECT_SOURCE_DIR}/src/shell/Settings.h"
  COMMENT "Building the settings fuzzer with ${ORBIVANE_FUZZ_CXX}"
  VERBATIM COMMAND_EXPAND_LISTS)
add_custom_target(settings_fuzzer ALL DEPENDS "${settings_fuzzer}")

# Each input is written to settings.xml in the working directory, a folder of
# the fuzzer's own. New inputs go to a corpus in the build folder; the seeds in
# the source tree are only read. Crashes are written to artifacts/.
set(settings_fuzz_work "${CMAKE_CURRENT_BINARY_DIR}/settings_fuzz")
file(MAKE_DIRECTORY "${settings_fuzz_work}/run" "${settings_fuzz_work}/corpus" "${settings_fuzz_work}/artifacts")
set(ORBIVANE_SETTINGS_FUZZ_SECONDS 20 CACHE STRING "Seconds the settings fuzzer runs under CTest")
add_test(NAME settings_fuzz
  COMMAND "${settings_fuzzer}" -max_total_time=${ORBIVANE_SETTINGS_FUZZ_SECONDS} -max_len=4096 -timeout=10
          -rss_limit_mb=2048 -print_final_stats=1
          "-dict=${settings_fuzz_dir}/settings.dict" "-artifact_prefix=${settings_fuzz_work}/artifacts/"
          "${settings_fuzz_work}/corpus" "${settings_fuzz_dir}/corpus/settings"
  WORKING_DIRECTORY "${settings_fuzz_work}/run")
set_tests_properties(settings_fuzz PROPERTIES LABELS fuzz TIMEOUT 300)
