# Installs the Debian packages the build needs, only when some are missing.
# Sourced by scripts/play and scripts/test.

OCTOLINE_PACKAGES=(
    build-essential cmake g++ pkg-config
    libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core
    libbox2d-dev nlohmann-json3-dev libsqlite3-dev libpng-dev zlib1g-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev rapidjson-dev
    xvfb xdotool
)

# With arguments: those packages instead of the build's.
octoline_ensure_packages() {
    local missing=() pkg wanted=("$@")
    [[ ${#wanted[@]} -eq 0 ]] && wanted=("${OCTOLINE_PACKAGES[@]}")
    for pkg in "${wanted[@]}"; do
        if [[ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)" != "install ok installed" ]]; then
            missing+=("$pkg")
        fi
    done
    [[ ${#missing[@]} -eq 0 ]] && return 0

    echo "Installing missing packages: ${missing[*]}" >&2
    local sudo=()
    if [[ "$(id -u)" -ne 0 ]]; then
        if ! command -v sudo >/dev/null; then
            echo "error: packages missing (${missing[*]}) and not root, and sudo is not available" >&2
            return 1
        fi
        sudo=(sudo)
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

octoline_jobs() {
    echo "${OCTOLINE_JOBS:-$(nproc)}"
}
