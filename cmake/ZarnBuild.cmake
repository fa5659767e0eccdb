# Compiler settings shared by every layer, and the helpers that declare libraries and tests.

add_compile_options(-Wall -Wextra -Wpedantic)

if(ZARN_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

if(ZARN_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "ZARN_FUZZ needs clang (CXX=clang++)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# zarn_library(<name> <folder>... LINK <libs>...)
# One library per layer; its sources are every .cpp/.h under the given folders,
# so adding a class is adding its files.
function(zarn_library name)
    cmake_parse_arguments(ARG "" "" "DIRS;LINK" ${ARGN})
    set(sources)
    foreach(dir IN LISTS ARG_DIRS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
             "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp"
             "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h")
        list(APPEND sources ${found})
    endforeach()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_LINK})
endfunction()

# zarn_tests(LINK <libs>... [SUPPORT <extra sources>...])
# Every tst_<Class>.cpp in the calling folder becomes one test program and one CTest test.
function(zarn_tests)
    cmake_parse_arguments(ARG "" "" "LINK;SUPPORT" ${ARGN})
    file(GLOB tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp")
    file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(REPLACE "/" "_" prefix "${rel}")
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
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
    endforeach()
endfunction()
