#!/bin/sh
# Makes a fresh Wine prefix for the Windows tests. By default it stands in
# for a fresh Windows 10: it says it is Windows 10, and Arial and Times New
# Roman, which every Windows has and Wine lacks, are drawn in their metric
# twins (Debian's fonts-liberation), as on the Linux desktop. With
# MIRVETA_PLAIN_WINE=1 it is left as Wine makes it, as plain as a user's:
# Wine's own version of Windows, and no face that Wine does not bring.
set -e
export WINEPREFIX="$1"
wineboot --init >/dev/null 2>&1
if [ "${MIRVETA_PLAIN_WINE:-}" != 1 ]; then
    wine reg add 'HKCU\Software\Wine' /v Version /t REG_SZ /d win10 /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /t REG_SZ /d 'Liberation Sans' /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Times New Roman' /t REG_SZ /d 'Liberation Serif' /f >/dev/null 2>&1
fi
wineserver --wait
