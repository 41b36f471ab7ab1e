#!/usr/bin/env bash
# Draws the wizard window's skin with ImageMagick and writes them to
# resources/skin/*.png. Our own artwork. The sizes and a few pixels are fixed by the window's layout:
#   BACKGROUND  128 × 128  seamless light grey tile
#   MAIN        958 × 472  two panels on a transparent field; drawn at (-3, 95) their opaque parts cover
#                          window columns 7-303 and 314-945, rows 104-557 (image columns 10-306 and
#                          317-948, rows 9-462); interiors RGB(237, 237, 237)
#   TITLE_PNL_L/R 22 × 100 and TITLE_PNL_M 1 × 100: the title bar's ends and its middle slice
#   LOGO        72 × 70    drawn on the title bar at (17, 15), opaque over the bar's own gradient
#   TITLE       500 × 66   drawn on the title bar at (centre, 20); top-left pixel exactly RGB(236, 236, 235)
# Shapes are drawn four times larger and scaled down, so that straight edges land exactly on pixel
# boundaries (fully opaque) while curves keep smooth edges.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
out="$here/resources/skin"
im=$(command -v convert-im6.q16 || command -v convert)
fonts=/usr/share/fonts/truetype
font_bold="$fonts/dejavu/DejaVuSans-Bold.ttf"
font_text="$fonts/liberation/LiberationSans-Regular.ttf"
[ -f "$font_bold" ] || font_bold="$fonts/liberation/LiberationSans-Bold.ttf"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

save() {  # save SOURCE NAME: writes resources/skin/NAME.png as 8-bit RGBA without time stamps
  "$im" "$1" -strip -depth 8 -define png:color-type=6 "PNG32:$out/$2.png"
}

# ---------------------------------------------------------------------------------------------------
# Background tile: fine noise, softened and brushed with the blur wrapping around the tile's edges,
# so that neighbouring tiles join without a seam.
"$im" -size 128x128 xc:'#e3e5e8' -seed 7 -attenuate 0.5 +noise Gaussian -modulate 100,0 \
  -virtual-pixel tile -motion-blur 0x6+20 -blur 0x0.6 \
  -colorspace sRGB -alpha off "$work/background.png"
save "$work/background.png" BACKGROUND

# ---------------------------------------------------------------------------------------------------
# Title bar: one 45 × 100 strip (left end 22, slice 1, right end 22) so the three pieces match exactly.
# A glossy blue body over rows 0-91 with rounded corners; rows 92-99 stay transparent.
S=4
"$im" -size 180x400 xc:none -fill white -draw "roundrectangle 0,0 179,367 52,52" \
  \( \( -size 180x184 gradient:'#5b97de'-'#2a67b4' \) \( -size 180x184 gradient:'#1d579f'-'#0f3a74' \) \
     -append +repage -background '#0f3a74' -gravity north -extent 180x400 \) -compose SrcIn -composite \
  \( -size 180x400 xc:none -fill 'rgba(255,255,255,0.35)' -draw "rectangle 0,4 179,7" \
     -fill 'rgba(0,20,60,0.3)' -draw "rectangle 0,362 179,367" \) -compose Atop -composite \
  -filter Box -resize 45x100\! "$work/titlebar.png"
"$im" "$work/titlebar.png" -crop 22x100+0+0 +repage "$work/title_l.png"
"$im" "$work/titlebar.png" -crop 1x100+22+0 +repage "$work/title_m.png"
"$im" "$work/titlebar.png" -crop 22x100+23+0 +repage "$work/title_r.png"
save "$work/title_l.png" TITLE_PNL_L
save "$work/title_m.png" TITLE_PNL_M
save "$work/title_r.png" TITLE_PNL_R

