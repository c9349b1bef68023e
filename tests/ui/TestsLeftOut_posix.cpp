/*
 * Gives this system's test filter as a string literal, which callers never free.
 */
#include "TestsLeftOut.h"

const char* TestsLeftOut()
{
    return "";
}
