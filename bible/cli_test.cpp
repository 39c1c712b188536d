// bijbel from the shell, in process.
#include "cli.h"
#include "testbooks.h"

#include <gtest/gtest.h>
