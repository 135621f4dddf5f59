#!/usr/bin/env bash
# Draws all of the program's pictures with plain ImageMagick 6 primitives.
# Run from anywhere; the pictures land next to this script.  Output carries
# no metadata or timestamps, so re-running gives the same bytes.
set -euo pipefail

OUT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT

# Decimal points in printf/awk, and one thread so resampling never varies.
export LC_ALL=C
export MAGICK_THREAD_LIMIT=1

PNG_OPTS=(-strip -define png:exclude-chunks=date,time)

# Window colour of Qt's Fusion style: the logo's see-through background
# shows it, so the logo's soft edge pixels are blended against it.
WINDOW='#efefef'
# A colour the logo never uses; it marks see-through pixels while the
# frames share one palette, and is then made transparent.
HOLE='#ff00ff'
NAVY='#26285e'

# A heart 100 units wide and 90 high, centred on the origin.
HEART_PATH="M 0,-24 C -6,-42 -26,-49 -39,-40 C -53,-30 -54,-9 -41,7 C -29,22 -9,32 0,45 C 9,32 29,22 41,7 C 54,-9 53,-30 39,-40 C 26,-49 6,-42 0,-24 Z"

# MVG for a heart placed at cx,cy, scaled by s and turned by a degrees.
heart_mvg() {
    printf "push graphic-context translate %s,%s rotate %s scale %s,%s path '%s' pop graphic-context" \
        "$1" "$2" "$4" "$3" "$3" "$HEART_PATH"
}

# heart_layer OUT W H CX CY S ANGLE TOP BOTTOM OUTLINE OUTLINE_WIDTH
# A glossy heart on a transparent WxH canvas: vertical gradient body,
# soft highlight on the left lobe, thin outline (width in heart units).
heart_layer() {
    local out=$1 w=$2 h=$3 cx=$4 cy=$5 s=$6 a=$7 top=$8 bottom=$9 line=${10} lw=${11}
    local y1 y2 blur
    y1=$(awk -v c="$cy" -v s="$s" 'BEGIN{printf "%d", c-40*s}')
    y2=$(awk -v c="$cy" -v s="$s" 'BEGIN{printf "%d", c+45*s}')
    blur=$(awk -v s="$s" 'BEGIN{printf "%.2f", 3.5*s}')
    local shape glint rim
    shape=$(heart_mvg "$cx" "$cy" "$s" "$a")
    glint="push graphic-context translate $cx,$cy rotate $a scale $s,$s rotate -38 ellipse -8,-33 15,7 0,360 pop graphic-context"
    rim="push graphic-context translate $cx,$cy rotate $a scale $s,$s stroke-width $lw path '$HEART_PATH' pop graphic-context"
    convert \
        \( -size "${w}x${h}" -define gradient:vector=0,"$y1",0,"$y2" "gradient:$top-$bottom" \) \
        \( -size "${w}x${h}" xc:black -fill white -draw "$shape" \) \
        -alpha off -compose CopyOpacity -composite \
        \( -size "${w}x${h}" xc:none -fill 'rgba(255,255,255,0.75)' -draw "$glint" -blur 0x"$blur" \) \
        -compose ATop -composite \
        \( -size "${w}x${h}" xc:none -fill none -stroke "$line" -draw "$rim" \) \
        -compose Over -composite \
        "$out"
}

# shadow_layer OUT W H CX CY S ANGLE DX DY BLUR OPACITY
shadow_layer() {
    local out=$1 w=$2 h=$3 cx=$4 cy=$5 s=$6 a=$7 dx=$8 dy=$9 blur=${10} op=${11}
    convert -size "${w}x${h}" xc:none \
        -fill "rgba(38,20,60,$op)" -draw "$(heart_mvg "$((cx + dx))" "$((cy + dy))" "$s" "$a")" \
        -blur 0x"$blur" "$out"
}

