# Removes from the list LIST_VAR the files under ROOT named by the remaining arguments (files or folders).
function(_tessar_drop LIST_VAR ROOT)
    set(files ${${LIST_VAR}})
    foreach(ex IN LISTS ARGN)
        file(GLOB_RECURSE under ${ROOT}/${ex}/*.cpp)
        foreach(f IN LISTS under ITEMS ${ROOT}/${ex})
            list(REMOVE_ITEM files ${f})
        endforeach()
    endforeach()
    set(${LIST_VAR} ${files} PARENT_SCOPE)
endfunction()

# tessar_module(NAME DIR [EXCLUDE path...] DEPS dep... [TEST_DEPS dep...])
# Builds a static library NAME from DIR/**/*.cpp and, when tests are on, NAME_tests from tests/DIR/**/*.cpp.
# EXCLUDE names files or subfolders of DIR (relative to it) left to another module, in both globs: a back end
# in DIR/sdl is its own module, so the module of DIR must not build it too. TEST_DEPS are linked by the tests
# only (a test that draws through a back end the library itself must not depend on).
# A module with no sources yet is an interface library, so the layout can exist before the code does.
function(tessar_module NAME DIR)
    cmake_parse_arguments(M "" "" "EXCLUDE;DEPS;TEST_DEPS" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${DIR}/*.cpp)
    _tessar_drop(srcs ${CMAKE_CURRENT_SOURCE_DIR}/${DIR} ${M_EXCLUDE})
    if(srcs)
        add_library(${NAME} STATIC ${srcs})
        target_include_directories(${NAME} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
        target_link_libraries(${NAME} PUBLIC ${M_DEPS})
    else()
        add_library(${NAME} INTERFACE)
        target_include_directories(${NAME} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
        target_link_libraries(${NAME} INTERFACE ${M_DEPS})
    endif()
    if(TESSAR_BUILD_TESTS)
        file(GLOB_RECURSE tsrcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/${DIR}/*.cpp)
        _tessar_drop(tsrcs ${CMAKE_CURRENT_SOURCE_DIR}/tests/${DIR} ${M_EXCLUDE})
        if(tsrcs)
            add_executable(${NAME}_tests ${tsrcs})
            target_include_directories(${NAME}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
            target_link_libraries(${NAME}_tests PRIVATE ${NAME} ${M_TEST_DEPS}
                GTest::gtest GTest::gmock GTest::gtest_main)
            # GoogleTest is the heaviest header of every test file: parse it once per test program.
            target_precompile_headers(${NAME}_tests PRIVATE <gtest/gtest.h> <string> <vector> <functional> <memory>)
            if(NOT TARGET tessar_tests)
                add_custom_target(tessar_tests)
            endif()
            add_dependencies(tessar_tests ${NAME}_tests)
            gtest_discover_tests(${NAME}_tests DISCOVERY_TIMEOUT 60
                PROPERTIES ENVIRONMENT "TESSAR_SOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR};SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
        endif()
    endif()
endfunction()
