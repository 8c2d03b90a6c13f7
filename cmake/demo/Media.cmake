# cmake -DTOOL=<demomedia> -DOUT=<staging dir> -DFFMPEG=<ffmpeg> -P Media.cmake
# Makes every demo picture, sound and movie into a fresh folder and puts it in place of OUT.
# The generator's threads: ADV_JOBS when set, else every core.
if(DEFINED ENV{ADV_JOBS})
    set(jobs $ENV{ADV_JOBS})
else()
    cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
endif()
set(fresh "${OUT}.new")
file(REMOVE_RECURSE "${fresh}")
execute_process(COMMAND "${TOOL}" --out "${fresh}" --jobs ${jobs} --ffmpeg "${FFMPEG}"
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    file(REMOVE_RECURSE "${fresh}")
    message(FATAL_ERROR "demomedia failed (${status})")
endif()
file(REMOVE_RECURSE "${OUT}")
file(RENAME "${fresh}" "${OUT}")
