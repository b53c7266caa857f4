#pragma once

// `--help` or `--version` as the only argument: prints the answer on standard
// output and returns the exit code (0); any other command line returns -1 and
// the game starts as usual. Nothing is read or written before the answer.
int answerInfoOption(int argc, const char *const *argv);
