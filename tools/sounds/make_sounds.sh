#!/usr/bin/env bash
# Makes the game's sounds from the text recipes in content/sounds/*.sounds (the format is in
# content/sounds/README.md): sox synthesis and effects, and for the spoken praise and reactions
# festival's warm us-slt-hts voice made brighter with sox (espeak-ng when that voice is missing,
# which the build says in one line). Every
# sound becomes OUT_DIR/<name>.ogg (mono, 44.1 kHz, Ogg Vorbis), normalised to its peak level,
# then measured with `sox stats`; a sound that clips, lands far off its level or is too quiet
# for its level fails the build.
#
#   make_sounds.sh [-j JOBS] [-w WORK_DIR] [-r REPORT] OUT_DIR RECIPE_FILE...
#
# A sound whose recipe (and this script) did not change since it was last made is kept, so an
# edit remakes only what it touched. Sounds run in parallel, JOBS at a time (default: the CPUs).
# OUT_DIR belongs to this script: .ogg files there that no recipe names any more are removed.
set -euo pipefail

readonly RATE=44100
# The normalised peak may move a little in Vorbis encoding; further than this is a fault.
readonly PEAK_TOLERANCE_DB=1.5
# A decoded peak at or above this is clipping (or so close that a phone's resampler will clip).
readonly CLIP_DB=-0.5
# Unless a recipe says otherwise, the RMS level may be this far under its peak (a short click
# is mostly decay) before the sound counts as an empty recipe.
readonly DEFAULT_RMS_RANGE_DB=30

script_path="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/$(basename "${BASH_SOURCE[0]}")"
jobs_max="$(nproc 2>/dev/null || echo 4)"
work_dir=""
report=""

usage() {
  echo "usage: make_sounds.sh [-j JOBS] [-w WORK_DIR] [-r REPORT] OUT_DIR RECIPE_FILE..." >&2
  exit 2
}

while getopts "j:w:r:" opt; do
  case "$opt" in
    j) jobs_max="$OPTARG" ;;
    w) work_dir="$OPTARG" ;;
    r) report="$OPTARG" ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || usage
out_dir="$1"
shift
[ -n "$work_dir" ] || work_dir="$out_dir/.work"
mkdir -p "$out_dir" "$work_dir/cache"

fail() {
  echo "make_sounds: $*" >&2
  exit 1
}

# Floating-point comparisons, in awk: `calc 'a > b'` succeeds when true.
calc() { awk "BEGIN { exit !($1) }"; }

# The recipes' sounds, in order: name, the recipe's own lines, and where it was written.
names=()
bodies=()
origins=()