# ---------------------------------------------------------------- splash
# Two overlapping hearts on a warm rose-to-lilac ground inside a thin
# double frame.  Drawn four times larger than needed, then reduced.
make_splash() {
    local out=$1 w=$2 h=$3
    local k=4 W H
    W=$((w * k)); H=$((h * k))
    local u
    # u: drawing units per splash pixel at the 130x138 size
    u=$(awk -v W="$W" 'BEGIN{printf "%.4f", W/130}')
    p() { awk -v u="$u" -v v="$1" 'BEGIN{printf "%d", v*u}'; }
    f() { awk -v u="$u" -v v="$1" 'BEGIN{printf "%.4f", v*u}'; }

    # hearts: back (lilac) and front (rose)
    local bx by bs fx fy fs
    bx=$(p 53); by=$(p 63); bs=$(f 0.62)
    fx=$(p 77); fy=$(p 75); fs=$(f 0.64)

    convert -size "${W}x${H}" gradient:'#fdf0ea-#d9a7c7' \
        \( -size "${W}x${H}" -define gradient:center="$(p 65),$(p 64)" \
           -define gradient:radii="$(p 62),$(p 58)" \
           radial-gradient:'rgba(255,252,246,0.95)-rgba(255,252,246,0)' \) \
        -compose Over -composite "$TMP/bg.png"

    shadow_layer "$TMP/sh1.png" "$W" "$H" "$bx" "$by" "$bs" -14 "$(p 2)" "$(p 4)" "$(f 4)" 0.35
    shadow_layer "$TMP/sh2.png" "$W" "$H" "$fx" "$fy" "$fs" 12 "$(p 2)" "$(p 4)" "$(f 4)" 0.40
    heart_layer "$TMP/back.png" "$W" "$H" "$bx" "$by" "$bs" -14 '#b58bd6' '#5d3290' "$NAVY" 2.2
    heart_layer "$TMP/front.png" "$W" "$H" "$fx" "$fy" "$fs" 12 '#f58aa3' '#b8224f' "$NAVY" 2.2

    # little four-point sparkles around the hearts (x y radius, splash pixels)
    local sparkles
    sparkles=$(awk -v u="$u" 'BEGIN{
        n = split("20 26 4  110 24 3  116 108 4  16 104 3  100 126 2.5  34 122 2.5", v, " ")
        for (i = 1; i <= n; i += 3) {
            x = v[i]*u; y = v[i+1]*u; r = v[i+2]*u
            printf "path %cM %.1f,%.1f Q %.1f,%.1f %.1f,%.1f Q %.1f,%.1f %.1f,%.1f ", 39, x,y-r, x,y, x+r,y, x,y, x,y+r
            printf "Q %.1f,%.1f %.1f,%.1f Q %.1f,%.1f %.1f,%.1f Z%c ", x,y, x-r,y, x,y, x,y-r, 39
        }
    }')

    # thin double frame, the way old greeting cards were edged
    local o1 o2 e1 e2
    o1=$(f 3.5); o2=$(f 6); e1=$(f 126.5); e2=$(f 124)
    local eh1 eh2
    eh1=$(f 134.5); eh2=$(f 132)

    convert "$TMP/bg.png" \
        -fill 'rgba(255,255,255,0.9)' -draw "$sparkles" \
        "$TMP/sh1.png" -compose Over -composite \
        "$TMP/back.png" -compose Over -composite \
        "$TMP/sh2.png" -compose Over -composite \
        "$TMP/front.png" -compose Over -composite \
        -fill none -stroke 'rgba(38,40,94,0.85)' -strokewidth "$(f 1)" \
        -draw "roundrectangle $o1,$o1 $e1,$eh1 $(f 5),$(f 5)" \
        -stroke 'rgba(176,60,100,0.7)' -strokewidth "$(f 0.6)" \
        -draw "roundrectangle $o2,$o2 $e2,$eh2 $(f 3),$(f 3)" \
        -filter Box -resize "${w}x${h}!" -strip -quality 90 -sampling-factor 1x1 "$out"
}

