// The options both programs take before they touch the terminal.
#pragma once

// Handles --help and -h (help, written in code page 437, is printed in the locale's character
// set) and --version (name, package and version) on standard output: the exit status then, 0;
// -1 when the program is to start as usual.
int commandline(int argc, char **argv, const char *program, const char *help);
