#pragma once
// A long test program run as several CTest tests (zarn_tests SLICED), so that
// its rows finish side by side instead of one program ending the run alone.
// Slice k of n (ZARN_TEST_SLICE=k/n) runs the rows whose place in the run,
// counted over every row of every test function (a function without rows
// one), is k modulo n, and skips the others with a message; without the
// variable every row runs. Every slice walks the rows in the same order, so
// each row runs in exactly one slice. The program's init() asks, once a row:
//
//   void init() { ZARN_SKIP_UNLESS_IN_SLICE(); }
//
// A row runs alone by its name as ever; ZARN_TEST_SLICE=2/4 runs one slice by hand.
#include <QString>

namespace xTestSlice {
// Whether the row about to run is the slice's; counts it.
bool takesNext();
// Why a row of another slice is skipped.
QString skipped();
} // namespace xTestSlice

#define ZARN_SKIP_UNLESS_IN_SLICE()                                                                                    \
    do {                                                                                                               \
        if (!xTestSlice::takesNext()) {                                                                                \
            QTest::qSkip(qPrintable(xTestSlice::skipped()), __FILE__, __LINE__);                                       \
            return;                                                                                                    \
        }                                                                                                              \
    } while (false)
