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
pkg_check_modules(SDL2IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)
pkg_check_modules(KISSFFT REQUIRED IMPORTED_TARGET kissfft-float)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libswresample libavutil)
# The local content server of tools/adserve (the tests' stand-in for the download server).
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
