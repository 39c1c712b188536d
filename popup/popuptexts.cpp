// The pop-ups' texts, in code page 437.
#include "popuptexts.h"

const char helptitle[] = "Toetsen";
const char helpclose[] = "Esc, ? of F1 sluit deze hulp";