trim() {
  local s="$1"
  s="${s#"${s%%[![:space:]]*}"}"
  s="${s%"${s##*[![:space:]]}"}"
  printf '%s' "$s"
}

read_recipes() {
  local file line n current=-1 stripped
  for file in "$@"; do
    [ -f "$file" ] || fail "no recipe file $file"
    n=0
    current=-1
    while IFS= read -r line || [ -n "$line" ]; do
      n=$((n + 1))
      stripped="$(trim "$line")"
      [ -z "$stripped" ] && continue
      [ "${stripped:0:1}" = "#" ] && continue
      if [[ "$line" =~ ^sound[[:space:]]+(.+)$ ]]; then
        local name
        name="$(trim "${BASH_REMATCH[1]}")"
        local i
        for i in "${!names[@]}"; do
          [ "${names[$i]}" != "$name" ] ||
            fail "$file:$n: a second sound named \"$name\" (the first is at ${origins[$i]})"
        done
        case "$name" in
          */* | .* | *\\* | *:*) fail "$file:$n: \"$name\" cannot be a clip's file name" ;;
        esac
        names+=("$name")
        bodies+=("")
        origins+=("$file:$n")
        current=$((${#names[@]} - 1))
      elif [[ "$line" =~ ^[[:space:]] ]]; then
        [ "$current" -ge 0 ] || fail "$file:$n: a recipe line before any \"sound NAME\" line"
        bodies[current]+="$stripped"$'\n'
      else
        fail "$file:$n: expected \"sound NAME\" or an indented recipe line, got: $stripped"
      fi
    done <"$file"
  done
  [ "${#names[@]}" -gt 0 ] || fail "the recipe files name no sounds"
}

# --- the voice -------------------------------------------------------------------------------

# The spoken lines' voice: festival's HTS voice of a young woman (festvox-us-slt-hts), warmer and
# rounder than espeak-ng's formant voice, lifted a little in pitch and given some sparkle in the
# top so it sounds bright and friendly to a child; the recipe's own effects follow. Without it,
# each `speak` line's espeak-ng options are the voice.
readonly WARM_VOICE="(voice_cmu_us_slt_arctic_hts)"
readonly WARM_BRIGHTEN=(pitch 180 tempo -s 1.04 treble 4 4000 equalizer 2500 1.2q 2)
voice="espeak-ng"
if command -v text2wave >/dev/null 2>&1 &&
  echo "hi" | text2wave -eval "$WARM_VOICE" -o /dev/null >/dev/null 2>&1; then
  voice="festival us-slt-hts"
else
  echo "make_sounds: festival's us-slt-hts voice is missing (festival, festvox-us-slt-hts): spoken sounds use espeak-ng"
fi

# speak_line OUT.wav ESPEAK-OPTIONS... -- TEXT: TEXT spoken into OUT.wav in the voice above.
speak_line() {
  local out="$1" text="${*: -1}"
  shift
  local -a espeak_options=("${@:1:$#-2}")
  if [ "$voice" = "espeak-ng" ]; then
    espeak-ng "${espeak_options[@]}" -w "$out" "$text"
    return
  fi
  printf '%s\n' "$text" | text2wave -eval "$WARM_VOICE" -o "$out.plain.wav" || return 1
  run_sox "$out.plain.wav" "$out" "${WARM_BRIGHTEN[@]}"
}

# --- one sound -------------------------------------------------------------------------------

# sox's effects, read once from sox itself: a synth's own arguments run up to the first of them.
mapfile -t SOX_EFFECTS < <(sox -h 2>&1 | sed -n 's/^EFFECTS: //p' | tr ' ' '\n' | tr -d '*+#')

is_effect() {
  local e
  for e in "${SOX_EFFECTS[@]}"; do [ "$e" != "$1" ] || return 0; done
  return 1
}

# synth makes full-scale sound, and the effects after it (a filter's ringing, reverb, a mix) can
# push that past full scale and clip. So every synth in a recipe is followed by a 12 dB step
# down: the end normalises anyway, and the parts keep their balance.
readonly HEADROOM=(vol 0.25)
with_headroom() {
  local -n _in="$1" _out="$2"
  _out=()
  local in_synth=0 w
  for w in "${_in[@]}"; do
    if [ "$in_synth" -eq 1 ] && { [ "$w" = ":" ] || is_effect "$w"; }; then
      _out+=("${HEADROOM[@]}")
      in_synth=0
    fi
    _out+=("$w")
    [ "$w" != "synth" ] || in_synth=1
  done
  [ "$in_synth" -eq 0 ] || _out+=("${HEADROOM[@]}")
}

# Runs sox (repeatably: its noise is seeded the same every time, so a build makes the same
# files) and fails the sound on any clipping it reports.
run_sox() {
  local log
  if ! log="$(sox -R "$@" 2>&1)"; then
    echo "$log" >&2
    return 1
  fi
  if grep -qi "clipped" <<<"$log"; then
    echo "$log" >&2
    echo "clipping inside the recipe: lower a gain" >&2
    return 1
  fi
}

length_of() { soxi -D "$1"; }

# Prints "PEAK RMS LENGTH" of a file (dBFS, dBFS, seconds) as `sox stats` measures them.
measure() {
  local stats levels
  if ! stats="$(sox "$1" -n stats 2>&1)"; then
    echo "sox stats could not read $(basename "$1"): $stats" >&2
    return 1
  fi
  levels="$(awk '/^Pk lev dB/ { p = $4 } /^RMS lev dB/ { r = $4 } /^Length s/ { l = $3 }
                 END { if (p != "" && r != "" && l != "") print p, r, l }' <<<"$stats")"
  [ -n "$levels" ] || { echo "sox stats did not measure $(basename "$1"): $stats" >&2; return 1; }
  echo "$levels"
}

# notes AT TONE GAIN_DB ATTACK RELEASE : NOTE/BEATS ... [| EFFECTS]
# One synth chain for the whole line: each note (or chord, "C4+E4+G4") lasts its beats, rises
# over ATTACK seconds and dies over the last RELEASE seconds of its length; "r" is a rest.
render_notes() {
  local beat="$1" out="$2" words_line="$3"
  local -a head notes effects
  local spec="${words_line%%:*}"
  local rest="${words_line#*:}"
  [ "$spec" != "$words_line" ] || { echo "notes: no ':' before the notes" >&2; return 1; }
  read -r -a head <<<"$spec"
  [ "${#head[@]}" -eq 4 ] || { echo "notes: want TONE GAIN_DB ATTACK RELEASE before ':'" >&2; return 1; }
  local tone="${head[0]}" gain="${head[1]}" attack="${head[2]}" release="${head[3]}"
  local note_part="${rest%%|*}" effect_part=""
  [ "$note_part" = "$rest" ] || effect_part="${rest#*|}"
  read -r -a notes <<<"$note_part"
  read -r -a effects <<<"$effect_part"
  [ "${#notes[@]}" -gt 0 ] || { echo "notes: no notes" >&2; return 1; }

  # Every chain must have as many tones as the biggest chord; silent 0 Hz sines fill the rest.
  local voices=1 n pitches count
  for n in "${notes[@]}"; do
    pitches="${n%%/*}"
    count=$(($(tr -cd '+' <<<"$pitches" | wc -c) + 1))
    [ "$count" -le "$voices" ] || voices=$count
  done
  local -a chain=()
  local len tones i p
  for n in "${notes[@]}"; do
    [[ "$n" == */* ]] || { echo "notes: \"$n\" is not NOTE/BEATS" >&2; return 1; }
    pitches="${n%%/*}"
    len="$(awk -v b="${n#*/}" -v s="$beat" 'BEGIN { printf "%.6f", b * s }')"
    calc "$len > 0" || { echo "notes: \"$n\" has no length" >&2; return 1; }
    [ "${#chain[@]}" -eq 0 ] || chain+=(":")
    tones=()
    if [ "$pitches" = "r" ]; then
      for ((i = 0; i < voices; i++)); do tones+=(sine 0); done
      chain+=(synth "$len" "${tones[@]}" remix - vol 0)
    else
      IFS='+' read -r -a p <<<"$pitches"
      for i in "${p[@]}"; do tones+=("$tone" "$i"); done
      for ((i = ${#p[@]}; i < voices; i++)); do tones+=(sine 0); done
      local rel
      rel="$(awk -v r="$release" -v l="$len" -v a="$attack" 'BEGIN { m = l - a; printf "%.6f", (r < m ? r : m) }')"
      chain+=(synth "$len" "${tones[@]}" remix - "${HEADROOM[@]}" fade q "$attack" "$len" "$rel" gain "$gain")
    fi
  done
  run_sox -r "$RATE" -c "$voices" -n -c 1 -e floating-point -b 32 "$out" "${chain[@]}" \
    ${effects[@]+"${effects[@]}"}
}

# Makes one sound; prints its levels line (name, target, peak, RMS, length, loop) on success.
make_one() {
  local name="$1" body="$2" tmp="$3"
  local peak=-6 rms_min="" beat=0.5 loop_len="" loop_fade=0
  local -a effects=() words
  local line key args

  # First the settings, so a layer may come before the line that sets its beat.
  while IFS= read -r line; do
    [ -n "$line" ] || continue
    read -r -a words <<<"$line"
    case "${words[0]}" in
      peak) peak="${words[1]:?peak wants a level in dBFS}" ;;
      rms) rms_min="${words[1]:?rms wants a level in dBFS}" ;;
      beat) beat="${words[1]:?beat wants seconds}" ;;
      loop) loop_len="${words[1]:?loop wants seconds}"; loop_fade="${words[2]:-0}" ;;
      effects) effects+=("${words[@]:1}") ;;
      layer | speak | notes) ;;
      *) echo "unknown recipe line: $line" >&2; return 1 ;;
    esac
  done <<<"$body"
  calc "$peak < $CLIP_DB" || { echo "peak $peak dBFS leaves no headroom" >&2; return 1; }
  [ -n "$rms_min" ] || rms_min="$(awk -v p="$peak" -v r="$DEFAULT_RMS_RANGE_DB" 'BEGIN { print p - r }')"

  # Then the parts, each into its own file, moved to its start time.
  local -a parts=()
  local at i=0 file
  while IFS= read -r line; do
    [ -n "$line" ] || continue
    read -r -a words <<<"$line"
    key="${words[0]}"
    case "$key" in
      layer | speak | notes) ;;
      *) continue ;;
    esac
    at="${words[1]:?$key wants a start time in seconds}"
    i=$((i + 1))
    file="$tmp/part$i.wav"
    args="${line#"$key"}"
    args="$(trim "$args")"
    args="$(trim "${args#"$at"}")"
    case "$key" in
      layer)
        read -r -a words <<<"$args"
        local -a safe
        with_headroom words safe
        run_sox -r "$RATE" -c 1 -n -e floating-point -b 32 "$file" "${safe[@]}" || return 1
        ;;
      speak)
        # speak AT ESPEAK-OPTIONS -- TEXT
        [[ "$args" == *" -- "* ]] || { echo "speak wants ESPEAK-OPTIONS -- TEXT" >&2; return 1; }
        read -r -a words <<<"${args%% -- *}"
        speak_line "$tmp/speech$i.wav" "${words[@]}" -- "${args#* -- }" || return 1
        run_sox "$tmp/speech$i.wav" -r "$RATE" -c 1 -e floating-point -b 32 "$file" \
          "${HEADROOM[@]}" || return 1
        ;;
      notes)
        render_notes "$beat" "$file" "$args" || return 1
        ;;
    esac
    if calc "$at > 0"; then
      run_sox "$file" "$tmp/late$i.wav" pad "$at" || return 1
      mv "$tmp/late$i.wav" "$file"
    fi
    parts+=("$file")
  done <<<"$body"
  [ "${#parts[@]}" -gt 0 ] || { echo "no layer, speak or notes line: nothing to hear" >&2; return 1; }

  # Mix (sox -m scales each layer by 1/n, which keeps their balance), then the sound's effects.
  local mixed="$tmp/mixed.wav"
  if [ "${#parts[@]}" -eq 1 ]; then
    run_sox "${parts[0]}" "$mixed" ${effects[@]+"${effects[@]}"} || return 1
  else
    run_sox -m "${parts[@]}" "$mixed" ${effects[@]+"${effects[@]}"} || return 1
  fi

  # A loop is cut to its length with what sounds past the end brought round to the start: with
  # no fade (music) the tail is added over the first notes, as the next time round would hear
  # it; with a fade (steady hums) the tail crossfades into the start. Either way the last sample
  # runs on into the first, so the loop has no click.
  local final="$mixed"
  if [ -n "$loop_len" ]; then
    local total
    total="$(length_of "$mixed")"
    local need
    need="$(awk -v l="$loop_len" -v f="$loop_fade" 'BEGIN { print l + f }')"
    if calc "$total < $need"; then
      run_sox "$mixed" "$tmp/padded.wav" pad 0 "$(awk -v n="$need" -v t="$total" 'BEGIN { printf "%.6f", n - t }')" || return 1
      mv "$tmp/padded.wav" "$mixed"
      total="$need"
    fi
    local tail_len
    tail_len="$(awk -v t="$total" -v l="$loop_len" 'BEGIN { printf "%.6f", t - l }')"
    if calc "$loop_fade > 0"; then
      calc "$loop_fade < $loop_len" || { echo "loop fade longer than the loop" >&2; return 1; }
      # Half-sine fades sum to one, so a steady tone keeps its level through the join.
      run_sox -v 0.5 "$mixed" "$tmp/head.wav" trim 0 "$loop_fade" fade h "$loop_fade" || return 1
      run_sox -v 0.5 "$mixed" "$tmp/wrap.wav" trim "$loop_len" "$loop_fade" fade h 0 "$loop_fade" "$loop_fade" || return 1
      run_sox -v 0.5 "$mixed" "$tmp/middle.wav" trim "$loop_fade" "=$loop_len" || return 1
      run_sox -m -v 1 "$tmp/head.wav" -v 1 "$tmp/wrap.wav" "$tmp/joined.wav" || return 1
      run_sox "$tmp/joined.wav" "$tmp/middle.wav" "$tmp/loop.wav" || return 1
    elif calc "$tail_len > 0.0001"; then
      calc "$tail_len <= $loop_len" || { echo "the tail past the loop is longer than the loop" >&2; return 1; }
      run_sox -v 0.5 "$mixed" "$tmp/body.wav" trim 0 "$loop_len" || return 1
      run_sox -v 0.5 "$mixed" "$tmp/tail.wav" trim "$loop_len" || return 1
      run_sox -m -v 1 "$tmp/body.wav" -v 1 "$tmp/tail.wav" "$tmp/loop.wav" || return 1
    else
      run_sox "$mixed" "$tmp/loop.wav" trim 0 "$loop_len" || return 1
    fi
    final="$tmp/loop.wav"
  fi

  # Nothing to normalise: a recipe that lost its sound (a layer at vol 0, a filter far off).
  local raw_peak levels
  levels="$(measure "$final")" || return 1
  raw_peak="${levels%% *}"
  if [ "$raw_peak" = "-inf" ] || calc "$raw_peak < -90"; then
    echo "it is silent (peak $raw_peak dBFS before normalising)" >&2
    return 1
  fi

  # Normalise last, so the level the recipe asks for is the level the game plays.
  local encoded="$tmp/out.ogg"
  run_sox "$final" -r "$RATE" -c 1 -t vorbis -C 5 "$encoded" gain -n "$peak" || return 1

  # Measure what the game will decode.
  local pk rms len
  levels="$(measure "$encoded")" || return 1
  read -r pk rms len <<<"$levels"
  calc "$pk < $CLIP_DB" || { echo "it clips: peak $pk dBFS" >&2; return 1; }
  calc "$pk >= $peak - $PEAK_TOLERANCE_DB && $pk <= $peak + $PEAK_TOLERANCE_DB" ||
    { echo "peak $pk dBFS is far from its $peak dBFS" >&2; return 1; }
  calc "$rms >= $rms_min" ||
    { echo "RMS $rms dBFS is under its $rms_min dBFS: too quiet for its peak" >&2; return 1; }
  if [ -n "$loop_len" ]; then
    calc "$len >= $loop_len - 0.001 && $len <= $loop_len + 0.001" ||
      { echo "a loop of $loop_len s came out $len s long" >&2; return 1; }
  fi

  mv "$encoded" "$out_dir/$name.ogg"
  printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$name" "$peak" "$pk" "$rms" "$len" "${loop_len:+loop}"
}

