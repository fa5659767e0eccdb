# Compiler settings shared by every layer, and the helpers that declare libraries and tests.

add_compile_options(-Wall -Wextra -Wpedantic)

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

# Every test declared THREADED joins this target and carries the label "threads":
# the ThreadSanitizer build builds and runs only those.
add_custom_target(zarn_threaded_tests)

if(ZARN_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "ZARN_FUZZ needs clang (CXX=clang++)")
    endif()
    # Optimised whatever the build type: unoptimised targets run a few hundred
    # inputs a second, too few to explore anything in a short run.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -O1 -g)
    add_link_options(-fsanitize=address,undefined)
endif()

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
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC "${ARG_INCLUDE}")
        target_link_libraries(${name} PUBLIC ${ARG_LINK})
        if(NOT TARGET Qt5::Core)
            return() # the model layer: no Qt, nothing to moc
        endif()
        set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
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

# zarn_tests(LINK <libs>... [SUPPORT <extra sources>...] [THREADED <tst_Class>...])
# Every tst_<Class>.cpp in the calling folder becomes one test program and one CTest test.
# THREADED names the tests that start threads over the model's shared state; they
# are also run under ThreadSanitizer (Qt is not instrumented, so tests whose threads
# are Qt's stay out of that list).
function(zarn_tests)
    cmake_parse_arguments(ARG "" "" "LINK;SUPPORT;THREADED" ${ARGN})
    file(GLOB tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp")
    file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(REPLACE "/" "_" prefix "${rel}")
    foreach(name IN LISTS ARG_THREADED)
        if(NOT EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp")
            message(FATAL_ERROR "THREADED names ${name}, which is not a test in ${rel}")
        endif()
    endforeach()
    foreach(src IN LISTS tests)
        get_filename_component(base "${src}" NAME_WE)
        set(target "${prefix}_${base}")
        add_executable(${target} "${src}" ${ARG_SUPPORT})
        target_link_libraries(${target} PRIVATE ${ARG_LINK} Qt5::Test)
        target_compile_definitions(${target} PRIVATE
            ZARN_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
        set_target_properties(${target} PROPERTIES AUTOMOC ON)
        add_test(NAME "${rel}/${base}" COMMAND ${target})
        set_tests_properties("${rel}/${base}" PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
            TIMEOUT 300)
        if(ZARN_TSAN)
            set_property(TEST "${rel}/${base}" APPEND PROPERTY ENVIRONMENT
                "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/tsan.supp:halt_on_error=1:second_deadlock_stack=1")
        endif()
        if(base IN_LIST ARG_THREADED)
            set_property(TEST "${rel}/${base}" APPEND PROPERTY LABELS threads)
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
