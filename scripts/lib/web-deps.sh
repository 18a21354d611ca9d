# Builds the browser version's libraries with emcc from Debian source packages,
# once per set of package versions, into a cache outside the clone. Sourced by
# scripts/web. Debian's emscripten has no SDL2 port and its port download
# cannot work offline, so every library comes from `apt-get source`.

# Source packages at the versions that are known to build (the security
# releases of zlib and libpng are not always fetchable; these are).
OCTOLINE_WEB_SOURCES=(
    libsdl2=2.26.5+dfsg-1
    libsdl2-ttf=2.20.1+dfsg-2
    freetype=2.12.1+dfsg-5+deb12u4
    zlib=1:1.2.13.dfsg-1
    libpng1.6=1.6.39-2+deb12u5
    sqlite3=3.40.1-2+deb12u2
    box2d=2.4.1-3
)

# Adds deb-src entries for the configured Debian suites when none exist, so
# that `apt-get source` works on a stock installation.
octoline_web_ensure_deb_src() {
    if grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        return 0
    fi
    local sudo=()
    [[ "$(id -u)" -ne 0 ]] && sudo=(sudo)
    echo "Adding deb-src entries (/etc/apt/sources.list.d/octoline-deb-src.sources)" >&2
    "${sudo[@]}" tee /etc/apt/sources.list.d/octoline-deb-src.sources >/dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
}

# The cache key: the emscripten version, the source versions and how they
# are built.
octoline_web_deps_key() {
    {
        dpkg-query -W -f='${Version}' emscripten
        printf '%s\n' "${OCTOLINE_WEB_SOURCES[@]}"
        cat "${BASH_SOURCE[0]}" "$(dirname "${BASH_SOURCE[0]}")/build-web-deps"
    } | sha256sum | cut -c1-16
}

octoline_web_deps_dir() {
    echo "${XDG_CACHE_HOME:-$HOME/.cache}/octoline-web/deps-$(octoline_web_deps_key)"
}

# Builds everything into "$1" unless it holds a finished build already.
octoline_web_build_deps() {
    local prefix="$1"
    [[ -f "$prefix/.complete" ]] && return 0
    local jobs="${OCTOLINE_DEPS_JOBS:-$(nproc)}"
    ((jobs > 6)) && jobs=6
    local work="$prefix.work"
    rm -rf "$prefix" "$work"
    mkdir -p "$work/src" "$prefix/include" "$prefix/lib"
    echo "Building the browser libraries once into $prefix (takes a few minutes)" >&2
    octoline_web_ensure_deb_src
    if ! OCTOLINE_WEB_SOURCES="${OCTOLINE_WEB_SOURCES[*]}" \
        "$(dirname "${BASH_SOURCE[0]}")/build-web-deps" "$prefix" "$work/src" "$jobs" >"$work/build.log" 2>&1; then
        tail -n 40 "$work/build.log" >&2
        echo "error: the browser libraries did not build (log: $work/build.log)" >&2
        return 1
    fi
    rm -rf "$work"
    touch "$prefix/.complete"
}
