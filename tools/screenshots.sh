#!/usr/bin/env bash
# Writes PNG screenshots of every screen and overlay that exists, headless,
# at 1x and 2x (the battle-scale sheet at 2x and 4x), and of the battle at
# six moments played by script: tools/screenshots.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=${1:?build dir}
out=${2:?output dir}
game="$build/vorrik"
mkdir -p "$out"
save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT

shot() {  # name frames [flags...]
  local name=$1 frames=$2
  shift 2
  for scale in 1 2; do
    rm -rf "$save"/*
    "$game" --headless --seed 1 --scale "$scale" --frames "$frames" --save-dir "$save" \
      --screenshot "$out/$name@${scale}x.png" "$@" 2>>"$out/warnings.log"
  done
  echo "  $out/$name@{1x,2x}.png"
}

: >"$out/warnings.log"
echo "Screenshots:"
shot menu 180
for overlay in soundFX credits gameOver; do shot "$overlay" 120 --overlay "$overlay"; done
# Other shapes of screen (9:19.5 and 9:21 phones, a 3:4 tablet): the
# scene's backdrop, and an overlay's dimmer, fill what the box leaves.
shape() {  # name frames WxH [flags...]
  local name=$1 frames=$2 size=$3
  shift 3
  rm -rf "$save"/*
  "$game" --headless --seed 1 --window "$size" --frames "$frames" --save-dir "$save" \
    --screenshot "$out/$name-$size.png" "$@" 2>>"$out/warnings.log"
  echo "  $out/$name-$size.png"
}
for size in 1170x2532 1080x2520 1536x2048; do
  shape menu 180 "$size"
  shape battle 200 "$size" --level 1
  shape soundFX 120 "$size" --overlay soundFX
done
# The word book, empty and after a bot's whole run.
shot word-book-empty 120 --overlay wordBook
book=$(mktemp -d)
"$game" --headless --bot --seed 1 --save-dir "$book" >/dev/null 2>>"$out/warnings.log"
for scale in 1 2; do
  printf 'wait 150\ntap wordBook\nwait 30\nshot %s\n' "$out/word-book@${scale}x.png" |
    "$game" --headless --seed 1 --scale "$scale" --script - --save-dir "$book" >/dev/null 2>>"$out/warnings.log"
done
rm -rf "$book"
echo "  $out/word-book@{1x,2x}.png"
# The gallery: twelve skeleton exports a page, every one found in the data folders.
exports=$( { grep -rl --include='*.json' '"bones"' "$build/assets" | sed "s|^$build/assets/||"
             grep -rl --include='*.json' '"bones"' data | sed 's|^data/||' || true; } 2>/dev/null | sort -u | wc -l)
pages=$(( (exports + 11) / 12 ))
for page in $(seq 1 "$pages"); do shot "gallery-$page" 150 --gallery-page "$page"; done
# The battle-scale sheet, page by page until the game says there are no more
# (status 2), at 2x and 4x: at 1x a panel's copy of the screen is too small to judge.
page=1
while :; do
  rm -rf "$save"/*
  name=$(printf 'battle-sheet-%02d' "$page")
  status=0
  "$game" --headless --seed 1 --scale 2 --frames 5 --save-dir "$save" --battle-sheet "$page" \
    --screenshot "$out/$name@2x.png" 2>"$save/stderr" || status=$?
  if [ "$status" -eq 2 ] && [ "$page" -gt 1 ]; then break; fi
  cat "$save/stderr" >>"$out/warnings.log"
  [ "$status" -eq 0 ] || { echo "battle sheet page $page failed (status $status)" >&2; exit 1; }
  "$game" --headless --seed 1 --scale 4 --frames 5 --save-dir "$save" --battle-sheet "$page" \
    --screenshot "$out/$name@4x.png" 2>>"$out/warnings.log"
  echo "  $out/$name@{2x,4x}.png"
  page=$((page + 1))
done

# The battle, played by script (--script -) at 1x and 2x; the script's
# "shot SHOT" is taken at the frame where the scene shows. `edit` prepares
# the save first: empty for a first start, or Python acting on the record
# `s` that a first start of `level` wrote.
battle() {  # name level edit flags script
  local name=$1 level=$2 edit=$3 flags=$4 script=$5
  for scale in 1 2; do
    rm -rf "${save:?}"/*
    if [ -n "$edit" ]; then
      "$game" --headless --seed 1 --level "$level" --frames 2 --save-dir "$save" 2>>"$out/warnings.log"
      python3 -c "import json, sys
p = sys.argv[1]; s = json.load(open(p))
$edit
json.dump(s, open(p, 'w'))" "$save/settings.json"
    fi
    # shellcheck disable=SC2086 # the flags are words
    printf '%s\n' "$script" | sed "s|SHOT|$out/$name@${scale}x.png|" |
      "$game" --headless --seed 1 --scale "$scale" --save-dir "$save" $flags --script - >/dev/null 2>>"$out/warnings.log"
  done
  echo "  $out/$name@{1x,2x}.png"
}
seen='s["inTutorial"] = [True] * 16'
# Keys a couple of frames apart: a key picks its tile on the next frame, and
# a repeated letter must find the second tile.
keys() { local w=$1 i; for ((i = 0; i < ${#w}; i++)); do printf 'key %s\nwait 2\n' "${w:i:1}"; done; }
# Level 1 from a first start: the tutorial's pages tapped away (two taps a
# page: the first finishes its text), then the battle at rest.
battle battle-rest 1 "" "--level 1" "wait 120
$(for _ in 1 2 3 4 5 6 7 8; do printf 'tap 160 100\nwait 40\n'; done)
wait 120
shot SHOT"
# The boss of level 8 (territory 3): the fifth encounter is the current one.
battle battle-boss 8 "$seen; s['count'] = 5; s.pop('enemyName', None); s.pop('enemyTag', None)" "--resume" "wait 240
shot SHOT"
# A word in the player's turn; the enemy's turn begins with its banner.
battle battle-enemy-turn 1 "$seen; s['letterPool'] = [8, 1, 14, 4, 30, 4, 19, 20, 14, 30]" "--resume" "wait 200
$(keys hand)
wait 10
key Enter
wait 150
shot SHOT"
# Seven letters: the critical overlay.
battle battle-critical 1 "$seen; s['letterPool'] = [3, 1, 16, 20, 30, 1, 9, 14, 5, 30]" "--resume" "wait 200
$(keys captain)
wait 10
key Enter
wait 40
shot SHOT"
# A word that is not one: the error bar shakes.
battle battle-error 1 "$seen; s['letterPool'] = [3, 1, 16, 20, 30, 1, 9, 14, 5, 30]" "--resume" "wait 200
$(keys tpace)
wait 10
key Enter
wait 9
shot SHOT"
# The first enemy beaten by "hand": the next one walks in under the
# "Level 1-2" announcement, over the input row and the minimap.
battle level-announce 1 "$seen; s['count'] = 1; s['curEnemyHealth'] = 1; s['letterPool'] = [8, 1, 14, 4, 30, 4, 19, 20, 14, 30]" "--resume" "wait 200
$(keys hand)
wait 10
key Enter
wait 120
shot SHOT"
# A battle saved in the enemy's turn, resumed: the defence look, the enemy
# winding up, once its banner has gone.
battle battle-resume-enemy-turn 1 "$seen; s['battleMode'] = 'enemyTurn'; s['enemyName'] = 'enemyWheel'; s['enemyTag'] = 'normal'" \
  "--resume" "wait 150
shot SHOT"
# The prize screen and the coin shop. A level won by script: the guardian at
# 1 health and the rack spelling "hand"; the prize opens once the guardian
# (and after a boss its loot box) is done. Both panels of each.
won="$seen; s['count'] = 5; s['curEnemyHealth'] = 1; s['letterPool'] = [8, 1, 14, 4, 30, 4, 19, 20, 14, 30]"
battle prize-miniboss 4 "$won; s['enemyName'] = 'enemyMiniBoss'; s['enemyTag'] = 'miniBoss'; s['enemyHealth'] = 30" "--resume" "wait 200
$(keys hand)
wait 10
key Enter
wait 400
shot SHOT"
battle prize-miniboss-stats 4 "$won; s['enemyName'] = 'enemyMiniBoss'; s['enemyTag'] = 'miniBoss'; s['enemyHealth'] = 30" "--resume" "wait 200
$(keys hand)
wait 10
key Enter
wait 400
tap prizeSwitch
wait 5
shot SHOT"
battle prize-boss 2 "$won; s['enemyName'] = 'enemyBoss1'; s['enemyTag'] = 'boss'; s['enemyHealth'] = 40" "--resume" "wait 240
$(keys hand)
wait 10
key Enter
wait 900
shot SHOT"
battle prize-boss-stats 2 "$won; s['enemyName'] = 'enemyBoss1'; s['enemyTag'] = 'boss'; s['enemyHealth'] = 40" "--resume" "wait 240
$(keys hand)
wait 10
key Enter
wait 900
tap prizeSwitch
wait 5
shot SHOT"
# The coin shop over the battle, online (a loopback listener for the network
# probe), with the Twitter visit already spent.
port=47190
python3 -c 'import socket, sys
s = socket.socket(); s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(("127.0.0.1", int(sys.argv[1]))); s.listen(16)
while True: s.accept()[0].close()' "$port" &
listener=$!
sleep 0.3
battle coin-shop 3 "$seen; s['currency'] = 1250; s['viewTwitter'] = True" "--resume --probe 127.0.0.1:$port" "wait 150
tap currencyIcon
wait 40
shot SHOT"
kill "$listener" 2>/dev/null || true
# The equip screen and the power-up shop, reached as a player reaches them:
# Play, level 1 on the map, then the shop button. `edit` acts on the record
# `s` a first start wrote; empty: a fresh save.
equip_shot() {  # name edit script
  local name=$1 edit=$2 script=$3
  for scale in 1 2; do
    rm -rf "${save:?}"/*
    if [ -n "$edit" ]; then
      "$game" --headless --seed 1 --frames 2 --save-dir "$save" 2>>"$out/warnings.log"
      python3 -c "import json, sys
p = sys.argv[1]; s = json.load(open(p))
$edit
json.dump(s, open(p, 'w'))" "$save/settings.json"
    fi
    printf 'wait 150\ntap play\nwait 60\ntap level1\nwait 60\n%s\n' "$script" | sed "s|SHOT|$out/$name@${scale}x.png|" |
      "$game" --headless --seed 1 --scale "$scale" --save-dir "$save" --script - >/dev/null 2>>"$out/warnings.log"
  done
  echo "  $out/$name@{1x,2x}.png"
}
owned='s["freezeCount"] = 3; s["shieldCount"] = 1; s["healCount"] = 2; s["cureCount"] = 5; s["currency"] = 1250
s["inventory"] = [1, 5, 6, 7, 7]; s["lockedInventory"] = 2'
equip_shot equip-fresh "" "wait 10
shot SHOT"
equip_shot equip-owned "$owned" "wait 10
shot SHOT"
equip_shot shop "$owned" "tap goToShop
wait 40
shot SHOT"
# The Multiplier on the equip screen: four owned, none equipped, so its row shows.
equip_shot equip-multiplier 's["multiplyCount"] = 4; s["freezeCount"] = 3; s["inventory"] = [1, 6, 6, 7, 7]; s["lockedInventory"] = 2' "wait 10
shot SHOT"
# A row tapped at 99 of its kind: the game's own alert box, as the desktop
# and the browser have no alert dialog.
equip_shot shop-max-capacity "$owned; s['freezeCount'] = 99" "tap goToShop
wait 40
tap rowFreeze
wait 10
shot SHOT"
# The defeat dialog and the warp scene: the hero at 1 health, a word that is
# none, the enemy's blow; the dialog as its countdown begins, then a coin
# revive's warp as its flash clears.
lost="$seen; s['letterPool'] = [8, 1, 14, 4, 30, 4, 19, 20, 14, 30]; s['curPlayerHealth'] = 1"
defeat="wait 200
$(keys hd)
wait 10
key Enter
wait 300"
battle defeat-dialog 1 "$lost" "--resume" "$defeat
shot SHOT"
battle warp 1 "$lost" "--resume" "$defeat
tap coins
wait 135
shot SHOT"
# The level select (and its piggy bank): a first start, half-way with the
# bosses of the first four territories beaten (after its reveal and in the
# middle of it), and the piggy-bank overlay over it.
halfway='s["inTutorial"] = [True] * 16; s["unlockedLevel"] = 11; s["currency"] = 640; s["piggybank"] = 137
for l in range(11): s["levelsUnlocked"][l]["active"] = True
for b in range(4): s["boss"][b]["isDefeated"] = True'
battle level-select-fresh 1 "" "" "wait 120
tap play
wait 200
shot SHOT"
battle level-select-halfway 1 "$halfway" "" "wait 120
tap play
wait 200
shot SHOT"
battle level-select-reveal 1 "$halfway" "" "wait 120
tap play
wait 50
shot SHOT"
battle piggy 1 "$halfway" "" "wait 120
tap play
wait 200
tap piggyBadge
wait 60
shot SHOT"
# The sponsor break of the simulated advert network, over the title menu,
# three seconds into its countdown.
shot sponsor-break 260 --sponsor-break
# Swap and shuffle: the rack as it stands with both buttons, and the swap
# offer over it (coins enough to pay).
battle swap-offer 3 "$seen; s['currency'] = 640" "--resume" "wait 200
tap swapButton
wait 30
shot SHOT"
# Hot potatoes and a blocker: a resumed level-3 rack with a red potato on the
# a, a yellow one on the s, a blocker on the d beside a locked slot; then "he" is played, the
# red one blows (dark grey) and the yellow turns orange. Greyscale copies
# check that the fuse reads without colour (its pips).
grey() {  # PNG in, greyscale PNG out, with nothing but Python's own modules
  python3 - "$1" "$2" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
pos, idat, head = 8, b'', None
while pos < len(data):
    n, kind = struct.unpack('>I4s', data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    pos += 12 + n
    if kind == b'IHDR': head = struct.unpack('>IIBBBBB', body)
    elif kind == b'IDAT': idat += body
w, h, depth, colour = head[:4]
assert depth == 8 and colour in (2, 6), 'an 8-bit RGB or RGBA picture'
bpp = 4 if colour == 6 else 3
raw, stride, rows, prev = zlib.decompress(idat), w * bpp, [], bytearray(w * bpp)
for y in range(h):
    f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - bpp] if i >= bpp else 0
        b, c = prev[i], prev[i - bpp] if i >= bpp else 0
        if f == 1: line[i] = (line[i] + a) & 255
        elif f == 2: line[i] = (line[i] + b) & 255
        elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(bytes([0]) + bytes((299 * line[x] + 587 * line[x + 1] + 114 * line[x + 2]) // 1000
                                   for x in range(0, stride, bpp)))
    prev = line
def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
open(sys.argv[2], 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 0, 0, 0, 0)) +
                              chunk(b'IDAT', zlib.compress(b''.join(rows), 9)) + chunk(b'IEND', b''))
PY
}
hazards="$seen; s['lock'] = 1; s['battleMode'] = 'userTurn'; s['letterPool'] = [8, 1, 14, 4, 30, 5, 19, 20, 18, 29]
s['tilePowerHolder'] = [False, {'name': 'potato', 'duration': 2}] + [False] * 4 + [{'name': 'potato', 'duration': 0}] + [False] * 3
s['blockers'] = [4]"
battle potato-fuses 3 "$hazards" "--resume" "wait 200
shot SHOT"
battle potato-blown 3 "$hazards" "--resume" "wait 200
$(keys he)
wait 10
key Enter
wait 200
shot SHOT"
# The blast over the tile, a few frames after the press.
battle potato-blast 3 "$hazards" "--resume" "wait 200
$(keys he)
wait 10
key Enter
wait 12
shot SHOT"
# Two red potatoes blowing on one press: two numbers, one under the other.
battle potato-two-blasts 3 "$seen; s['lock'] = 1; s['battleMode'] = 'userTurn'; s['letterPool'] = [8, 1, 14, 4, 30, 5, 19, 20, 18, 29]
s['tilePowerHolder'] = [False, {'name': 'potato', 'duration': 2}] + [False] * 4 + [{'name': 'potato', 'duration': 2}] + [False] * 3" "--resume" "wait 200
$(keys he)
wait 10
key Enter
wait 30
shot SHOT"
for name in potato-fuses potato-blown; do
  for scale in 1 2; do grey "$out/$name@${scale}x.png" "$out/$name-grey@${scale}x.png"; done
  echo "  $out/$name-grey@{1x,2x}.png"
done
# The power-up bar: four kinds with their counts and a locked slot, then
# the shield, the multiplier and a freeze just used (key 4 is the slot's tap).
bar="$seen; s['freezeCount'] = 3; s['shieldCount'] = 1; s['healCount'] = 2; s['multiplyCount'] = 12
s['inventory'] = [1, 2, 3, 4, 7]; s['lockedInventory'] = 1; s['currency'] = 1250"
battle powerup-bar 3 "$bar" "--resume" "wait 200
shot SHOT"
battle powerup-bar-used 3 "$bar" "--resume" "wait 200
tap inventorySlot2
wait 5
key 4
wait 5
tap inventorySlot1
wait 20
shot SHOT"
# The video drop tiles and the letter chooser: both tiles ready under their
# covers; tile 2 bought open while tile 1 cools down from saved seconds (the
# offer's tip tapped away); the chooser a typed letter opens on tile 2.
drops="$seen; s['lock'] = 0; s['currency'] = 500; s['letterPool'] = [8, 1, 14, 4, 30, 4, 19, 20, 14, 30]"
buy="wait 200
tap dropCover10
wait 250
$(for _ in 1 2 3 4 5 6 7 8 9 10; do printf 'tap 160 100\nwait 30\n'; done)
tap coins
wait 30"
battle drop-tiles-ready 1 "$drops" "--resume" "wait 200
shot SHOT"
battle drop-tiles-open-cooling 1 "$drops; s['vidOne'] = 135" "--resume" "$buy
shot SHOT"
battle drop-tile-chooser 1 "$drops" "--resume" "$buy
key q
wait 40
shot SHOT"
# The chooser without colour: the selected key must still stand out.
for scale in 1 2; do grey "$out/drop-tile-chooser@${scale}x.png" "$out/drop-tile-chooser-grey@${scale}x.png"; done
echo "  $out/drop-tile-chooser-grey@{1x,2x}.png"
echo "Warnings (missing art and the like) are in $out/warnings.log"
