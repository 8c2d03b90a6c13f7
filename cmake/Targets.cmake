# Folder conventions: a library is every .cpp below its folders, a tool or benchmark is one folder
# or file, and each folder under tests/ becomes one test program run by ctest.

function(adv_glob_sources out)
    set(files)
    foreach(dir IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
        list(APPEND files ${found})
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# adv_test(NAME dir LIBS libs... [LABELS labels...])
function(adv_test name dir)
    cmake_parse_arguments(T "" "" "LIBS;LABELS" ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT found)
        return()
    endif()
    add_executable(${name} ${found})
    target_link_libraries(${name} PRIVATE ${T_LIBS} advtestsupport GTest::gtest GTest::gmock)
    adv_link_game(${name})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    gtest_discover_tests(${name}
        WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
        PROPERTIES LABELS "${T_LABELS}"
        DISCOVERY_TIMEOUT 60)
endfunction()

# Links the game into an executable whole: game components register themselves by type name
# from static initialisers, which a plain static link drops when no code refers to their files
# (a scene file names them only as text).
function(adv_link_game target)
    target_link_libraries(${target} PRIVATE advgame)
    target_link_options(${target} PRIVATE
        "LINKER:--whole-archive" "$<TARGET_FILE:advgame>" "LINKER:--no-whole-archive")
endfunction()
