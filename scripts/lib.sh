# Shared by scripts/run, scripts/test and scripts/bench: install what is
# missing on a Debian machine, then configure and build.
set -euo pipefail

RAIZ="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

PACOTES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  firebird3.0-server-core libfbclient2 firebird-dev firebird3.0-utils
  libzip-dev zlib1g-dev
  fonts-liberation xvfb xauth poppler-utils unzip clang-format
)

instala_dependencias() {
  local faltam=()
  for p in "${PACOTES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltam+=("$p")
  done
  [ ${#faltam[@]} -eq 0 ] && return 0
  echo "Instalando: ${faltam[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${faltam[@]}"
}

# compila <pasta> <tipo> [opções do cmake...]
compila() {
  local pasta="$1" tipo="$2"
  shift 2
  cmake -S "$RAIZ" -B "$RAIZ/$pasta" -G Ninja -DCMAKE_BUILD_TYPE="$tipo" "$@"
  cmake --build "$RAIZ/$pasta" --parallel "$(nproc)"
}

# compila_alvos <pasta> <tipo> "<alvos...>" [opções do cmake...]: only the targets named.
compila_alvos() {
  local pasta="$1" tipo="$2" alvos="$3"
  shift 3
  cmake -S "$RAIZ" -B "$RAIZ/$pasta" -G Ninja -DCMAKE_BUILD_TYPE="$tipo" "$@"
  # shellcheck disable=SC2086
  cmake --build "$RAIZ/$pasta" --parallel "$(nproc)" --target $alvos
}