# ------------------------------------------------------------------ logo
# A small heart beating twice a second on a transparent background:
# 20 full frames, 100 ms each.  GIF has only on/off transparency, so a
# pixel at least half covered by the heart becomes opaque, its colour
# blended against the window colour; the rest are transparent.  Every
# frame is cleared before the next one is drawn.
make_logo() {
    local out=$1 n=$2
    local k=8 N i s f
    N=$((n * k))
    # lub-dub, rest; repeated twice over the 20 frames
    local beat=(0.80 0.90 1.00 0.91 0.84 0.92 0.96 0.88 0.83 0.80)
    local c base frames=() flats=()
    c=$((N / 2))
    base=$(awk -v N="$N" 'BEGIN{printf "%.4f", N/122}')
    for i in $(seq 0 19); do
        f="$TMP/logo-$(printf %02d "$i")"
        s=$(awk -v b="$base" -v m="${beat[$((i % 10))]}" 'BEGIN{printf "%.4f", b*m}')
        heart_layer "$TMP/lh.png" "$N" "$N" "$c" "$((c + N / 40))" "$s" 0 '#f4708f' '#a8183f' '#5c0e28' 4.5
        # reduce with the coverage kept in the alpha channel
        convert -size "${N}x${N}" xc:none "$TMP/lh.png" -compose Over -composite \
            -filter Box -resize "${n}x${n}!" "$f-rgba.png"
        # colours blended against the window colour, coverage cut at half;
        # see-through pixels get the marker colour
        convert "$f-rgba.png" \
            \( -clone 0 -background "$WINDOW" -alpha remove -alpha off \) \
            \( -clone 0 -alpha extract -threshold 50% \) \
            -delete 0 -compose CopyOpacity -composite \
            -background "$HOLE" -alpha remove -alpha off "$f-hole.png"
        # the same colours over the window colour alone, for the palette
        convert "$f-rgba.png" -background "$WINDOW" -alpha remove -alpha off "$f-flat.png"
        frames+=("$f-hole.png")
        flats+=("$f-flat.png")
    done
    # one palette for all frames: 255 heart colours plus the marker
    convert "${flats[@]}" +append +dither -colors 255 -unique-colors \
        -size 1x1 "xc:$HOLE" +append "$TMP/logo-palette.png"
    convert -delay 10 -loop 0 -dispose Background "${frames[@]}" \
        +dither -remap "$TMP/logo-palette.png" -transparent "$HOLE" \
        -strip "$out"
}

# ------------------------------------------------------------------ icon
# Program emblem: a lilac heart behind a rose one.  Small sizes get a
# bolder outline, and the tiniest a single heart, since two hearts at
# 16 pixels blur into a blob.  Masters are trimmed and centred so the
# emblem fills its square evenly.

# icon_pair OUT OUTLINE_WIDTH: the two-heart emblem on a 1024 square
icon_pair() {
    local out=$1 lw=$2 S=1024
    shadow_layer "$TMP/ish1.png" $S $S 400 420 4.9 -14 16 30 24 0.35
    heart_layer "$TMP/iback.png" $S $S 400 420 4.9 -14 '#b58bd6' '#5d3290' "$NAVY" "$lw"
    shadow_layer "$TMP/ish2.png" $S $S 610 560 5.3 12 16 30 24 0.40
    heart_layer "$TMP/ifront.png" $S $S 610 560 5.3 12 '#f58aa3' '#b8224f' "$NAVY" "$lw"
    convert -size ${S}x${S} xc:none \
        "$TMP/ish1.png" -compose Over -composite \
        "$TMP/iback.png" -compose Over -composite \
        "$TMP/ish2.png" -compose Over -composite \
        "$TMP/ifront.png" -compose Over -composite \
        "$out"
}

# icon_size MASTER N MARGIN: fit the master's content into N pixels,
# leaving MARGIN pixels clear on every side
icon_size() {
    local master=$1 n=$2 m=$3 fit
    fit=$((n - 2 * m))
    convert "$master" -trim +repage -filter Triangle -resize "${fit}x${fit}" \
        -background none -gravity center -extent "${n}x${n}" \
        "${PNG_OPTS[@]}" "PNG32:$OUT/icon-$n.png"
}

