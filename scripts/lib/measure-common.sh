# Sourced by the measurement scripts: builds the program and its floor, and starts a private Xvfb.
# Expects $root and $build; sets $xvfb_pid and exports DISPLAY.

build_measured_programs() {
    [[ -f "$build/build.ninja" ]] ||
        cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    [[ -n "${KALENDER_NO_BUILD:-}" ]] && return 0
    local log
    log="$(mktemp)"
    if ! ninja -C "$build" kalender minimalwindow >"$log" 2>&1; then
        cat "$log" >&2
        rm -f "$log"
        exit 1
    fi
    rm -f "$log"
}

# A free display number away from the low ones that other programs take.
start_private_xvfb() {
    local log=$1
    local display=$((300 + $$ % 600))
    while [[ -e /tmp/.X$display-lock || -e /tmp/.X11-unix/X$display ]]; do
        display=$((display + 1))
    done
    Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp 2>"$log" &
    xvfb_pid=$!
    for _ in $(seq 100); do [[ -e /tmp/.X11-unix/X$display ]] && break; sleep 0.05; done
    [[ -e /tmp/.X11-unix/X$display ]] || { echo "Xvfb :$display did not start" >&2; exit 1; }
    export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY
}
