#pragma once
// The window sweeps (every personality in both themes, at both font sizes, in
// both languages) run a sample of their rows in CI and every row by hand.
//
// Rows come in groups (a personality) of options (a font size, a theme); CI
// runs one option of each group, the option turning from group to group so
// that every option is taken by some group, where the seed
// (ZARN_CHECK_SEED, as the generated checks) starts it. ZARN_WINDOW_SWEEP=full
// runs every row; another seed runs another sample. Under ThreadSanitizer
// one group in four runs (races show in any window). A row left out is skipped
// with a message naming the variable, so it still runs alone by its name:
//
//   ZARN_WINDOW_SWEEP=full build-test/tests/app/app_tst_MainWindowContrast everyTextReadable:app2-dark
#include <QString>

namespace xSweepSample {
// Whether every row runs (ZARN_WINDOW_SWEEP=full).
bool full();
// Whether the row of `group` that takes `option` of `options` runs.
bool runs(int group, int option, int options);
// Why a row that does not run is skipped.
QString skipped();
} // namespace xSweepSample


// Skips the current row when the sample leaves it out (QSKIP with a message
// built at run time, without the variadic macro's empty argument).
#define ZARN_SKIP_UNLESS_SAMPLED(inSample)                                                                    \
    do {                                                                                                       \
        if (!(inSample)) {                                                                                     \
            QTest::qSkip(qPrintable(xSweepSample::skipped()), __FILE__, __LINE__);                             \
            return;                                                                                            \
        }                                                                                                      \
    } while (false)
