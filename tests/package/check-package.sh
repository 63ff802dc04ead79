#!/usr/bin/env bash
# Builds the Debian package from a build folder, as a user would with
# `cpack -G DEB`, and checks it: its name, its files, its dependencies
# (libraries from dpkg-shlibdeps, the GStreamer plugins, wine recommended),
# the AppStream files as appstreamcli sees them, the help viewer's desktop
# entry for WinHelp files, the player's for the video types it plays, and
# no error from lintian.
# Usage: check-package.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/discmenu-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

if ! (cd "$build" && cpack -G DEB -B "$work") >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2; exit 1
fi
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
deb="$work/discmenu_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { ls "$work" >&2; fail "no $deb"; exit 1; }
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/discmenu \
    ./usr/share/applications/discmenu.desktop \
    ./usr/share/metainfo/io.github.discmenu.metainfo.xml \
    ./usr/share/icons/hicolor/16x16/apps/discmenu.png \
    ./usr/share/icons/hicolor/32x32/apps/discmenu.png \
    ./usr/share/icons/hicolor/48x48/apps/discmenu.png \
    ./usr/share/doc/discmenu/copyright \
    ./usr/share/doc/discmenu/changelog.gz \
    ./usr/share/man/man1/discmenu.1.gz \
    ./usr/bin/discmenu-help \
    ./usr/share/applications/discmenu-help.desktop \
    ./usr/share/metainfo/io.github.discmenu.help.metainfo.xml \
    ./usr/share/man/man1/discmenu-help.1.gz \
    ./usr/bin/discmenu-player \
    ./usr/share/applications/discmenu-player.desktop \
    ./usr/share/man/man1/discmenu-player.1.gz \
    ./usr/libexec/discmenu/discmenu-try-in-turn; do
  grep -qx "$path" <<<"$contents" || fail "the package lacks $path"
done

depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Depends: $depends"
echo "Recommends: $recommends"
# Libraries found by dpkg-shlibdeps, and the plugins loaded at run time.
for package in libc6 libqt6widgets6 libgstreamer1.0-0 libxcb1 \
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-x; do
  grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package"
done
# The opening video's decoder library, loaded with dlopen.
grep -Eq "(^|, )libavcodec[0-9]+( |,|$)" <<<"$depends" || fail "Depends lacks libavcodec"
grep -Eq "(^|, )wine( |,|$)" <<<"$recommends" || fail "Recommends lacks wine"

dpkg-deb -x "$deb" "$work/root"
entry="$work/root/usr/share/applications/discmenu.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate rejects the desktop entry"
# Discs with autorun.inf, and CD images and CUE sheets to be offered for,
# without making itself their default opener: the package names no defaults.
grep -qx 'MimeType=x-content/win32-software;application/x-cd-image;application/x-cue;' "$entry" ||
  fail "the desktop entry does not declare x-content/win32-software, application/x-cd-image and application/x-cue"
if grep -Eq '(mimeapps|defaults)\.list$' <<<"$contents"; then fail "the package sets default applications"; fi
grep -Eq "(^|, )fuseiso( |,|$)" <<<"$recommends" || fail "Recommends lacks fuseiso"
# Fonts for the help viewer's files in every code page it reads.
for package in fonts-freefont-ttf fonts-wqy-microhei; do
  grep -Eq "(^|, )$package( |,|$)" <<<"$recommends" || fail "Recommends lacks $package"
done
appstreamcli validate --no-net --pedantic \
  "$work/root/usr/share/metainfo/io.github.discmenu.metainfo.xml" || fail "appstreamcli rejects the metainfo file"

# The help viewer: offered for WinHelp files (shared-mime-info's
# application/winhlp, which knows them by their magic), kept out of the
# application menu, since it needs a file to show.
help_entry="$work/root/usr/share/applications/discmenu-help.desktop"
desktop-file-validate "$help_entry" || fail "desktop-file-validate rejects the help viewer's desktop entry"
grep -qx 'MimeType=application/winhlp;' "$help_entry" || fail "the help viewer's desktop entry does not declare application/winhlp"
grep -qx 'NoDisplay=true' "$help_entry" || fail "the help viewer's desktop entry shows in the application menu"
appstreamcli validate --no-net --pedantic \
  "$work/root/usr/share/metainfo/io.github.discmenu.help.metainfo.xml" || fail "appstreamcli rejects the help viewer's metainfo file"
"$work/root/usr/bin/discmenu-help" --version | grep -q '^discmenu-help ' || fail "the packaged discmenu-help does not run"

# The player: offered for the video types it plays, the QuickTime codecs
# from gst-libav, kept out of the application menu, as the help viewer is.
player_entry="$work/root/usr/share/applications/discmenu-player.desktop"
desktop-file-validate "$player_entry" || fail "desktop-file-validate rejects the player's desktop entry"
for type in video/quicktime video/x-msvideo video/mpeg audio/x-wav; do
  grep -q "^MimeType=.*$type;" "$player_entry" || fail "the player's desktop entry does not declare $type"
done
grep -qx 'NoDisplay=true' "$player_entry" || fail "the player's desktop entry shows in the application menu"
grep -Eq "(^|, )gstreamer1.0-libav( |,|$)" <<<"$depends" || fail "Depends lacks gstreamer1.0-libav"
"$work/root/usr/bin/discmenu-player" --version | grep -q '^discmenu-player ' || fail "the packaged discmenu-player does not run"

# lintian refuses nothing as root, but its checks take a while; errors only.
lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
cat "$work/lintian.log"
if grep -q '^E:' "$work/lintian.log"; then fail "lintian reports errors"; fi
exit $failed
