# shellcheck shell=bash
# A private X server for the tests and benchmarks: Xvfb on a free display
# that it picks itself (-displayfd), so runs side by side never race for one.
# Sourced by autotests/journeys/session.sh, benchmarks/startup.sh and
# scripts/lib/windows-program.sh (in the Windows build chroot). Needs Xvfb, and
# xdpyinfo (x11-utils) to see that the server answers.
#
#   x_server_start DIR [WxH[xDEPTH]]   starts it (default 1280x1024x24) and
#       exports DISPLAY; its log is DIR/log. On failure it says why, shows the
#       log and returns 1, the server stopped.
#   x_server_stop                      stops it; never fails, so it is safe
#       in an EXIT trap under set -e.
#
# x_server holds the server's process id while it runs.

x_server=
# Seconds to wait for the display number, and then for the server to answer.
x_server_limit=${x_server_limit:-60}

x_server_start() {
    local dir=$1 screen=${2:-1280x1024} deadline number=
    [[ $screen == *x*x* ]] || screen=${screen}x24
    if ! command -v Xvfb >/dev/null; then
        echo "x-server.sh: no Xvfb here (Debian package xvfb)" >&2
        return 1
    fi
    : >"$dir/display"
    # -noreset: a server that resets when its last client leaves drops a
    # client that connects meanwhile.
    Xvfb -displayfd 5 -nolisten tcp -noreset -screen 0 "$screen" \
        5>"$dir/display" </dev/null >"$dir/log" 2>&1 &
    x_server=$!
    deadline=$((SECONDS + x_server_limit))
    while :; do
        # Written as one line once the server listens; a line is whole when
        # read finds its end.
        if read -r number <"$dir/display" && [[ $number =~ ^[0-9]+$ ]]; then
            break
        fi
        if ! kill -0 "$x_server" 2>/dev/null; then
            x_server_failed "$dir" "Xvfb ended without giving a display number"
            return 1
        fi
        if ((SECONDS >= deadline)); then
            x_server_failed "$dir" "Xvfb gave no display number in ${x_server_limit} s"
            return 1
        fi
        sleep 0.05
    done
    export DISPLAY=":$number"
    if command -v xdpyinfo >/dev/null; then
        until timeout 20 xdpyinfo >/dev/null 2>&1; do
            if ! kill -0 "$x_server" 2>/dev/null; then
                x_server_failed "$dir" "Xvfb on $DISPLAY ended before it answered"
                return 1
            fi
            if ((SECONDS >= deadline)); then
                x_server_failed "$dir" "Xvfb on $DISPLAY did not answer in ${x_server_limit} s"
                return 1
            fi
            sleep 0.05
        done
    fi
}

x_server_stop() {
    if [[ -n $x_server ]]; then
        kill "$x_server" 2>/dev/null || true
        wait "$x_server" 2>/dev/null || true
    fi
    x_server=
}

# Says what went wrong and what the server logged, and stops it.
x_server_failed() { # DIR WHAT
    echo "x-server.sh: $2" >&2
    if [[ -s $1/log ]]; then
        echo "the X server said (last lines):" >&2
        # Its key map compiler's warnings say nothing about the failure.
        grep -v -e xkbcomp -e '^>' -e keysym "$1/log" | tail -n 20 >&2 || true
    fi
    x_server_stop
    unset DISPLAY
}