# ---------------------------------------------------------------------------------------------------
# Logo: a red heart crossed by a white ECG trace, on the title bar's own gradient (rows 15-84), so that
# the logo is wholly opaque and shows no box on the bar.
"$im" "$work/title_m.png" -crop 1x70+0+15 +repage -scale 72x70\! -alpha off "$work/logo_back.png"
heart="M 144,246 C 52,178 18,120 44,70 C 68,24 124,26 144,72 C 164,26 220,24 244,70 C 270,120 236,178 144,246 Z"
"$im" -size 288x280 xc:none \
  \( -size 288x280 xc:none -fill 'rgba(0,10,40,0.55)' -draw "translate 4,8 path '$heart'" -blur 0x8 \) -composite \
  \( -size 288x280 xc:none -fill white -draw "path '$heart'" \
     \( -size 288x280 gradient:'#ff6b6b'-'#b3121f' \) -compose SrcIn -composite \) -compose Over -composite \
  -fill none -stroke 'rgba(255,255,255,0.9)' -strokewidth 6 -draw "path '$heart'" \
  -stroke 'rgba(20,40,90,0.6)' -strokewidth 22 \
  -draw "stroke-linejoin round stroke-linecap round polyline 14,144 86,144 104,112 122,176 146,50 170,204 190,144 274,144" \
  -stroke white -strokewidth 12 \
  -draw "stroke-linejoin round stroke-linecap round polyline 14,144 86,144 104,112 122,176 146,50 170,204 190,144 274,144" \
  -filter Box -resize 72x70\! "$work/logo_fore.png"
"$im" "$work/logo_back.png" "$work/logo_fore.png" -compose Over -composite -alpha off "$work/logo.png"
save "$work/logo.png" LOGO

# ---------------------------------------------------------------------------------------------------
# Title: a light name plate with the suite's name and its descriptive line. Its top-left pixel, which
# also colours the text box and the page control, is RGB(236, 236, 235).
"$im" \( -size 500x33 gradient:'#ecedeb'-'#f8f8f6' \) \( -size 500x33 gradient:'#f8f8f6'-'#e2e3e1' \) -append +repage \
  -fill '#c3cad4' -draw "line 0,65 499,65" -draw "line 499,0 499,65" \
  -fill '#7fa3d1' -draw "rectangle 130,39 370,39" \
  -font "$font_bold" -pointsize 27 -fill 'rgba(255,255,255,0.9)' -gravity north -annotate +1+3 'Ордалин' \
  -fill '#123f7d' -annotate +0+2 'Ордалин' \
  -font "$font_text" -pointsize 14 -fill '#3c4b61' -gravity south -annotate +0+5 \
     'Комплекс суточного мониторирования электрокардиограмм' \
  -gravity northwest -fill '#ECECEB' -draw 'point 0,0' -alpha off "$work/title.png"
save "$work/title.png" TITLE

# ---------------------------------------------------------------------------------------------------
# Panels: two rounded frames with soft shadows on a transparent field. Coordinates at four times the
# size: a panel covering image columns a-b and rows c-d spans 4a..4b+3 and 4c..4d+3.
panel() {  # panel LEFT TOP RIGHT BOTTOM (image pixels, inclusive): the draw primitives of one panel
  local l=$(( $1 * S )) t=$(( $2 * S )) r=$(( $3 * S + S - 1 )) b=$(( $4 * S + S - 1 ))
  echo "$l $t $r $b"
}
read -r l1 t1 r1 b1 <<< "$(panel 10 9 306 462)"
read -r l2 t2 r2 b2 <<< "$(panel 317 9 948 462)"
W=$((958 * S)) H=$((472 * S)) R=$((9 * S))
frame="roundrectangle $l1,$t1 $r1,$b1 $R,$R roundrectangle $l2,$t2 $r2,$b2 $R,$R"
inner() {  # inner INSET COLOUR: both panels shrunk by INSET (four-times pixels)
  echo "roundrectangle $((l1+$1)),$((t1+$1)) $((r1-$1)),$((b1-$1)) $((R-$1/2)),$((R-$1/2)) roundrectangle $((l2+$1)),$((t2+$1)) $((r2-$1)),$((b2-$1)) $((R-$1/2)),$((R-$1/2))"
}
"$im" -size ${W}x${H} xc:none \
  \( -size ${W}x${H} xc:none -fill 'rgba(10,25,50,0.42)' -draw "translate 8,14 $frame" -blur 0x18 \) -composite \
  -fill '#7e93b1' -draw "$frame" \
  -fill '#fdfdfd' -draw "$(inner 4)" \
  -fill '#cfd6df' -draw "$(inner 8)" \
  -fill '#ededed' -draw "$(inner 12)" \
  -filter Box -resize 958x472\! "$work/main.png"
save "$work/main.png" MAIN

ls -l "$out"
