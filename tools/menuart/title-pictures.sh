#!/bin/sh
# Draws the demo pictures of the title and the help screen into data/images/title and
# data/images/help with ImageMagick and the game's font: the gauge ring, the help picture of the
# first start, and the two pictures of the help screen. Run it again after changing a picture;
# the PNGs are kept in the repository.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
font=${ADV_FONT:-/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf}
title="$root/data/images/title"
help="$root/data/images/help"
mkdir -p "$title" "$help"

# The ring of the completion gauge: white on transparent, filled around by the game.
convert -size 480x480 xc:none -fill none -stroke white -strokewidth 36 \
    -draw "circle 240,240 240,42" -resize 240x240 "PNG32:$title/ring.png"

# A row of the help pages: a key cap, a gesture and what they do.
row() {
    y=$1 key=$2 gesture=$3 text=$4
    printf '%s\n' \
        "-fill \"#FFFFFF22\" -stroke none -draw \"roundrectangle 230,$y 1050,$((y + 70)) 16,16\"" \
        "-fill \"#6A8CFF\" -draw \"roundrectangle 250,$((y + 12)) 420,$((y + 58)) 10,10\"" \
        "-fill white -pointsize 26 -annotate +265+$((y + 45)) \"$key\"" \
        "-fill \"#C8D4FF\" -pointsize 26 -annotate +450+$((y + 45)) \"$gesture\"" \
        "-fill white -pointsize 30 -annotate +720+$((y + 47)) \"$text\""
}

page() {
    out=$1 heading=$2 footer=$3
    shift 3
    args="-size 1280x720 gradient:#1A2350-#0A0E22 -font $font"
    args="$args -fill \"#FFFFFF10\" -draw \"circle 1100,120 1100,420\""
    args="$args -fill \"#FFFFFF0A\" -draw \"circle 160,640 160,860\""
    args="$args -fill white -pointsize 48 -annotate +230+120 \"$heading\""
    args="$args -fill \"#6A8CFF\" -draw \"rectangle 230,140 430,146\""
    y=180
    while [ $# -ge 3 ]; do
        args="$args $(row "$y" "$1" "$2" "$3" | tr '\n' ' ')"
        y=$((y + 90))
        shift 3
    done
    args="$args -fill \"#C8D4FF\" -pointsize 28 -gravity south -annotate +0+40 \"$footer\""
    eval convert "$args" "PNG24:$out"
}

page "$help/help_first.png" "あそびかた" "画面をタップするとはじまります" \
    "Enter" "タップ" "文章を進める" \
    "End" "上へフリック" "これまでの会話" \
    "Home" "二本指でタップ" "メニューを開く" \
    "Page Down" "右へフリック" "スキップ"

page "$help/help_phone.png" "操作説明" "" \
    "Enter" "タップ" "文章を進める" \
    "End" "上へフリック" "これまでの会話" \
    "Home" "二本指でタップ" "メニュー" \
    "Page Up" "左へフリック" "オート" \
    "Page Down" "右へフリック" "スキップ"

page "$help/help_switch.png" "操作説明（コントローラー）" "" \
    "A" "決定" "文章を進める" \
    "B" "キャンセル" "メニューを閉じる"
