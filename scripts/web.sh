#!/usr/bin/env bash
# Builds Tessar for the browser: build-web/tessar.html with its .js, .wasm and .data.
#
# The toolchain is Debian's `emscripten` package with its frozen cache. Its ports (-sUSE_SDL=2 and friends) would
# download sources, which this machine cannot, so the libraries are built once from Debian's own source packages
# (`apt-get source`, after enabling the deb-src lines of the same archive) into a cache folder
# (~/.cache/tessar-web, or $TESSAR_WEB_CACHE): SDL2, FreeType, SDL2_ttf, SDL2_mixer (WAV only: the clips are
# ours), Box2D 2.4.1 and SQLite 3. fmt and CLI11 are header libraries. Safe to run again: what is built is kept.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
CACHE="${TESSAR_WEB_CACHE:-$HOME/.cache/tessar-web}"
PREFIX="$CACHE/prefix"
SRC="$CACHE/src"
BUILD="$CACHE/build"
OUT="$ROOT/build-web"
JOBS="${JOBS:-$(nproc)}"
# The JS optimiser of Debian's emscripten loads acorn from Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

say() { echo "web: $*"; }
die() { echo "web: $*" >&2; exit 1; }

# --- packages --------------------------------------------------------------------------------------------------
PACKAGES=(emscripten node-acorn nodejs dpkg-dev tcl cmake fonttools python3 fonts-wqy-microhei fonts-noto-color-emoji)
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
missing=()
for p in "${PACKAGES[@]}"; do installed "$p" || missing+=("$p"); done
if [ ${#missing[@]} -ne 0 ]; then
    if [ "$(id -u)" -eq 0 ]; then
        say "installing ${missing[*]}"
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" >/dev/null ||
            die "could not install ${missing[*]} (apt-get install ${missing[*]})"
    else
        die "missing Debian packages: ${missing[*]}; run: sudo apt-get install -y ${missing[*]}"
    fi
fi
command -v emcc >/dev/null || die "emcc not found: install the Debian package emscripten"

# --- library sources -------------------------------------------------------------------------------------------
SOURCES=(zlib libpng1.6 libsdl2 freetype libsdl2-ttf libsdl2-mixer libsdl2-image box2d sqlite3)
mkdir -p "$SRC" "$BUILD" "$PREFIX"
src_dir() { find "$SRC" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | sort | tail -1; }
need_fetch=()
for s in "${SOURCES[@]}"; do [ -n "$(src_dir "$s")" ] || need_fetch+=("$s"); done
if [ ${#need_fetch[@]} -ne 0 ]; then
    if ! apt-get source --print-uris "${need_fetch[0]}" >/dev/null 2>&1; then
        [ "$(id -u)" -eq 0 ] || die "no deb-src lines for apt-get source; add a deb-src entry for Debian's archive"
        say "enabling Debian's deb-src lines"
        cat >/etc/apt/sources.list.d/tessar-deb-src.sources <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
        apt-get update -qq || die "apt-get update failed"
    fi
    say "fetching sources: ${need_fetch[*]}"
    (cd "$SRC" && apt-get source -q "${need_fetch[@]}" >/dev/null 2>&1) || die "apt-get source ${need_fetch[*]} failed"
fi

# --- libraries -------------------------------------------------------------------------------------------------
cmake_lib() { # name, marker file under the prefix, source dir, cmake options...
    local name="$1" marker="$2" dir="$3"
    shift 3
    if [ -e "$PREFIX/$marker" ]; then return; fi
    say "building $name (once; the build is kept in $BUILD/$name)"
    local start=$SECONDS
    emcmake cmake -S "$dir" -B "$BUILD/$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
        -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" \
        >"$BUILD/$name.log" 2>&1 || die "configuring $name failed: see $BUILD/$name.log"
    cmake --build "$BUILD/$name" -j"$JOBS" >>"$BUILD/$name.log" 2>&1 || die "building $name failed: see $BUILD/$name.log"
    cmake --install "$BUILD/$name" >>"$BUILD/$name.log" 2>&1 || die "installing $name failed: see $BUILD/$name.log"
    mkdir -p "$(dirname "$PREFIX/$marker")" && touch "$PREFIX/$marker"
    say "$name built in $((SECONDS - start)) s"
}

cmake_lib sdl2 lib/libSDL2.a "$(src_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
# The colour emoji are PNG pictures inside the font: FreeType reads them with libpng (and zlib).
if [ ! -e "$PREFIX/lib/libz.a" ]; then
    # zlib's own CMake file wants a Windows resource the Debian source leaves out; its C files build as they are.
    say "building zlib (once)"
    dir="$(src_dir zlib)"
    mkdir -p "$BUILD/zlib" "$PREFIX/lib" "$PREFIX/include"
    # (zlib's CMake file, when it ever ran here, renames zconf.h aside.)
    if [ -e "$dir/zconf.h" ]; then cp "$dir/zconf.h" "$BUILD/zlib/"; else cp "$dir/zconf.h.included" "$BUILD/zlib/zconf.h"; fi
    for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
        emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -I"$BUILD/zlib" -c "$dir/$c.c" -o "$BUILD/zlib/$c.o" || die "compiling zlib ($c.c) failed"
    done
    emar rcs "$PREFIX/lib/libz.a" "$BUILD"/zlib/*.o
    cp "$dir/zlib.h" "$BUILD/zlib/zconf.h" "$PREFIX/include/"
fi
cmake_lib libpng share/tessar-web/libpng.done "$(src_dir libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON \
    -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$PREFIX"
cmake_lib freetype share/tessar-web/freetype-png.done "$(src_dir freetype)" -DFT_DISABLE_ZLIB=OFF \
    -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DZLIB_ROOT="$PREFIX"
cmake_lib sdl2_ttf share/tessar-web/sdl2_ttf.done "$(src_dir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_SAMPLES=OFF -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
cmake_lib sdl2_mixer lib/libSDL2_mixer.a "$(src_dir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON \
    -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
# Images: PNG through the bundled stb_image (loading) and miniz (saving), no outside library.
cmake_lib sdl2_image lib/libSDL2_image.a "$(src_dir libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_SVG=OFF -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
cmake_lib box2d lib/libbox2d.a "$(src_dir box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF

if [ ! -e "$PREFIX/lib/libsqlite3.a" ]; then
    # The source package holds SQLite's tree; its amalgamation is made by native tools (tclsh), then compiled once
    # with emcc, single-threaded as the game uses it.
    say "building sqlite3 (once)"
    start=$SECONDS
    dir="$(src_dir sqlite3)"
    mkdir -p "$BUILD/sqlite3"
    (cd "$BUILD/sqlite3" && "$dir/configure" --disable-tcl >"$BUILD/sqlite3.log" 2>&1 &&
        make -j"$JOBS" sqlite3.c >>"$BUILD/sqlite3.log" 2>&1) || die "making SQLite's amalgamation failed: see $BUILD/sqlite3.log"
    emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
        -c "$BUILD/sqlite3/sqlite3.c" -o "$BUILD/sqlite3/sqlite3.o" >>"$BUILD/sqlite3.log" 2>&1 ||
        die "compiling sqlite3 failed: see $BUILD/sqlite3.log"
    mkdir -p "$PREFIX/include" "$PREFIX/lib"
    emar rcs "$PREFIX/lib/libsqlite3.a" "$BUILD/sqlite3/sqlite3.o"
    cp "$BUILD/sqlite3/sqlite3.h" "$PREFIX/include/"
    say "sqlite3 built in $((SECONDS - start)) s"
fi
# Header libraries, copied next to the others so the cross build sees no host header.
if [ ! -d "$PREFIX/include/fmt" ]; then cp -r /usr/include/fmt "$PREFIX/include/"; fi
if [ ! -d "$PREFIX/include/CLI" ]; then cp -r /usr/include/CLI "$PREFIX/include/"; fi

say "libraries ready in $PREFIX"

# --- fonts: the UI font cut down to the characters the game's texts use, and the emoji it draws ---------------
mkdir -p "$OUT/fonts"
python3 "$ROOT/scripts/web-fontchars.py" "$ROOT" "$OUT/fonts/ui-chars.txt" "$OUT/fonts/emoji-codes.txt"
pyftsubset /usr/share/fonts/truetype/wqy/wqy-microhei.ttc --font-number=0 --text-file="$OUT/fonts/ui-chars.txt" \
    --output-file="$OUT/fonts/ui.ttf" 2>/dev/null || die "cutting the UI font failed (pyftsubset, package fonttools)"
pyftsubset /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf --unicodes-file="$OUT/fonts/emoji-codes.txt" \
    --output-file="$OUT/fonts/emoji.ttf" 2>/dev/null || die "cutting the emoji font failed (pyftsubset)"
mkdir -p "$OUT/packed-fonts"
cp "$OUT/fonts/ui.ttf" "$OUT/fonts/emoji.ttf" "$OUT/packed-fonts/"

# --- sounds: synthesised by the game's own generator, built natively ------------------------------------------
if [ ! -e "$OUT/sounds/Sound/Click.wav" ] || [ -n "$(find "$ROOT/assets/sound" -newer "$OUT/sounds/Sound/Click.wav")" ]; then
    mkdir -p "$OUT/sounds/Sound"
    g++ -O2 -std=c++20 -I"$ROOT" "$ROOT"/assets/sound/*.cpp -o "$OUT/soundgen" || die "building the sound generator failed"
    "$OUT/soundgen" "$OUT/sounds/Sound" >/dev/null || die "synthesising the sounds failed"
fi

# --- the game --------------------------------------------------------------------------------------------------
say "building the game"
emcmake cmake -S "$ROOT" -B "$OUT/cmake" -DCMAKE_BUILD_TYPE=Release -DTESSAR_WEB_PREFIX="$PREFIX" \
    -DTESSAR_WEB_FONTS="$OUT/packed-fonts" -DTESSAR_SOUND_DIR="$OUT/sounds/Sound" \
    >"$OUT/configure.log" 2>&1 || die "configuring the game failed: see $OUT/configure.log"
cmake --build "$OUT/cmake" -j"$JOBS" --target tessar_web 2>&1 | tee "$OUT/build.log" | grep -E "error|warning: " || true
[ "${PIPESTATUS[0]}" -eq 0 ] || die "building the game failed: see $OUT/build.log"
for f in tessar.html tessar.js tessar.wasm tessar.data; do
    cp "$OUT/cmake/$f" "$OUT/$f"
done
say "page ready: $OUT/tessar.html (wasm $(du -k "$OUT/tessar.wasm" | cut -f1) KB, data $(du -k "$OUT/tessar.data" | cut -f1) KB, fonts $(du -ck "$OUT/fonts/ui.ttf" "$OUT/fonts/emoji.ttf" | tail -1 | cut -f1) KB)"
say "serve it with: (cd $OUT && python3 -m http.server 8000), then open http://localhost:8000/tessar.html"
