# Shared by scripts/run and scripts/test: install missing Debian packages, configure, build.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Qt 6 (widgets, SQLite driver, print support, network, tests), its Chinese translation,
# CJK fonts (a Ming face for printed lists), CMake/Ninja, a virtual display for headless
# runs, the formatting check, the spreadsheet writer of list exports, and the PDF text and
# zip readers their tests use; Qt's PostgreSQL driver and libpq for the server engine, and the
# PostgreSQL server the tests start a throw-away instance of;
# libsodium for password hashes; libmdb, which reads the old Access files the import brings
# across; Qt Charts for the charts of 经营分析 (its CMake files need Qt's OpenGL ones); Qt's
# platform headers, through which the tests turn accessibility on as a screen reader does.
packages=(build-essential cmake ninja-build pkg-config qt6-base-dev libqt6sql6-sqlite
  qt6-translations-l10n fonts-noto-cjk fonts-arphic-uming libgl-dev xvfb xauth sqlite3
  libsqlite3-dev clang-format libxlsxwriter-dev poppler-utils unzip libqt6sql6-psql libpq-dev
  postgresql libsodium-dev mdbtools-dev qt6-charts-dev libqt6opengl6-dev qt6-base-private-dev)

install_packages() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing Debian packages: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure DIR [extra cmake args...]
configure() {
  local dir="$1"
  shift
  cmake -S "$here" -B "$here/$dir" -G Ninja "$@" >/dev/null
}

# build DIR [extra cmake args...]
build() {
  configure "$@"
  cmake --build "$here/$1" --parallel "$(nproc)"
}
