# The demo content, built from content/demo by the content tools (layout: content/demo/README.md):
#
#   media     demomedia: content/demo/media.json -> content-staging/ (pictures, sounds, movies)
#   scenario  skc: content/demo/scenario/*.sks -> content/ (script, text table, id lists)
#   archives  content/demo/pack-archives with adpack: content-staging/ -> the chapter-1 archives
#             and list in content/, the chapter-2-onward archives and list in
#             content-server/velmora/android/, the built-in resources and menu sounds in
#             data/resources/
#   size      content-size.txt: the shipped size, checked against its limit
#
# Target "democontent" builds all of it; each step runs again only when one of its inputs changed.
# A tool counts as changed when its bytes did (tool-digests/), not whenever it is relinked.
set(DEMO_SOURCE ${PROJECT_SOURCE_DIR}/content/demo)
set(DEMO_STAGING ${PROJECT_BINARY_DIR}/content-staging)
set(DEMO_CONTENT ${PROJECT_BINARY_DIR}/content)
set(DEMO_SERVER ${PROJECT_BINARY_DIR}/content-server/velmora/android)
set(DEMO_RESOURCES ${PROJECT_BINARY_DIR}/data/resources)
set(DEMO_DIGESTS ${PROJECT_BINARY_DIR}/tool-digests)
set(DEMO_SIZE_LIMIT_MB 30)

find_program(ADV_FFMPEG ffmpeg REQUIRED)
find_program(ADV_PYTHON python3 REQUIRED)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${DEMO_SOURCE}/media.json)
file(READ ${DEMO_SOURCE}/media.json DEMO_MEDIA)
string(JSON DEMO_FONT ERROR_VARIABLE no_font GET "${DEMO_MEDIA}" font)
if(no_font)
    set(DEMO_FONT /usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf)
endif()

# The sha256 of a tool in tool-digests/<tool>.sha256, rewritten only when it differs.
function(adv_tool_digest tool)
    add_custom_command(OUTPUT ${DEMO_DIGESTS}/${tool}.sha256
        COMMAND ${CMAKE_COMMAND} -DFILE=$<TARGET_FILE:${tool}> -DOUT=${DEMO_DIGESTS}/${tool}.sha256
            -P ${PROJECT_SOURCE_DIR}/cmake/demo/Digest.cmake
        DEPENDS ${tool} ${PROJECT_SOURCE_DIR}/cmake/demo/Digest.cmake
        COMMENT "Checking whether ${tool} changed"
        VERBATIM)
endfunction()
foreach(tool demomedia skc adpack)
    adv_tool_digest(${tool})
endforeach()

# --- media -----------------------------------------------------------------------------------
add_custom_command(OUTPUT ${DEMO_STAGING}/manifest.json
    COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:demomedia> -DOUT=${DEMO_STAGING}
        -DFFMPEG=${ADV_FFMPEG} -P ${PROJECT_SOURCE_DIR}/cmake/demo/Media.cmake
    DEPENDS ${DEMO_DIGESTS}/demomedia.sha256 ${DEMO_SOURCE}/media.json ${DEMO_FONT} ${ADV_FFMPEG}
        ${PROJECT_SOURCE_DIR}/cmake/demo/Media.cmake ${PROJECT_SOURCE_DIR}/data/contents.json
    COMMENT "Making the demo media in ${DEMO_STAGING}"
    VERBATIM)

