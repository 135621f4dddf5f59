#!/bin/sh
# Makes a fresh Wine prefix that stands in for a fresh Windows 10: it says
# it is Windows 10, and Arial and Times New Roman, which every Windows has
# and Wine lacks, are drawn in their metric twins (Debian's
# fonts-liberation), as on the Linux desktop.
set -e
export WINEPREFIX="$1"
wineboot --init >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine' /v Version /t REG_SZ /d win10 /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /t REG_SZ /d 'Liberation Sans' /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Times New Roman' /t REG_SZ /d 'Liberation Serif' /f >/dev/null 2>&1
wineserver --wait
