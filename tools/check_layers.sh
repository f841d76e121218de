#!/usr/bin/env bash
# Checks that includes point down the layers: tools/check_layers.sh SOURCE_DIR
# Each layer includes only itself and the layers below it (engine, word
# rules, shell, kit and effects, board, battle, screens, bot), no SDL outside
# engine/sdl/ and app/, and no two units (a header and its .cpp) include each
# other. Prints each fault; status 1 when there is one.
set -uo pipefail
root=${1:?source dir}
cd "$root" || exit 2
faults=0
fault() { echo "$1"; faults=$((faults + 1)); }

game_dirs=(rules shell kit board battle battle/enemies screens effects tools/bot)
includes() {  # file -> the quoted includes it names
  sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$1"
}

# The layers, lowest first, as CMakeLists.txt builds them: a file may include
# its own layer and those it stands on. The board's word rules stand alone
# below the shell, and rules/ (the daily battle) stands on them.
rules="board/word_checker board/word_finder board/letters board/letter_draw board/scoring board/meanings board/played_racks"
layer_of() {  # path -> layer name
  local p=${1%.*}
  case " $rules " in *" $p "*) echo rules; return ;; esac
  case $1 in
    rules/*) echo rules ;;
    engine/sdl/*) echo sdl ;; engine/*) echo engine ;;
    shell/*) echo shell ;; kit/*) echo kit ;; effects/*) echo effects ;;
    board/*) echo board ;; battle/*) echo battle ;; screens/*) echo screens ;;
    tools/bot/*) echo bot ;; app/*) echo app ;; *) echo other ;;
  esac
}
declare -A below=(
  [engine]="engine" [rules]="rules engine" [shell]="shell rules engine"
  [kit]="kit shell rules engine" [effects]="effects shell rules engine"
  [board]="board kit effects shell rules engine" [battle]="battle board kit effects shell rules engine"
  [screens]="screens battle board kit effects shell rules engine"
  [bot]="bot screens battle board kit effects shell rules engine"
)
for d in engine "${game_dirs[@]}"; do
  for f in "$d"/*.h "$d"/*.cpp; do
    [ -e "$f" ] || continue
    from=$(layer_of "$f")
    allowed=${below[$from]-}
    [ -n "$allowed" ] || continue
    for inc in $(includes "$f"); do
      to=$(layer_of "$inc")
      [ "$to" = other ] && continue
      case " $allowed " in *" $to "*) ;; *) fault "$f includes $inc: the $from layer is below the $to layer" ;; esac
    done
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
