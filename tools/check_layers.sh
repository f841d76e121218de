#!/usr/bin/env bash
# Checks that includes point down the layers: tools/check_layers.sh SOURCE_DIR
# The board never reaches up into the battle or the screens, the engine
# stays on its own with no SDL outside engine/sdl/ and app/, and no two units
# (a header and its .cpp) include each other. Prints each fault; status 1
# when there is one.
set -uo pipefail
root=${1:?source dir}
cd "$root" || exit 2
faults=0
fault() { echo "$1"; faults=$((faults + 1)); }

game_dirs=(shell kit board battle battle/enemies screens effects tools/bot)
includes() {  # file -> the quoted includes it names
  sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$1"
}

for f in board/*.h board/*.cpp; do
  for inc in $(includes "$f"); do
    case $inc in battle/* | screens/* | app/* | tools/*) fault "$f includes $inc: the board is below the battle and the screens" ;; esac
  done
done
for f in engine/*.h engine/*.cpp; do
  for inc in $(includes "$f"); do
    case $inc in engine/*) ;; *) fault "$f includes $inc: the engine includes only itself" ;; esac
  done
done
for d in engine "${game_dirs[@]}"; do
  for f in "$d"/*.h "$d"/*.cpp; do
    [ -e "$f" ] || continue
    if grep -qE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]SDL' "$f"; then
      fault "$f includes SDL: only engine/sdl/ and app/ do"
    fi
  done
done

# Unit cycles: A's header or source includes B's header, and B's includes A's.
declare -A deps
units=()
for d in engine engine/sdl "${game_dirs[@]}" app; do
  for h in "$d"/*.h; do
    [ -e "$h" ] || continue
    u=${h%.h}
    units+=("$u")
    list=" "
    for f in "$u.h" "$u.cpp"; do
      [ -e "$f" ] || continue
      for inc in $(includes "$f"); do
        v=${inc%.h}
        [ "$v" != "$u" ] && list+="$v "
      done
    done
    deps[$u]=$list
  done
done
for u in "${units[@]}"; do
  for v in ${deps[$u]}; do
    [[ "$u" < "$v" ]] || continue
    [[ "${deps[$v]-}" == *" $u "* ]] && fault "$u and $v include each other"
  done
done

[ "$faults" -eq 0 ] && echo "layers: OK" || exit 1
