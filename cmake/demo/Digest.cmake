# cmake -DFILE=<file> -DOUT=<digest file> -P Digest.cmake
# Writes the sha256 of FILE to OUT unless OUT already holds it, so that what depends on OUT
# runs again only when the file's bytes changed.
file(SHA256 "${FILE}" digest)
if(EXISTS "${OUT}")
    file(READ "${OUT}" old)
    if(old STREQUAL digest)
        return()
    endif()
endif()
file(WRITE "${OUT}" "${digest}")
