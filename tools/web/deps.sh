#!/usr/bin/env bash
# The web build's libraries: Debian's emscripten, and SDL2, SDL2_image,
# SDL2_mixer, SDL2_ttf and FreeType built from Debian's source packages as
# static wasm libraries into build/web-deps/prefix (emscripten's own ports
# would download from the internet).
#
# The prefix is reused while this recipe is unchanged. A fresh tree first
# looks in ${XDG_CACHE_HOME:-~/.cache}/vorrik/web-deps/, keyed by the source
# package versions, this recipe and the compiler, so a clean clone does not
# build SDL again. The source packages come through a private apt
# configuration under build/: the system's apt sources are never touched.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
work=$root/build/web-deps
prefix=$work/prefix
jobs=${JOBS:-$(nproc)}
packages=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype)

"$root/tools/deps.sh" emscripten dpkg-dev ninja-build python3 python3-brotli optipng webp vorbis-tools
export NODE_PATH=/usr/share/nodejs

# Everything that shapes the libraries except the sources themselves: the
# compiler and this script from its build step on.
recipe=$({
    sed -n '/^# --- Build from source/,$p' "$0"
    emcc --version | head -1
})
recipe_hash=$(printf '%s' "$recipe" | sha256sum | cut -c1-16)
if [ -f "$prefix/.recipe" ] && [ "$(cat "$prefix/.recipe")" = "$recipe_hash" ]; then
    exit 0
fi

# --- A private apt with the deb-src lines of the system's Debian archives.
apt_dir=$work/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d"
{
    # One-line sources.
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] && awk '$1 == "deb" && $0 ~ /debian/ { $1 = "deb-src"; print }' "$f"
    done
    # deb822 sources: each stanza naming a Debian archive, turned into deb-src.
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             /URIs:[^\n]*debian/ && /Types:[^\n]*deb/ {
                 sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f"
    done
} > "$apt_dir/debian.sources.tmp"
# Stanzas and lines are kept apart: apt reads deb822 only from .sources files.
grep -E '^deb-src ' "$apt_dir/debian.sources.tmp" > "$apt_dir/sources.list" || true
grep -vE '^deb-src ' "$apt_dir/debian.sources.tmp" > "$apt_dir/sources.list.d/debian.sources" || true
rm -f "$apt_dir/debian.sources.tmp"
if ! [ -s "$apt_dir/sources.list" ] && ! grep -q URIs "$apt_dir/sources.list.d/debian.sources"; then
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    printf 'deb-src http://deb.debian.org/debian %s main\n' "$codename" > "$apt_dir/sources.list"
fi
apt_opts=(-o "Dir::Etc::sourcelist=$apt_dir/sources.list" -o "Dir::Etc::sourceparts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "Debug::NoLocking=1")
# Downloads run as the caller: apt's own user could not write into build/.
apt_opts+=(-o "APT::Sandbox::User=$(id -un)")
echo "web deps: reading Debian's source package lists"
apt-get "${apt_opts[@]}" -qq update

# The versions apt would fetch, for the cache key.
versions=""
for p in "${packages[@]}"; do
    dsc=$(apt-get "${apt_opts[@]}" source --print-uris "$p" | awk '/\.dsc/ { gsub(/\x27/, "", $2); print $2 }')
    [ -n "$dsc" ] || { echo "web deps: no source package $p" >&2; exit 1; }
    versions+="$dsc "
done
key=$(printf '%s\n%s\n' "$versions" "$recipe_hash" | sha256sum | cut -c1-16)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/vorrik/web-deps/$key
echo "web deps: ${versions% } (key $key)"

if [ -f "$cache/prefix/.recipe" ]; then
    echo "web deps: reusing $cache"
    rm -rf "$prefix"
    cp -a "$cache/prefix" "$prefix"
    exit 0
fi

# --- Build from source.
start=$(date +%s)
src=$work/src
rm -rf "$src" "$prefix"
mkdir -p "$src" "$prefix"
(cd "$src" && apt-get "${apt_opts[@]}" -qq source "${packages[@]}" > /dev/null)
srcdir() { find "$src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }

# nlohmann-json is header-only: its headers and CMake files go into the
# prefix, so the web configure never looks into the host's /usr.
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"

export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix"
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_C_FLAGS=-O2)
build() {  # name, source dir, cmake options...
    local name=$1 dir=$2
    shift 2
    local b=$work/obj/$name
    rm -rf "$b"
    emcmake cmake -S "$dir" -B "$b" "${common[@]}" "$@" > "$work/$name.log" 2>&1 &&
        cmake --build "$b" -j "$jobs" >> "$work/$name.log" 2>&1 &&
        cmake --install "$b" >> "$work/$name.log" 2>&1 ||
        { echo "web deps: $name failed, see $work/$name.log" >&2; return 1; }
    echo "web deps: $name built"
}

# SDL and FreeType side by side, then the three SDL libraries side by side.
build freetype "$(srcdir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON &
ft=$!
# No threads: the page then needs no cross-origin isolation headers.
build sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
    -DSDL_PTHREADS=OFF &
sdl=$!
wait $sdl
# PNG and JPEG through stb_image, which also writes the screenshots' PNGs.
build sdl2_image "$(srcdir libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_DEPS_SHARED=OFF &
img=$!
# WAV natively, Ogg Vorbis through stb_vorbis; nothing else is shipped.
build sdl2_mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF &
mix=$!
wait $ft
build sdl2_ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF &
ttf=$!
wait $img && wait $mix && wait $ttf

# The static builds of the three install no pkg-config files; the game's
# CMake finds all four through pkg-config.
for lib in SDL2_image SDL2_mixer SDL2_ttf; do
    extra=""
    [ $lib = SDL2_ttf ] && extra=" -lfreetype"
    cat > "$prefix/lib/pkgconfig/$lib.pc" << EOF
prefix=\${pcfiledir}/../..
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $lib
Description: $lib, static, for the web build
Version: 2
Requires: sdl2
Libs: -L\${libdir} -l$lib$extra
Cflags: -I\${includedir}/SDL2
EOF
done
# Relative to where they lie, so a copy of the prefix works from anywhere.
sed -i "s|$prefix|\${pcfiledir}/../..|g" "$prefix"/lib/pkgconfig/*.pc
echo "$recipe_hash" > "$prefix/.recipe"
rm -rf "$src" "$work/obj"

# Into the cache, whole or not at all.
mkdir -p "$(dirname "$cache")"
tmp=$(mktemp -d "$(dirname "$cache")/.new-XXXXXX")
cp -a "$prefix" "$tmp/prefix"
rm -rf "$cache"
mv "$tmp" "$cache"
echo "web deps: built in $(($(date +%s) - start)) s, cached in $cache"
