# Compiler settings shared by every layer, and the helpers that declare libraries and tests.

add_compile_options(-Wall -Wextra -Wpedantic)
# The stores' lock rules (nmea/xThreadSafety.h) are annotations clang checks: one
# broken, a member touched without its store's lock, is a compile error in every
# clang tree (scripts/test.sh builds its sanitizer trees with clang). GCC ignores them.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options(-Wthread-safety -Werror=thread-safety)
endif()

# Debug information: "full" (-g) for stepping through code, "lines" (-g1) for
# stack traces with functions, files and lines but no variables. The sanitizer
# trees that scripts/test.sh configures itself use "lines": a fifth less to
# compile and link.
set(ZARN_DEBUG_INFO "full" CACHE STRING "Debug information of Debug builds: full or lines")
set_property(CACHE ZARN_DEBUG_INFO PROPERTY STRINGS full lines)
# Tests may run more to a core than one (scripts/test.sh runs three to two
# cores, or as many as asked): their time limits grow with that, so a limit
# stays a guard against a hang and never a bet on the machine's speed.
set(ZARN_TEST_TIMEOUT_SCALE "1" CACHE STRING "Multiplier of every test's time limits, ctest's and QtTest's a function")
# zarn_test_timeout(<seconds> <test>...): a program's limit, scaled.
function(zarn_test_timeout seconds)
    math(EXPR scaled "${seconds} * ${ZARN_TEST_TIMEOUT_SCALE}")
    set_tests_properties(${ARGN} PROPERTIES TIMEOUT ${scaled})
endfunction()
# zarn_test_function_timeout(<seconds> <test>...): QtTest's limit for one test
# function of these programs, scaled (its own default is 300 s).
function(zarn_test_function_timeout seconds)
    math(EXPR scaled "${seconds} * 1000 * ${ZARN_TEST_TIMEOUT_SCALE}")
    foreach(test IN LISTS ARGN)
        set_property(TEST "${test}" APPEND PROPERTY ENVIRONMENT "QTEST_FUNCTION_TIMEOUT=${scaled}")
    endforeach()
endfunction()
if(ZARN_DEBUG_INFO STREQUAL "lines")
    foreach(config DEBUG RELWITHDEBINFO)
        string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" CMAKE_CXX_FLAGS_${config} "${CMAKE_CXX_FLAGS_${config}}")
        string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" CMAKE_C_FLAGS_${config} "${CMAKE_C_FLAGS_${config}}")
    endforeach()
elseif(NOT ZARN_DEBUG_INFO STREQUAL "full")
    message(FATAL_ERROR "ZARN_DEBUG_INFO must be full or lines, not \"${ZARN_DEBUG_INFO}\"")
endif()

# The linker: lld links the test programs in about a third of ld.bfd's time.
# Empty picks lld when it is installed; "bfd", "gold" or "lld" force one.
set(ZARN_LINKER "" CACHE STRING "Linker for -fuse-ld= (lld, gold, bfd); empty: lld when installed")
set(zarn_linker "${ZARN_LINKER}")
if(zarn_linker STREQUAL "")
    find_program(ZARN_LLD_PROGRAM ld.lld)
    if(ZARN_LLD_PROGRAM)
        set(zarn_linker lld)
    endif()
endif()
if(NOT zarn_linker STREQUAL "")
    add_link_options(-fuse-ld=${zarn_linker})
endif()

