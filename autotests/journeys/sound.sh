#!/usr/bin/env bash
# Runs a command with a sound server of its own: PulseAudio with one sink
# that plays to nowhere, kept in the session's folder ($JOURNEY_TMP). Without
# a sound device speech-dispatcher never says that an utterance ended, and
# Orca, waiting on that, reads a page on load for ever and minds no focus
# meanwhile. Run by session.sh --sound inside the session bus (buses.sh), so
# that PulseAudio finds that bus and starts no other. Needs pulseaudio (and
# its pactl, to see the server answers). Usage: sound.sh COMMAND [ARGUMENT…]
set -euo pipefail

dir=${JOURNEY_TMP:?sound.sh runs in a session of session.sh}/pulse
if ! command -v pulseaudio >/dev/null || ! command -v pactl >/dev/null; then
    echo "sound.sh: no pulseaudio here (Debian package pulseaudio)" >&2
    exit 1
fi
# Nothing of it in the home: the clients' cookie here, the server's home too.
export PULSE_RUNTIME_PATH="$dir" PULSE_STATE_PATH="$dir/state" PULSE_COOKIE="$dir/cookie"
export PULSE_SERVER="unix:$dir/native"
mkdir -m 700 "$dir" "$dir/state" "$dir/home"
# -n: none of the default set-up's modules (devices, X, the desktop's
# settings), only the socket and the sink. It warns that it runs as root:
# harmless here.
HOME="$dir/home" pulseaudio --daemonize=no --system=no --use-pid-file=no --exit-idle-time=-1 \
    --realtime=no --high-priority=no -n \
    --load="module-native-protocol-unix auth-anonymous=1 socket=$dir/native" \
    --load="module-null-sink sink_name=nowhere" \
    --log-target="file:$dir/log" </dev/null >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT

# Waits for the server to answer, however busy the machine is.
limit=${sound_limit:-60}
deadline=$((SECONDS + limit))
until pactl info >/dev/null 2>&1; do
    why=
    kill -0 "$server" 2>/dev/null || why="PulseAudio ended before it answered"
    ((SECONDS < deadline)) || why="PulseAudio did not answer in $limit s"
    if [ -n "$why" ]; then
        echo "sound.sh: $why" >&2
        [ -s "$dir/log" ] && { echo "PulseAudio said (last lines):" >&2; tail -n 20 "$dir/log" >&2; }
        exit 1
    fi
    sleep 0.05
done
status=0
"$@" || status=$?
exit $status
