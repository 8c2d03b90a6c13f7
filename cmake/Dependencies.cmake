# Every library the program is built on, found once here so that the subfolders only link them.
# Only what some target links is found here (and installed by scripts/setup); ZLIB gives the
# download check its CRC-32 (libzip loads it already) and the tests their archive fixtures.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
find_package(ZLIB REQUIRED)
find_package(CURL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(libzip REQUIRED CONFIG)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2)
# SDL2_image only for the tests and the demo media tool, which read and write pictures with a
# decoder of their own; the program decodes PNG (libpng), JPEG (TurboJPEG) and WebP (libwebp,
# loaded at its first picture) itself.
pkg_check_modules(SDL2IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng16)
pkg_check_modules(WEBP REQUIRED IMPORTED_TARGET libwebp)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)
pkg_check_modules(KISSFFT REQUIRED IMPORTED_TARGET kissfft-float)
# libvorbisfile decodes the Ogg Vorbis sounds, so that a story of such sounds never loads FFmpeg.
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libswresample libavutil)
# The local content server of tools/adserve (the tests' stand-in for the download server).
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

# The soname of a shared library found by the linker's name (for one loaded at run time).
function(adv_soname var name)
    find_library(${var}_PATH ${name} REQUIRED)
    execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${${var}_PATH} OUTPUT_VARIABLE dump)
    if(NOT dump MATCHES "SONAME +([^\n ]+)")
        message(FATAL_ERROR "no soname in ${${var}_PATH}")
    endif()
    set(${var} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
adv_soname(ADV_LIBWEBP_SONAME webp)
adv_soname(ADV_TURBOJPEG_SONAME turbojpeg)
adv_soname(ADV_KISSFFT_SONAME kissfft-float)
