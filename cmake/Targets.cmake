# Folder conventions: a library is every .cpp below its folders, a tool or benchmark is one folder
# or file, and each folder under tests/ becomes one test program run by ctest.
#
# Link rules: the content tools link the project library they use (the script library or the
# platform), the program, the tests and the benchmarks link the game. Game components are
# registered by explicit lists (src/engine/GameComponents), so nothing is linked whole.

function(adv_glob_sources out)
    set(files)
    foreach(dir IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
        list(APPEND files ${found})
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# adv_test(NAME dir LIBS libs... [LABELS labels...] [NEEDS targets...] [COST seconds])
# NEEDS: the targets the tests run or read (tools, the program, the demo content). They are
# built with the test program, and ctest brings them up to date before the first of its tests
# (fixture "build_NAME"), so one test program builds and runs alone.
# COST: what each test is expected to take, for ctest's order before it has timed them itself
# (a clean build): the costliest start first.
function(adv_test name dir)
    cmake_parse_arguments(T "" "COST" "LIBS;LABELS;NEEDS" ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT found)
        return()
    endif()
    add_executable(${name} ${found})
    target_link_libraries(${name} PRIVATE ${T_LIBS} advtestsupport GTest::gtest GTest::gmock)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    set(props LABELS "${T_LABELS}")
    if(T_COST)
        list(APPEND props COST ${T_COST})
    endif()
    if(T_NEEDS)
        add_dependencies(${name} ${T_NEEDS})
        adv_build_fixture(build_${name} ${name} ${T_NEEDS})
        list(APPEND props FIXTURES_REQUIRED build_${name})
    endif()
    # The tests are listed when ctest runs (PRE_TEST), not after every link of the program.
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
        PROPERTIES ${props}
        DISCOVERY_TIMEOUT 60)
endfunction()

# A ctest fixture that builds the given targets first. The builds share one lock: two builds
# in one build folder at once would race.
function(adv_build_fixture fixture)
    set(targets ${ARGN})
    add_test(NAME ${fixture} COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --target ${targets})
    set_tests_properties(${fixture} PROPERTIES FIXTURES_SETUP ${fixture} RESOURCE_LOCK adv_build_folder
        LABELS build)
endfunction()
