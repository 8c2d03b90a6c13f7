# cmake -DPACK=<pack-archives> -DADPACK=<adpack> -DSTAGING=... -DCONTENT=... -DSERVER=...
#       -DRESOURCES=... -P Pack.cmake
# Packs the staging folder into the archives and lists, installs the built-in resources, and
# the menu sounds as built-in resources "menu/<name>".
execute_process(COMMAND ${CMAKE_COMMAND} -E env "ADPACK=${ADPACK}"
        "${PACK}" "${STAGING}" "${CONTENT}" "${SERVER}" "${RESOURCES}"
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "pack-archives failed (${status})")
endif()
file(REMOVE_RECURSE "${RESOURCES}/menu")
file(MAKE_DIRECTORY "${RESOURCES}/menu")
file(GLOB sounds "${STAGING}/menu/*")
foreach(f IN LISTS sounds)
    get_filename_component(name "${f}" NAME)
    file(COPY_FILE "${f}" "${RESOURCES}/menu/${name}")
endforeach()
# The atlas of the memorabilia and glossary pictures goes to the data folder's atlases.
get_filename_component(atlases "${RESOURCES}/../atlases" ABSOLUTE)
file(MAKE_DIRECTORY "${atlases}")
foreach(part collection.json collection.png)
    file(COPY_FILE "${STAGING}/collection/${part}" "${atlases}/${part}")
endforeach()
