#!/usr/bin/env bash
# Checks by hand-free means, on a real X screen with a window manager, what
# the offscreen tests cannot: modal windows minimised through the window
# manager (openbox, driven with xdotool) come back and leave the program
# usable, the doctor's chart's order pages as a user sees them, and "nan"
# typed by the keyboard into the cash desk's amount, its refusal box
# answered with Enter, leaves the program running.
#
#   scripts/wm-check.sh [BUILD_DIR] [SHOTS_DIR]
#
# Not part of ./test.sh or CI. Installs openbox, xdotool and x11-utils when
# they are missing (Xvfb comes with scripts/deps.sh). Runs on a 1280x800 and
# a 1600x1000 screen on the SQLite database; screenshots go to SHOTS_DIR
# (default: a new temporary folder, printed at the end).
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${1:-build}
SHOTS_DIR=${2:-$(mktemp -d /tmp/orvsql-wm-check.XXXXXX)}
mkdir -p "$SHOTS_DIR"

missing=()
for p in openbox xdotool x11-utils; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

cmake --build "$BUILD_DIR" --target test_desklayout test_chartwin_ui test_billing_ui -j 4 >/dev/null

# Openbox with its defaults, but without the iconify animation, which would
# leave outlines on the screenshots.
OB_RC=$(mktemp /tmp/orvsql-openbox-rc.XXXXXX.xml)
trap 'rm -f "$OB_RC"' EXIT
cat >"$OB_RC" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme><animateIconify>no</animateIconify></theme>
</openbox_config>
XML

run_on_screen() {
    local size=$1
    local display=:$((90 + RANDOM % 100))
    Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
    local xvfb=$!
    for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
    DISPLAY=$display openbox --config-file "$OB_RC" >/dev/null 2>&1 &
    local wm=$!
    for _ in $(seq 50); do DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done

    local status=0
    mkdir -p "$SHOTS_DIR/$size"
    DISPLAY=$display QT_QPA_PLATFORM=xcb ORVSQL_WM_CHECK=1 ORVSQL_SHOTS_DIR="$SHOTS_DIR/$size" \
        "$BUILD_DIR/tests/startup/test_desklayout" --gtest_filter='*ModalDesksMinimisedByTheWindowManagerComeBack/SQLite' \
        || status=1
    DISPLAY=$display QT_QPA_PLATFORM=xcb ORVSQL_SHOTS_DIR="$SHOTS_DIR/$size" \
        "$BUILD_DIR/tests/chartwin/test_chartwin_ui" --gtest_filter='*ChartLayout.EachOrderPage*/SQLite' \
        || status=1
    # A box that never goes would hold the check: it ends after two minutes.
    DISPLAY=$display QT_QPA_PLATFORM=xcb ORVSQL_WM_CHECK=1 ORVSQL_SHOTS_DIR="$SHOTS_DIR/$size" timeout 120 \
        "$BUILD_DIR/tests/billing/test_billing_ui" --gtest_filter='*CashDeskOnAScreen*/SQLite' \
        || status=1

    kill "$wm" "$xvfb" 2>/dev/null || true
    wait "$wm" "$xvfb" 2>/dev/null || true
    return $status
}

result=0
run_on_screen 1280x800 || result=1
run_on_screen 1600x1000 || result=1
echo "Screenshots: $SHOTS_DIR"
exit $result
