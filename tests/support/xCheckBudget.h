#pragma once
// How many states each generated-state check runs in CI, in one table.
//
// A check first sweeps (xDeviceStates): every option of every field it draws,
// a few fields a state, then each query of its read unanswered alone. Every
// fault the checks have found showed in one field's edge value or one lost
// reply, which the sweep reaches whatever the seed. Then `drawn` states drawn
// from the fixed seed mix fields and lost replies, and one in five loses a
// line of an answer of several lines. By hand,
// ZARN_CHECK_STATES=<n> draws n states after the sweep instead, and
// ZARN_CHECK_SEED=<n> or random another seed. Under ThreadSanitizer a check
// runs the first tenth of its states.
#include <QMetaType>

struct xCheckBudget
{
    bool sweep = true; // every option of every field first
    int drawn = 0;     // then this many states drawn from the seed
    // Fields a sweep state sets: few enough that one field's refusal seldom
    // hides another's fault (the drawn states mix them otherwise). A check
    // whose state costs a whole link and read packs more, for a shorter sweep
    // that still visits every option once.
    int fieldsPerState = 4;
    // One drawn state in this many (the first of each) also draws time: an
    // answer of the read late, swapped or repeated, and the answer to what
    // the user then edits after a Refresh late past the Program, past more
    // lines, or twice (xDeviceStates.h). 0: no time drawn.
    int timeEvery = 0;
};
Q_DECLARE_METATYPE(xCheckBudget)

namespace xCheckBudgets {
// The settings pages over the whole road (tSettingsStates.h), per product;
// the key alone over its domain on the T573 and R310 pages. A state there
// is a new unit connected, read and programmed twice (some 8 s on two busy
// cores): eight fields a sweep state, and ten drawn states (two losing a
// line of an answer, two with queries unanswered), keep the checks within a
// few minutes each in CI. Every other drawn state draws time as well; a
// state that then reads again and programs once more costs some 3 s.
constexpr xCheckBudget T573States{true, 10, 8, 2};
constexpr xCheckBudget T573Keys{true, 6};
constexpr xCheckBudget K765States{true, 10, 8, 2};
constexpr xCheckBudget K740States{true, 10, 8, 2};
constexpr xCheckBudget R310States{true, 10, 8, 2};
constexpr xCheckBudget R310Keys{true, 6};
constexpr xCheckBudget T571States{true, 10, 4, 2};
constexpr xCheckBudget VELKOStates{true, 10, 4, 2};
// The AtoN page's stations and its chaining list.
constexpr xCheckBudget AtoNStates{true, 10};
constexpr xCheckBudget ChainingStates{true, 14};
// The region editor, per product.
constexpr xCheckBudget RegionStates{true, 0};
// The device functionality patch on the VELKO.
constexpr xCheckBudget DeviceFunctionalityStates{true, 10};
// Imports: a state costs two links, two reads, an export, an import and a
// Program; drawn states only, a few per product. Every other one imports
// while an answer of the connected unit's read is under way.
constexpr xCheckBudget ImportT573{false, 10, 4, 2};
constexpr xCheckBudget ImportK765{false, 8, 4, 2};
constexpr xCheckBudget ImportK740{false, 8, 4, 2};
constexpr xCheckBudget ImportR310{false, 8, 4, 2};
constexpr xCheckBudget ImportT571{false, 3, 4, 2};
constexpr xCheckBudget ImportVELKO{false, 6, 4, 2};
constexpr xCheckBudget MenuImportK765{false, 3};
constexpr xCheckBudget MenuImportT573{false, 2};
constexpr xCheckBudget MenuImportK740{false, 2};
constexpr xCheckBudget MenuImportR310{false, 2};
constexpr xCheckBudget MenuImportT571{false, 2};
// A station's file carried to a unit whose stations have other MMSIs.
constexpr xCheckBudget MenuImportStations{false, 2};
// The consoles.
constexpr xCheckBudget PzrnConsoleStates{true, 10};
constexpr xCheckBudget CommandsConsoleStates{true, 18};
constexpr xCheckBudget CommandsFrequencyAndRawStates{true, 11};
constexpr xCheckBudget ShipDataConsoleStates{true, 10};
constexpr xCheckBudget SpoConsoleStates{true, 20};
constexpr xCheckBudget EncapsulatedConsoleStates{true, 22};
// The window's links over time (tst_MainWindowLinkStates): a run costs two
// links, two reads and a Program (some 7 s under the sanitizers); drawn runs
// only, each kind of work A is busy with once.
constexpr xCheckBudget LinkStates{false, 4};
} // namespace xCheckBudgets
