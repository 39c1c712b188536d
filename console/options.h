// The options both programs take before they touch the terminal.
#pragma once

// Handles --help and -h (help, written in code page 437, is printed in the locale's character
// set) and --version (name, package and version) on standard output: the exit status then, 0,
// or 2 after a message on standard error when the output could not take it; -1 when the
// program is to start as usual.
int commandline(int argc, char **argv, const char *program, const char *help);

// The options of the screen, which both programs take anywhere before "--": --verder (and the
// short form given, such as "-v") opens at the place where reading stopped, --geen-muis keeps
// the mouse off, --linksboven keeps the screen in the top-left corner of a larger window.
struct screenoptions {
    bool resume = false;
    bool mouse = true;
    bool corner = false;
};
// Takes those options out of argv (argc counts what is left) and returns them.
screenoptions takescreenoptions(int &argc, char **argv, const char *resumeshort);