if(ZARN_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

if(ZARN_TSAN)
    if(ZARN_SANITIZE)
        message(FATAL_ERROR "ZARN_TSAN and ZARN_SANITIZE cannot be combined")
    endif()
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()

# The sanitizer trees link the layers as shared libraries. Sanitizer checks carry
# static data and relocations of their own, most of a test program's size; static
# layers put a copy of all of it into each test program that links them (some
# forty megabytes for a page's test), shared ones once. The program as shipped
# links them statically: a tree configured without the sanitizers builds it so.
if(ZARN_SANITIZE OR ZARN_TSAN)
    set(zarn_shared_default ON)
else()
    set(zarn_shared_default OFF)
endif()
option(ZARN_SHARED_LAYERS "Link the layers as shared libraries (default: in the sanitizer trees)"
       ${zarn_shared_default})
if(ZARN_SHARED_LAYERS AND WIN32)
    message(FATAL_ERROR "ZARN_SHARED_LAYERS: the layers export no symbols on Windows")
endif()

# Every test declared THREADED joins this target and carries the label "threads":
# the ThreadSanitizer build builds and runs only those.
add_custom_target(zarn_threaded_tests)

if(ZARN_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "ZARN_FUZZ needs clang (CXX=clang++)")
    endif()
    # Optimised whatever the build type: unoptimised targets run a few hundred
    # inputs a second, too few to explore anything in a short run.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -O1)
    if(ZARN_DEBUG_INFO STREQUAL "lines")
        add_compile_options(-g1)
    else()
        add_compile_options(-g)
    endif()
    add_link_options(-fsanitize=address,undefined)
endif()

# Unity builds: the Qt layers' sources compiled a few to one translation unit,
# so the headers a source includes beyond the precompiled ones, and the
# templates they instantiate, are compiled once per batch instead of once per
# source: a clean sanitizer build of the layers costs well under half the
# processor time. An edit recompiles its whole batch, so it is off by default and
# scripts/test.sh turns it on in the trees it configures. The model layer has no
# Qt and compiles file by file (its files share local names).
option(ZARN_UNITY_BUILD "Compile the Qt layers' sources in batches (unity build)" OFF)

# Precompiled headers. Every library and every test program parses the same
# standard headers (and the Qt ones above the model); they are compiled once per set of compile flags (a
# precompiled header only fits sources compiled with the flags it was made
# with) and reused by every library and test with that set. The sets are found
# from the flags themselves, so a new library or test folder gets its
# precompiled header by being declared with zarn_library or zarn_tests.
# ZARN_PCH=OFF compiles file by file: since the headers below are
# force-included, a source that forgets one of them only fails there.
# Off by default under ccache: a precompiled header is a memory image of the
# compiler, different at every build, so ccache cannot reuse a result compiled with
# one in another tree or after a clean build (and caches none at all without extra
# sloppiness settings), while its hits across trees save more than the header does.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
    set(zarn_pch_default OFF)
else()
    set(zarn_pch_default ON)
endif()
option(ZARN_PCH "Precompile the Qt and standard headers of the layers and the tests"
       ${zarn_pch_default})
# Kept to headers most sources include: each one costs every source of its set a
# little even when unused, while a rare header costs only its includers.
set(ZARN_PCH_STD <algorithm> <array> <atomic> <cstdint> <cstring> <functional> <map>
    <memory> <mutex> <optional> <string> <string_view> <utility> <vector>)
set(ZARN_PCH_QTCORE <QByteArray> <QDateTime> <QDebug> <QDir> <QFile> <QList> <QMutex>
    <QObject> <QPointer> <QString> <QStringList> <QThread> <QTimer> <QVariant> <QVector>)
set(ZARN_PCH_QTWIDGETS <QBoxLayout> <QColor> <QFont> <QIcon> <QLabel> <QPainter> <QPixmap>
    <QPushButton> <QWidget>)
set(ZARN_PCH_QTTEST <QtTest>)
# And for the tests that link the test doubles, the project's headers most of
# them include from the doubles and the layers under them (never from a layer
# above, whose classes a test may stand in for): the whole road (the simulated
# device, the agent and the bus under it), the messages and the device's
# stores. Each took an including test up to a second to parse; here they are
# parsed, and their templates instantiated, once for all of them.
set(ZARN_PCH_TESTSUPPORT)
foreach(header tests/support/xWholeRoad.h src/core/xMsg.h src/core/xZarnAppConfig.h
               src/model/device/xData_NmeaCommon.h src/model/device/xZarnDeviceInfo.h)
    list(APPEND ZARN_PCH_TESTSUPPORT "${PROJECT_SOURCE_DIR}/${header}")
endforeach()

# The targets that <items> link, directly or through the targets they link.
function(_zarn_link_closure out)
    set(todo ${ARGN})
    set(seen)
    while(todo)
        list(POP_FRONT todo item)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
        if(NOT TARGET "${item}" OR item IN_LIST seen)
            continue()
        endif()
        list(APPEND seen "${item}")
        get_target_property(deps "${item}" INTERFACE_LINK_LIBRARIES)
        if(deps)
            list(APPEND todo ${deps})
        endif()
    endwhile()
    set(${out} "${seen}" PARENT_SCOPE)
endfunction()

# Gives <target> the precompiled header of its compile-flag set, creating the set's
# holder (an object library of one empty source, compiled with the same flags) for
# the first target of a set. Call after the target's links and definitions.
function(zarn_precompile target)
    if(NOT ZARN_PCH)
        return()
    endif()
    get_target_property(links ${target} LINK_LIBRARIES)
    if(NOT links)
        set(links)
    endif()
    _zarn_link_closure(closure ${links})
    # Everything that reaches the compile line apart from include paths.
    set(flags "${CMAKE_CXX_COMPILER_ID};${CMAKE_CXX_FLAGS};${CMAKE_BUILD_TYPE}")
    foreach(prop COMPILE_DEFINITIONS COMPILE_OPTIONS)
        get_directory_property(value ${prop})
        list(APPEND flags "dir ${prop}=${value}")
    endforeach()
    foreach(prop COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FEATURES CXX_STANDARD
                 POSITION_INDEPENDENT_CODE)
        get_target_property(value ${target} ${prop})
        list(APPEND flags "${prop}=${value}")
    endforeach()
    foreach(dep IN LISTS closure)
        foreach(prop INTERFACE_COMPILE_DEFINITIONS INTERFACE_COMPILE_OPTIONS
                     INTERFACE_COMPILE_FEATURES INTERFACE_POSITION_INDEPENDENT_CODE)
            get_target_property(value ${dep} ${prop})
            if(value)
                list(APPEND flags "${prop}=${value}")
            endif()
        endforeach()
    endforeach()
    get_target_property(type ${target} TYPE)
    list(APPEND flags "${type}")
    # The test doubles' headers are in the sets of their users alone.
    if(zarn_testsupport IN_LIST closure)
        list(APPEND flags "zarn_testsupport")
    endif()
    # Layers that reach the same libraries by other roads share one set.
    list(SORT flags)
    list(REMOVE_DUPLICATES flags)
    string(MD5 key "${flags}")
    get_property(holder GLOBAL PROPERTY ZARN_PCH_${key})
    if(NOT holder)
        # Named after its flags, not numbered in order of creation: a folder that
        # brings a new set would otherwise rename the holders after it, and every
        # source that reuses them would be compiled again.
        string(SUBSTRING "${key}" 0 12 tag)
        set(holder zarn_pch_${tag})
        set(stub "${CMAKE_BINARY_DIR}/zarn_pch_stub.cpp")
        file(CONFIGURE OUTPUT "${stub}"
             CONTENT "// Holds a precompiled header for the targets that reuse it.\n")
        add_library(${holder} OBJECT "${stub}")
        target_link_libraries(${holder} PRIVATE ${links})
        foreach(prop COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FEATURES CXX_STANDARD
                     POSITION_INDEPENDENT_CODE)
            get_target_property(value ${target} ${prop})
            if(NOT value STREQUAL "value-NOTFOUND")
                set_property(TARGET ${holder} PROPERTY ${prop} "${value}")
            endif()
        endforeach()
        set(headers ${ZARN_PCH_STD})
        if(Qt5::Core IN_LIST closure)
            list(APPEND headers ${ZARN_PCH_QTCORE})
        endif()
        if(Qt5::Widgets IN_LIST closure)
            list(APPEND headers ${ZARN_PCH_QTWIDGETS})
        endif()
        if(Qt5::Test IN_LIST closure)
            list(APPEND headers ${ZARN_PCH_QTTEST})
        endif()
        if(zarn_testsupport IN_LIST closure)
            list(APPEND headers ${ZARN_PCH_TESTSUPPORT})
        endif()
        target_precompile_headers(${holder} PRIVATE ${headers})
        set_property(GLOBAL PROPERTY ZARN_PCH_${key} ${holder})
    endif()
    target_precompile_headers(${target} REUSE_FROM ${holder})
endfunction()

# zarn_library(<name> DIRS <folder>... [FLAT] LINK <libs>... [INCLUDE <dir>])
# One library per layer; its sources are every .cpp/.h under the given folders
# (only directly in them with FLAT), so adding a class is adding its files.
# Headers are included by their path below src/ ("nmea/xNmea0183.h" inside the
# model, "core/xqObject.h" above it). A layer without sources yet is an
# interface library, so the layers above can already name it.
function(zarn_library name)
    cmake_parse_arguments(ARG "FLAT" "INCLUDE" "DIRS;LINK" ${ARGN})
    set(sources)
    foreach(dir IN LISTS ARG_DIRS)
        if(ARG_FLAT)
            file(GLOB found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp"
                 "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h")
        else()
            file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp"
                 "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h")
        endif()
        list(APPEND sources ${found})
    endforeach()
    # A test program beside a library's sources (tests/support) is not part of it.
    list(FILTER sources EXCLUDE REGEX "/tst_[^/]*$")
    # Nor is a program's entry point beside the library it is built on.
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(NOT ARG_INCLUDE)
        set(ARG_INCLUDE "${CMAKE_CURRENT_SOURCE_DIR}")
    endif()
    set(has_cpp FALSE)
    foreach(src IN LISTS sources)
        if(src MATCHES "\\.cpp$")
            set(has_cpp TRUE)
        endif()
    endforeach()
    if(has_cpp)
        if(ZARN_SHARED_LAYERS)
            add_library(${name} SHARED ${sources})
        else()
            add_library(${name} STATIC ${sources})
        endif()
        target_include_directories(${name} PUBLIC "${ARG_INCLUDE}")
        target_link_libraries(${name} PUBLIC ${ARG_LINK})
        if(ZARN_UNITY_BUILD AND TARGET Qt5::Core)
            set_target_properties(${name} PROPERTIES UNITY_BUILD ON)
            # A product's files define the same local names as the other
            # products' (their Settings alias, their query tables): each
            # compiles on its own.
            set(own ${sources})
            list(FILTER own INCLUDE REGEX "_(K740|K765|R310|T57X|T573|T571)[^/]*\\.cpp$")
            set_source_files_properties(${own} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
        if(NOT TARGET Qt5::Core)
            # The model layer: no Qt, nothing to moc. Its sources compile one by one
            # (see above), so the standard headers they share are worth precompiling:
            # a quarter of its processor time in the fuzz tree, a fifth in the ASan one.
            zarn_precompile(${name})
            return()
        endif()
        set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
        zarn_precompile(${name})
        # The moc step only tracks the headers it has already seen, so a class
        # added to an existing build tree would never be mocced: forget its
        # stamp whenever the library's header list changes.
        set(headers ${sources})
        list(FILTER headers INCLUDE REGEX "\\.h$")
        if(NOT "${headers}" STREQUAL "${ZARN_HEADERS_${name}}")
            file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp")
            set(ZARN_HEADERS_${name} "${headers}" CACHE INTERNAL "")
        endif()
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${ARG_INCLUDE}")
        target_link_libraries(${name} INTERFACE ${ARG_LINK})
    endif()
endfunction()

# Adds each listed sub-folder that has a CMakeLists.txt, so a layer or feature
# folder joins the build by existing.
# The glob is re-checked at build time, so a folder that gains its CMakeLists.txt
# (a merge, a new feature) joins an existing build tree without a manual re-run.
function(zarn_subdirs)
    foreach(dir IN LISTS ARGN)
        file(GLOB found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
        if(found)
            add_subdirectory(${dir})
        endif()
    endforeach()
endfunction()

# Generates <test>.moc, which a test's source includes at its end, with moc reading
# the project's headers but not the system's: following Qt's headers made moc cost a test
# about two seconds of processor time, five times what it costs without them, and a
# test class needs nothing from them (an interface or a macro of the project's own
# is still seen). The depfile reruns it when a project header it read changes.
# A depfile's relative paths are the command's own folder's (CMake 3.20 on).
if(POLICY CMP0116)
    cmake_policy(SET CMP0116 NEW)
endif()
function(zarn_test_moc target src)
    get_filename_component(base "${src}" NAME_WE)
    set(dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_moc")
    set(out "${dir}/${base}.moc")
    set(includes "$<FILTER:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,EXCLUDE,^/usr/|_moc$>")
    set(defines "$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>")
    add_custom_command(OUTPUT "${out}"
        COMMAND Qt5::moc "$<$<BOOL:${includes}>:-I$<JOIN:${includes},;-I>>"
                "-I${CMAKE_CURRENT_SOURCE_DIR}" "$<$<BOOL:${defines}>:-D$<JOIN:${defines},;-D>>"
                --output-dep-file --dep-file-path "${out}.d" -o "${out}" "${src}"
        DEPENDS "${src}" Qt5::moc
        DEPFILE "${out}.d"
        COMMAND_EXPAND_LISTS
        COMMENT "moc ${base}.cpp"
        VERBATIM)
    target_sources(${target} PRIVATE "${out}")
    target_include_directories(${target} PRIVATE "${dir}")
endfunction()

# zarn_read_test_costs(<table>): reads each test's cost, in seconds, for zarn_tests:
# lines "<test> <ASan+UBSan seconds> <ThreadSanitizer seconds or ->", "#" comments.
# Sets ZARN_COST_<test as an identifier> in the caller's scope, which the folders
# below inherit, and ZARN_COST_UNLISTED: the costliest, for a test not in the table.
macro(zarn_read_test_costs table)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${table}")
    set(ZARN_COST_UNLISTED 1)
    if(EXISTS "${table}")
        file(STRINGS "${table}" _zarn_cost_lines REGEX "^[^#]")
        foreach(_zarn_line IN LISTS _zarn_cost_lines)
            string(REGEX MATCH "^([^ ]+) +([0-9]+|-) +([0-9]+|-)" _zarn_match "${_zarn_line}")
            if(NOT _zarn_match)
                message(FATAL_ERROR "${table}: not \"<test> <seconds> <seconds>\": ${_zarn_line}")
            endif()
            set(_zarn_cost "${CMAKE_MATCH_2}")
            if(ZARN_TSAN AND NOT CMAKE_MATCH_3 STREQUAL "-")
                set(_zarn_cost "${CMAKE_MATCH_3}")
            endif()
            if(NOT _zarn_cost STREQUAL "-")
                string(MAKE_C_IDENTIFIER "${CMAKE_MATCH_1}" _zarn_key)
                set(ZARN_COST_${_zarn_key} "${_zarn_cost}")
                if(_zarn_cost GREATER ZARN_COST_UNLISTED)
                    set(ZARN_COST_UNLISTED "${_zarn_cost}")
                endif()
            endif()
        endforeach()
    endif()
endmacro()

# zarn_tests(LINK <libs>... [SUPPORT <extra sources>...] [THREADED <tst_Class>...]
#            [SLICED <tst_Class>:<count>...])
# Every tst_<Class>.cpp in the calling folder becomes one test program and one CTest test.
# SLICED runs a long program as <count> CTest tests, <test>-1 to <test>-<count>, each
# with its own cost: slice k of n runs the rows whose place in the run is k modulo n
# (ZARN_TEST_SLICE=k/n, xTestSlice), so every row runs in exactly one of them and the
# slices finish side by side.
# THREADED names the tests that start the program's threads (the session engine,
# parser stage, router and target model on theirs, a log analysis or read, the main
# window, which starts them all, or the fixtures that do: xWholeRoad, xReceiveRoad,
# tWindowKit) or threads of their own over its shared state; they are also run under
# ThreadSanitizer. A test whose only threads are Qt's own (its test watchdog, its
# image and file-dialog helpers) starts none of them.
function(zarn_tests)
    cmake_parse_arguments(ARG "" "" "LINK;SUPPORT;THREADED;SLICED" ${ARGN})
    file(GLOB tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp")
    file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(REPLACE "/" "_" prefix "${rel}")
    foreach(name IN LISTS ARG_THREADED)
        if(NOT EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp")
            message(FATAL_ERROR "THREADED names ${name}, which is not a test in ${rel}")
        endif()
    endforeach()
    foreach(sliced IN LISTS ARG_SLICED)
        set(known FALSE)
        if(sliced MATCHES "^([A-Za-z0-9_]+):[1-9][0-9]*$")
            if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${CMAKE_MATCH_1}.cpp")
                set(known TRUE)
            endif()
        endif()
        if(NOT known)
            message(FATAL_ERROR "SLICED takes <tst_Class>:<count> of a test in ${rel}, not ${sliced}")
        endif()
    endforeach()
    # Support sources with a class of their own for moc keep the automatic step.
    set(support_moc FALSE)
    foreach(file IN LISTS ARG_SUPPORT)
        file(STRINGS "${CMAKE_CURRENT_SOURCE_DIR}/${file}" found REGEX "Q_OBJECT|Q_GADGET")
        if(found)
            set(support_moc TRUE)
        endif()
    endforeach()
    foreach(src IN LISTS tests)
        get_filename_component(base "${src}" NAME_WE)
        set(target "${prefix}_${base}")
        add_executable(${target} "${src}" ${ARG_SUPPORT})
        target_link_libraries(${target} PRIVATE ${ARG_LINK} Qt5::Test)
        target_compile_definitions(${target} PRIVATE
            ZARN_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
        zarn_test_moc(${target} "${src}")
        if(support_moc)
            set_target_properties(${target} PROPERTIES AUTOMOC ON)
            set_source_files_properties("${src}" TARGET_DIRECTORY ${target}
                                        PROPERTIES SKIP_AUTOMOC ON)
        endif()
        zarn_precompile(${target})
        if(support_moc)
            # The support sources' moc output alone; the precompiled header would be
            # most of its cost.
            set_source_files_properties(
                "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp"
                TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        endif()
        set(slices 0)
        foreach(sliced IN LISTS ARG_SLICED)
            if(sliced MATCHES "^${base}:([0-9]+)$")
                set(slices ${CMAKE_MATCH_1})
            endif()
        endforeach()
        set(names "${rel}/${base}")
        if(slices GREATER 0)
            set(names "")
            foreach(k RANGE 1 ${slices})
                list(APPEND names "${rel}/${base}-${k}")
            endforeach()
        endif()
        set(k 0)
        foreach(name IN LISTS names)
            math(EXPR k "${k} + 1")
            add_test(NAME "${name}" COMMAND ${target})
            # The tests measure text with fonts of their own, whatever else the
            # machine has (tests/fonts/fonts.conf).
            set_tests_properties("${name}" PROPERTIES
                ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;FONTCONFIG_FILE=${PROJECT_SOURCE_DIR}/tests/fonts/fonts.conf")
            if(slices GREATER 0)
                set_property(TEST "${name}" APPEND PROPERTY ENVIRONMENT "ZARN_TEST_SLICE=${k}/${slices}")
            endif()
            zarn_test_timeout(300 "${name}")
            zarn_test_function_timeout(300 "${name}")
            # ctest -j starts the costliest tests first; an unlisted one counts as the
            # costliest, since a new long test started last would end the run alone.
            string(MAKE_C_IDENTIFIER "${name}" cost_key)
            if(DEFINED ZARN_COST_${cost_key})
                set_tests_properties("${name}" PROPERTIES COST "${ZARN_COST_${cost_key}}")
            elseif(DEFINED ZARN_COST_UNLISTED)
                set_tests_properties("${name}" PROPERTIES COST "${ZARN_COST_UNLISTED}")
            endif()
            if(ZARN_TSAN)
                set_property(TEST "${name}" APPEND PROPERTY ENVIRONMENT
                    "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/tsan.supp:halt_on_error=1:second_deadlock_stack=1")
            endif()
            if(base IN_LIST ARG_THREADED)
                set_property(TEST "${name}" APPEND PROPERTY LABELS threads)
            endif()
        endforeach()
        if(base IN_LIST ARG_THREADED)
            add_dependencies(zarn_threaded_tests ${target})
        endif()
    endforeach()
endfunction()

# zarn_translations(<target> <file.ts>...)
# Builds each .ts (a source in the repository) into a .qm with Qt's lrelease
# whenever <target> is built, into a folder of the target's own, and tells the
# target where: ZARN_QM_DIR holds that folder, so a test loads
# QDir(ZARN_QM_DIR).filePath("<name>.qm") into a QTranslator. Tests name their
# target as zarn_tests does: <folder below tests/ with "_">_tst_<Class>.
function(zarn_translations target)
    find_package(Qt5 5.15 REQUIRED COMPONENTS LinguistTools)
    set(qm_dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_qm")
    set(ts_files)
    foreach(ts IN LISTS ARGN)
        get_filename_component(abs "${ts}" ABSOLUTE)
        list(APPEND ts_files "${abs}")
    endforeach()
    set_source_files_properties(${ts_files} PROPERTIES OUTPUT_LOCATION "${qm_dir}")
    qt5_add_translation(qm_files ${ts_files})
    add_custom_target(${target}_qm DEPENDS ${qm_files})
    add_dependencies(${target} ${target}_qm)
    target_compile_definitions(${target} PRIVATE ZARN_QM_DIR="${qm_dir}")
endfunction()