# --- scenario --------------------------------------------------------------------------------
# Compiled in name order: the compiler numbers labels in the order it reads them. The creation
# time written into the script and text table is SOURCE_DATE_EPOCH (at configure time) when
# set, else 0, so the same sources give the same files.
file(GLOB DEMO_SCENARIO CONFIGURE_DEPENDS ${DEMO_SOURCE}/scenario/*.sks)
list(SORT DEMO_SCENARIO)
set(time_args --time 0)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(time_args --time $ENV{SOURCE_DATE_EPOCH})
endif()
set(DEMO_SCENARIO_OUTPUTS)
foreach(f script_2.bytes text_2.bytes chartable_2.txt label_2.txt label_range_2.txt
        picture_2.txt music_2.txt sound_2.txt loopsound_2.txt movie_2.txt body_2.txt name_2.txt
        effect_2.txt valuestorage_2.txt)
    list(APPEND DEMO_SCENARIO_OUTPUTS ${DEMO_CONTENT}/sk_ep0_${f})
endforeach()
add_custom_command(OUTPUT ${DEMO_SCENARIO_OUTPUTS}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DEMO_CONTENT}
    COMMAND $<TARGET_FILE:skc> -o ${DEMO_CONTENT} ${time_args} ${DEMO_SCENARIO}
    DEPENDS ${DEMO_DIGESTS}/skc.sha256 ${DEMO_SCENARIO}
    COMMENT "Compiling the demo scenario into ${DEMO_CONTENT}"
    VERBATIM)

# --- archives, lists, built-in resources and menu sounds -------------------------------------
set(DEMO_KINDS bg bgm bgmov body emo cg cut movie se voice)
set(DEMO_PACKED ${DEMO_CONTENT}/assetbundle_list.json ${DEMO_SERVER}/download_file_list.json)
foreach(kind IN LISTS DEMO_KINDS)
    list(APPEND DEMO_PACKED ${DEMO_CONTENT}/ch1_${kind}.zip ${DEMO_SERVER}/ch2_${kind}.zip)
endforeach()
# The portrait viewer's development archives.
foreach(kind bg body emo voice)
    list(APPEND DEMO_PACKED ${DEMO_CONTENT}/${kind})
endforeach()
# Built-in resources: every movie and music entry of media.json with a "builtin" name; the menu
# sounds under their own names.
foreach(list_name movies music)
    string(JSON count LENGTH "${DEMO_MEDIA}" ${list_name})
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
        string(JSON builtin ERROR_VARIABLE none GET "${DEMO_MEDIA}" ${list_name} ${i} builtin)
        if(NOT none)
            if(list_name STREQUAL "movies")
                list(APPEND DEMO_PACKED ${DEMO_RESOURCES}/${builtin}.mp4)
            else()
                list(APPEND DEMO_PACKED ${DEMO_RESOURCES}/${builtin}.ogg)
            endif()
        endif()
    endforeach()
endforeach()
string(JSON count LENGTH "${DEMO_MEDIA}" menuSounds)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
    string(JSON sound GET "${DEMO_MEDIA}" menuSounds ${i})
    list(APPEND DEMO_PACKED ${DEMO_RESOURCES}/menu/${sound}.ogg)
endforeach()
# The memorabilia and glossary pictures: one atlas in the data folder.
list(APPEND DEMO_PACKED ${PROJECT_BINARY_DIR}/data/atlases/collection.json
    ${PROJECT_BINARY_DIR}/data/atlases/collection.png)
add_custom_command(OUTPUT ${DEMO_PACKED}
    COMMAND ${CMAKE_COMMAND} -DPACK=${DEMO_SOURCE}/pack-archives -DADPACK=$<TARGET_FILE:adpack>
        -DSTAGING=${DEMO_STAGING} -DCONTENT=${DEMO_CONTENT} -DSERVER=${DEMO_SERVER}
        -DRESOURCES=${DEMO_RESOURCES} -P ${PROJECT_SOURCE_DIR}/cmake/demo/Pack.cmake
    DEPENDS ${DEMO_STAGING}/manifest.json ${DEMO_DIGESTS}/adpack.sha256
        ${DEMO_SOURCE}/pack-archives ${PROJECT_SOURCE_DIR}/cmake/demo/Pack.cmake
    COMMENT "Packing the demo archives"
    VERBATIM)

# --- size ------------------------------------------------------------------------------------
# What the program ships and serves: the package, the server's files and the built-in resources.
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/content-size.txt
    COMMAND ${CMAKE_COMMAND} -DLIMIT_MB=${DEMO_SIZE_LIMIT_MB} -DOUT=${PROJECT_BINARY_DIR}/content-size.txt
        "-DFOLDERS=${DEMO_CONTENT}|${PROJECT_BINARY_DIR}/content-server|${DEMO_RESOURCES}"
        -P ${PROJECT_SOURCE_DIR}/cmake/demo/Size.cmake
    DEPENDS ${DEMO_PACKED} ${DEMO_SCENARIO_OUTPUTS} ${PROJECT_SOURCE_DIR}/cmake/demo/Size.cmake
    COMMENT "Checking the size of the demo content"
    VERBATIM)

add_custom_target(democontent ALL DEPENDS ${PROJECT_BINARY_DIR}/content-size.txt)