make_icons() {
    icon_pair "$TMP/icon-fine.png" 3
    icon_pair "$TMP/icon-bold.png" 5.5
    heart_layer "$TMP/icon-one.png" 1024 1024 512 530 9.6 0 '#f5819d' '#b01d4a' '#4a0c26' 6
    icon_size "$TMP/icon-one.png" 16 1
    icon_size "$TMP/icon-one.png" 24 1
    icon_size "$TMP/icon-bold.png" 32 1
    icon_size "$TMP/icon-bold.png" 48 1
    icon_size "$TMP/icon-fine.png" 64 2
    icon_size "$TMP/icon-fine.png" 128 4
    icon_size "$TMP/icon-fine.png" 256 8
    # The Windows program's icon (its file, the Start menu, the installer):
    # the same sizes in one file.
    convert "$OUT"/icon-{16,24,32,48,64,128,256}.png "$OUT/mirveta.ico"
}

# ------------------------------------------------------------ menu help
# Blue ball with a white question mark.  Geometry is in 16-pixel units
# and drawn at eight times the target size.
question_mvg() {
    # $1 = units to pixels factor, $2 = stroke width in units
    local u=$1 sw=$2
    awk -v u="$u" -v sw="$sw" 'BEGIN{
        printf "stroke-linecap round stroke-linejoin round stroke-width %.3f ", sw*u
        printf "path %cM %.3f,%.3f C %.3f,%.3f %.3f,%.3f %.3f,%.3f C %.3f,%.3f %.3f,%.3f %.3f,%.3f%c ",
            39, 5.6*u,6.0*u, 5.6*u,3.4*u, 10.4*u,3.4*u, 10.4*u,5.9*u,
                10.4*u,7.9*u, 8.0*u,8.0*u, 8.0*u,9.6*u, 39
    }'
}

make_menu_help() {
    local out=$1 n=$2 k=8
    local N u
    N=$((n * k)); u=$(awk -v N="$N" 'BEGIN{print N/16}')
    local c r ring dot dr
    c=$(awk -v u="$u" 'BEGIN{print 8*u}')
    r=$(awk -v u="$u" 'BEGIN{print 7.4*u}')
    # the rim sits just inside the ball's edge so it is not cut in half
    ring=$(awk -v u="$u" 'BEGIN{print 6.95*u}')
    dot=$(awk -v u="$u" 'BEGIN{print 12.3*u}')
    dr=$(awk -v u="$u" 'BEGIN{print 1.15*u}')
    convert \
        \( -size "${N}x${N}" -define gradient:vector=0,0,0,"$N" 'gradient:#7fb0ee-#1c4c9e' \) \
        \( -size "${N}x${N}" xc:black -fill white -draw "circle $c,$c $c,$(awk -v c="$c" -v r="$r" 'BEGIN{print c-r}')" \) \
        -alpha off -compose CopyOpacity -composite -compose Over \
        -fill none -stroke '#143a78' -strokewidth "$(awk -v u="$u" 'BEGIN{print 0.9*u}')" \
        -draw "circle $c,$c $c,$(awk -v c="$c" -v r="$ring" 'BEGIN{print c-r}')" \
        -stroke white -draw "$(question_mvg "$u" 2.0)" \
        -stroke none -fill white -draw "circle $c,$dot $c,$(awk -v a="$dot" -v b="$dr" 'BEGIN{print a-b}')" \
        -filter Box -resize "${n}x${n}!" "${PNG_OPTS[@]}" "PNG32:$out"
}

# ------------------------------------------------------------ menu home
# A small house: red roof, cream walls, brown door, blue window.
make_menu_home() {
    local out=$1 n=$2 k=8
    local N u
    N=$((n * k)); u=$(awk -v N="$N" 'BEGIN{print N/16}')
    # Coordinates are in 16-pixel units; outlines run along pixel centres
    # so the edges stay sharp at the small size.
    local mvg
    mvg=$(awk -v u="$u" 'function P(x,y){return sprintf("%.2f,%.2f ", x*u, y*u)} BEGIN{
        printf "stroke #4a2418 stroke-width %.2f stroke-linejoin round ", u
        # chimney, half hidden by the roof
        printf "fill #9c4a32 polygon %s%s%s%s ", P(10.5,2.5), P(12.5,2.5), P(12.5,6.5), P(10.5,6.5)
        printf "fill #f6e6bf polygon %s%s%s%s ", P(2.5,7.5), P(13.5,7.5), P(13.5,14.5), P(2.5,14.5)
        printf "fill #8a5330 polygon %s%s%s%s ", P(4.5,9.5), P(7.5,9.5), P(7.5,14.5), P(4.5,14.5)
        printf "fill #a8d2f4 polygon %s%s%s%s ", P(9.5,9.5), P(12,9.5), P(12,12), P(9.5,12)
        printf "fill #d23c33 polygon %s%s%s ", P(8,1.0), P(15.5,7.5), P(0.5,7.5)
    }')
    convert -size "${N}x${N}" xc:none -draw "$mvg" \
        -filter Box -resize "${n}x${n}!" "${PNG_OPTS[@]}" "PNG32:$out"
}

