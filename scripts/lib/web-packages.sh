# shellcheck shell=bash disable=SC2034 # the lists are the sourcer's
# What the page's journey under Orca (autotests/journeys/weborca.py) needs
# of a Debian release, beside the page itself: on this machine with
# build-web.sh --test, and in each release's chroot with
# test-releases.sh --web. Sourced.
web_orca_packages=(
    python3 chromium fonts-liberation            # the page in an app window
    xvfb xauth openbox x11-utils                 # its own X server and window manager (session.sh)
    dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0   # the accessibility bus Orca reads the page over
    orca                                         # the screen reader, and speech-dispatcher with it
    pulseaudio                                   # a sound server whose sink plays to nowhere (sound.sh): speech ends
    xdotool x11-xserver-utils                    # a person's keys through X, and xmodmap: a key for Д
)
