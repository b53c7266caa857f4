# orbivane_missing_tool_test(<test> <tool> <package> [LABELS label...])
# adds <test> as one that fails, naming the tool and its Debian package, where
# the check it stands for cannot run for want of that tool: a check left out
# would pass unseen.
include_guard(GLOBAL)
function(orbivane_missing_tool_test name tool package)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "LABELS")
  add_test(NAME ${name} COMMAND sh -c "echo \"$1\" >&2; exit 1" sh
                                "${name}: ${tool} is missing (Debian package ${package}): run scripts/setup.sh")
  if(arg_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${arg_LABELS}")
  endif()
endfunction()
