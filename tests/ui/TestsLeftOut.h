#pragma once

// The tests this system cannot run, as a negative GoogleTest filter ("-A.B:C.*"); empty where
// every test runs. The tests are then neither listed nor run: CTest never learns of them.
const char* TestsLeftOut();
