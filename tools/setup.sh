# Sourced by ./run and ./test: installs the Debian packages that are missing.
# Usage: cv_install_packages PACKAGE...
cv_install_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing Debian packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq || return 1
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" || return 1
}

CV_BUILD_PACKAGES=(build-essential cmake ninja-build pkg-config libsdl2-dev
  libpng-dev zlib1g-dev libgif-dev libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev xfonts-100dpi)
CV_TEST_PACKAGES=(xvfb xdotool x11-apps x11-utils evilwm imagemagick ghostscript python3 python3-pil
  desktop-file-utils appstream lintian dpkg-dev file chromium firefox-esr)
# The web edition: Debian's emscripten brings clang, binaryen, node and
# python3; brotli compresses the site beside gzip.
CV_WEB_PACKAGES=(emscripten brotli)
# What tools/build-deb.sh needs beyond the build.
CV_PACKAGE_PACKAGES=(dpkg-dev file lintian)

# cv_configure BUILD_DIR [cmake args...]
cv_configure() {
  local dir=$1; shift
  local gen=()
  command -v ninja >/dev/null && gen=(-G Ninja)
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$CV_ROOT" -B "$dir" "${gen[@]}" "$@" >/dev/null || return 1
  else
    cmake -S "$CV_ROOT" -B "$dir" "$@" >/dev/null || return 1
  fi
}

# cv_build_web: the web edition in build-web/ (emcmake; see web/CMakeLists.txt).
cv_build_web() {
  cv_install_packages "${CV_WEB_PACKAGES[@]}" || return 1
  # emcc's optimiser looks for Debian's acorn there.
  export NODE_PATH=/usr/share/nodejs
  local gen=()
  command -v ninja >/dev/null && gen=(-G Ninja)
  if [ ! -f "$CV_ROOT/build-web/CMakeCache.txt" ]; then
    emcmake cmake -S "$CV_ROOT/web" -B "$CV_ROOT/build-web" "${gen[@]}" >/dev/null || return 1
  fi
  cmake --build "$CV_ROOT/build-web" -j"$(nproc)" || return 1
}

# cv_web_test_tools: the browser tests' npm packages, as pinned by the lockfile.
cv_web_test_tools() {
  command -v npm >/dev/null || cv_install_packages npm || return 1
  local dir=$CV_ROOT/tests/web
  if [ ! -f "$dir/node_modules/.package-lock.json" ] || ! cmp -s "$dir/package-lock.json" "$dir/node_modules/.lockfile-installed"; then
    (cd "$dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error) || return 1
    cp "$dir/package-lock.json" "$dir/node_modules/.lockfile-installed"
  fi
}