# ----------------------------------------------------------- help glyph
# A navy question mark for the flat help button, 15 by 16 at base size.
make_help_glyph() {
    local out=$1 w=$2 h=$3 k=8
    local W H u
    W=$((w * k)); H=$((h * k)); u=$(awk -v H="$H" 'BEGIN{print H/16}')
    local cx dot dr xoff
    # centre the 16-unit question mark in the odd-width box
    xoff=$(awk -v u="$u" 'BEGIN{print -0.5*u}')
    cx=$(awk -v u="$u" 'BEGIN{print 8*u}')
    dot=$(awk -v u="$u" 'BEGIN{print 13.6*u}')
    dr=$(awk -v u="$u" 'BEGIN{print 1.45*u}')
    local q
    q=$(awk -v u="$u" 'BEGIN{
        printf "stroke-linecap round stroke-linejoin round stroke-width %.3f ", 2.6*u
        printf "path %cM %.3f,%.3f C %.3f,%.3f %.3f,%.3f %.3f,%.3f C %.3f,%.3f %.3f,%.3f %.3f,%.3f%c ",
            39, 4.4*u,5.0*u, 4.4*u,1.6*u, 11.6*u,1.6*u, 11.6*u,5.0*u,
                11.6*u,7.6*u, 8.0*u,7.7*u, 8.0*u,10.2*u, 39
    }')
    convert -size "${W}x${H}" xc:none \
        -draw "translate $xoff,0 fill none stroke $NAVY $q" \
        -draw "translate $xoff,0 fill $NAVY stroke none circle $cx,$dot $cx,$(awk -v a="$dot" -v b="$dr" 'BEGIN{print a-b}')" \
        -filter Box -resize "${w}x${h}!" "${PNG_OPTS[@]}" "PNG32:$out"
}

# ---------------------------------------------------- installer welcome
# The side picture of the installer's first and last pages (164 by 314, as
# the installer's pages have it): the emblem and the program's name on a
# soft rose-to-lilac ground; the name in a true bold face (Wine's Tahoma Bold
# has regular outlines). Drawn from the emblem, so made after it.
make_installer_welcome() {
    local out=$1 face=/usr/share/wine/fonts
    convert -size 164x314 gradient:'#fdf0f4'-'#ece6f7' \
        \( "$OUT/icon-128.png" -resize 96x96 \) -gravity north -geometry +0+56 -composite \
        -font /usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf -pointsize 22 -fill "$NAVY" -annotate +0+172 'Мирвета' \
        -font "$face/tahoma.ttf" -pointsize 12 -annotate +0+204 'психологические тесты' \
        -alpha off -type TrueColor "BMP3:$out"
}

make_splash "$OUT/splash.jpg" 130 138
make_splash "$OUT/splash@2x.jpg" 260 276
make_logo "$OUT/logo.gif" 25
make_logo "$OUT/logo@2x.gif" 50
# The logo standing still, for the page where motion is not wanted: the
# frame the desktop's logo starts on.
convert "$OUT/logo.gif" -coalesce -delete 8--1 -delete 0-6 -strip "PNG32:$OUT/logo-still.png"
make_menu_help "$OUT/menu-help.png" 16
make_menu_help "$OUT/menu-help@2x.png" 32
make_menu_home "$OUT/menu-home.png" 16
make_menu_home "$OUT/menu-home@2x.png" 32
make_help_glyph "$OUT/help-glyph.png" 15 16
make_help_glyph "$OUT/help-glyph@2x.png" 30 32
make_icons
make_installer_welcome "$OUT/installer-welcome.bmp"
