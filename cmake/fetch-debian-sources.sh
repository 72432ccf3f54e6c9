#!/bin/bash
# Fetches Debian source packages of this machine's release and unpacks each
# into DEST/<package>, with its Debian version in DEST/<package>.version.
#   fetch-debian-sources.sh DEST PACKAGE...
# The packages are fetched once: a second call with the same list returns at
# once. apt works from a package state of its own under DEST/apt (its own
# sources list with deb-src lines, lists and cache), so the machine's package
# sources and lists are never touched and no root rights are needed.
set -euo pipefail
dest="$1"
shift
. /etc/os-release
want="${VERSION_CODENAME:?no release code name in /etc/os-release} $*"
stamp="$dest/.fetched"
[ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ] && exit 0

mkdir -p "$dest"
# The native, Windows and fuzz configures may start together: one fetches,
# the others wait and find the stamp.
exec 9>"$dest/.lock"
flock 9
[ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ] && exit 0
rm -f "$stamp"

for tool in apt-get dpkg-source; do
  command -v "$tool" >/dev/null ||
    { echo "fetch-debian-sources: $tool is missing (package dpkg-dev; ./build.sh installs it)" >&2; exit 1; }
done

apt="$dest/apt"
mkdir -p "$apt/sources.list.d" "$apt/preferences.d" "$apt/state/lists/partial" \
  "$apt/cache/archives/partial"
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
{
  echo "deb-src [signed-by=$keyring] http://deb.debian.org/debian $VERSION_CODENAME main"
  echo "deb-src [signed-by=$keyring] http://deb.debian.org/debian $VERSION_CODENAME-updates main"
  echo "deb-src [signed-by=$keyring] http://deb.debian.org/debian-security $VERSION_CODENAME-security main"
} > "$apt/sources.list"
options=(
  -o "Dir::Etc::SourceList=$apt/sources.list"
  -o "Dir::Etc::SourceParts=$apt/sources.list.d"
  -o "Dir::Etc::Preferences=$apt/preferences"
  -o "Dir::Etc::PreferencesParts=$apt/preferences.d"
  -o "Dir::State=$apt/state"
  -o "Dir::Cache=$apt/cache"
)
# As root, apt would hand the downloads to its sandbox user, who cannot write
# into a build folder owned by someone else.
[ "$(id -u)" -eq 0 ] && options+=(-o "APT::Sandbox::User=root")

apt-get "${options[@]}" -q update >"$dest/apt-update.log" 2>&1 ||
  { cat "$dest/apt-update.log" >&2; exit 1; }
rm -rf "$dest/download"
mkdir -p "$dest/download"
(cd "$dest/download" && apt-get "${options[@]}" -q source --download-only "$@") \
  >"$dest/apt-source.log" 2>&1 || { cat "$dest/apt-source.log" >&2; exit 1; }

for pkg in "$@"; do
  dsc=$(find "$dest/download" -maxdepth 1 -name "${pkg}_*.dsc" | head -1)
  [ -n "$dsc" ] || { echo "fetch-debian-sources: no source package $pkg" >&2; exit 1; }
  rm -rf "${dest:?}/$pkg" "$dest/download/$pkg"
  # Unpacked beside the downloads (dpkg-source leaves links to the upstream
  # tarball beside the tree it makes), then moved to its place.
  dpkg-source -x "$dsc" "$dest/download/$pkg" >"$dest/$pkg.unpack.log" 2>&1 ||
    { cat "$dest/$pkg.unpack.log" >&2; exit 1; }
  mv "$dest/download/$pkg" "$dest/$pkg"
  sed -n 's/^Version: //p' "$dsc" > "$dest/$pkg.version"
  echo "fetch-debian-sources: $pkg $(cat "$dest/$pkg.version") unpacked into $dest/$pkg"
done
echo "$want" > "$stamp"