# --- the whole set ---------------------------------------------------------------------------

read_recipes "$@"

# The voice is part of every sound's recipe: installing or removing it remakes the spoken ones.
script_sum="$( (cat "$script_path"; echo "$voice") | sha1sum | cut -d' ' -f1)"
tmp_root="$(mktemp -d "$work_dir/tmp.XXXXXX")"
trap 'rm -rf "$tmp_root"' EXIT

# A sound's cache files are named by a hash of its name, which may hold any character.
cache_base() { printf '%s/cache/%s' "$work_dir" "$(printf '%s' "$1" | sha1sum | cut -d' ' -f1)"; }

made=0
kept=0
running=0
for idx in "${!names[@]}"; do
  name="${names[$idx]}"
  base="$(cache_base "$name")"
  key="$(printf '%s\n%s' "$script_sum" "${bodies[$idx]}" | sha1sum | cut -d' ' -f1)"
  if [ -f "$out_dir/$name.ogg" ] && [ -f "$base.levels" ] && [ "$(cat "$base.key" 2>/dev/null)" = "$key" ]; then
    # Up to date; touched so the build tool sees it as made by this run.
    touch "$out_dir/$name.ogg"
    kept=$((kept + 1))
    continue
  fi
  if [ "$running" -ge "$jobs_max" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  (
    tmp="$tmp_root/$idx"
    mkdir -p "$tmp"
    rm -f "$base.key" "$base.levels"
    # Not under `if`: that would switch off set -e inside the recipe's steps.
    set +e
    (
      set -eE
      trap 'echo "a step failed (status $?): $BASH_COMMAND" >&2' ERR
      make_one "$name" "${bodies[$idx]}" "$tmp"
    ) >"$tmp/levels" 2>"$tmp/errors"
    status=$?
    set -e
    if [ "$status" -eq 0 ]; then
      cp "$tmp/levels" "$base.levels"
      printf '%s\n' "$key" >"$base.key"
    else
      {
        echo "make_sounds: ${origins[$idx]}: sound \"$name\" failed:"
        sed 's/^/  /' "$tmp/errors"
      } >&2
      rm -f "$out_dir/$name.ogg"
      touch "$tmp_root/failed"
    fi
  ) &
  running=$((running + 1))
  made=$((made + 1))
done
wait
[ ! -e "$tmp_root/failed" ] || fail "some sounds failed (above); the others were made"

# Clips no recipe names any more would still play: take them away.
for file in "$out_dir"/*.ogg; do
  [ -e "$file" ] || continue
  stem="$(basename "$file" .ogg)"
  found=0
  for name in "${names[@]}"; do
    [ "$name" != "$stem" ] || { found=1; break; }
  done
  [ "$found" -eq 1 ] || rm -f "$file"
done

if [ -n "$report" ]; then
  {
    printf '%-22s %8s %8s %8s %8s  %s\n' "sound" "target" "peak" "RMS" "length" ""
    printf '%-22s %8s %8s %8s %8s  %s\n' "" "dBFS" "dBFS" "dBFS" "s" ""
    for name in "${names[@]}"; do
      IFS=$'\t' read -r n target pk rms len loop <"$(cache_base "$name").levels"
      printf '%-22s %8s %8s %8s %8s  %s\n' "$n" "$target" "$pk" "$rms" "$len" "$loop"
    done
  } >"$report.tmp"
  mv "$report.tmp" "$report"
fi
echo "make_sounds: ${#names[@]} sounds in $out_dir ($made made, $kept up to date)"
