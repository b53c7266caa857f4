// Number reading for archetype attributes.
#pragma once

// Reads a decimal integer the way atoi does (leading blanks and a sign, stops
// at the first other character, 0 without digits), except that a value beyond
// the range of int is clamped to it instead of being undefined.
int read_int(const char *text);

// Reads a real the way atof does, narrowed to float.
float read_real(const char *text);
