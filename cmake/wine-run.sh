#!/bin/bash
# Runs a Windows program under Wine with a prefix and HOME of the build's own,
# never the user's Wine or sound set-up. The first caller creates the prefix;
# parallel test runs wait on the lock meanwhile.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
root="${PANEL_WINE_ROOT:-$here/build/wine}"
export WINEPREFIX="$root/prefix"
export HOME="$root/home"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEARCH=win32
# No .NET or HTML engines to install, and no debugger: a crashing program
# must fail at once instead of waiting in winedbg.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winedbg.exe=d}"
unset DISPLAY
# The sound set-up is written under the same lock as the prefix and before
# its ready mark: a program started while another wrote it would find the
# file there but empty, and ALSA would then look for real sound hardware.
if [ ! -f "$WINEPREFIX/.panel-ready" ] || [ ! -f "$HOME/.asoundrc" ]; then
  mkdir -p "$root" "$HOME"
  (
    flock 9
    if [ ! -f "$HOME/.asoundrc" ]; then
      cat > "$HOME/.asoundrc.new" <<'ASOUND'
# A null ALSA device, so that DirectSound opens without sound hardware.
pcm.!default { type null }
ctl.!default { type hw card 0 }
ASOUND
      mv "$HOME/.asoundrc.new" "$HOME/.asoundrc"
    fi
    if [ ! -f "$WINEPREFIX/.panel-ready" ]; then
      wineboot -i >/dev/null 2>&1
      # The null graphics driver: windows (the host's "FS98MAIN", the offset
      # server's) exist without a display. Message boxes then wait for a
      # click, which the stand-in host's box closer gives.
      wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
      wineserver -w
      touch "$WINEPREFIX/.panel-ready"
    fi
  ) 9>"$root/.lock"
fi
# The first program that makes a window starts Wine's desktop process, which
# keeps the standard error it was given and can outlive the program (two
# tests starting at once have each left one behind). A test runner reading
# the program's output until its end would wait for that process too: the
# program's standard error goes to a file, played back when it exits.
err="$(mktemp "${TMPDIR:-/tmp}/wine-run-stderr.XXXXXX")"
wine "$@" 2>"$err"
rc=$?
cat "$err" >&2
rm -f "$err"
exit $rc
