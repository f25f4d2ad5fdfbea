# The libraries of the browser build (scripts/web.sh builds them from Debian's source packages into
# TESSAR_WEB_PREFIX), under the target names the native build gets from the system, so the modules link alike.
set(TESSAR_WEB_PREFIX "" CACHE PATH "Prefix of the libraries built for the browser")
if(NOT TESSAR_WEB_PREFIX)
    message(FATAL_ERROR "the browser build needs -DTESSAR_WEB_PREFIX=<folder of the web libraries>: run scripts/web.sh")
endif()
set(TESSAR_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(TESSAR_BUILD_BENCH OFF CACHE BOOL "" FORCE)
list(APPEND CMAKE_FIND_ROOT_PATH ${TESSAR_WEB_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${TESSAR_WEB_PREFIX})

find_package(box2d REQUIRED)
# Ours, not the SDL2 port emscripten keeps in its sysroot (that one would ask to download its sources).
set(_web_cmake ${TESSAR_WEB_PREFIX}/lib/cmake)
find_package(SDL2 REQUIRED CONFIG PATHS ${_web_cmake} NO_DEFAULT_PATH)
find_package(SDL2_ttf REQUIRED CONFIG PATHS ${_web_cmake} NO_DEFAULT_PATH)
find_package(SDL2_mixer REQUIRED CONFIG PATHS ${_web_cmake} NO_DEFAULT_PATH)
# SDL2_image's package file asks for libpng, which this build does without (stb_image reads, miniz writes).
add_library(SDL2_image::SDL2_image-static STATIC IMPORTED)
set_target_properties(SDL2_image::SDL2_image-static PROPERTIES IMPORTED_LOCATION ${TESSAR_WEB_PREFIX}/lib/libSDL2_image.a)
find_package(SQLite3 REQUIRED)
find_package(PNG REQUIRED)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2_ttf::SDL2_ttf-static SDL2_mixer::SDL2_mixer-static
                      SDL2_image::SDL2_image-static SDL2::SDL2-static PNG::PNG)
# A plain -I: emcc puts its own SDL 1 compatibility headers on the system path, ahead of any -isystem folder.
target_compile_options(PkgConfig::SDL2 INTERFACE -I${TESSAR_WEB_PREFIX}/include/SDL2)
# No fontconfig in a browser: the fonts are packed with the page (engine/render/sdl/FontLocator).
add_library(PkgConfig::FONTCONFIG INTERFACE IMPORTED)
add_library(fmt::fmt INTERFACE IMPORTED)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY=1)
target_include_directories(fmt::fmt INTERFACE ${TESSAR_WEB_PREFIX}/include)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 INTERFACE ${TESSAR_WEB_PREFIX}/include)
