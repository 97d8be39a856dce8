#!/usr/bin/env bash
# The executable and its data folder: a second instance on a folder in use refuses to start in
# one line, SIGTERM and SIGINT quit and save, and a quit whose save failed exits non-zero with
# the system's reason. With Xvfb and xdotool at hand, the same in a window, plus a window
# destroyed from outside and a display that goes away: both still save.
set -u
game=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/plumvale-exit-XXXXXX")
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
save_file() { echo "$1/PlumvaleSave/SAVE_FILE.bytes"; }

# Waits (at most 60 s) until the folder's lock is held by a running instance.
wait_locked() {
  for _ in $(seq 600); do
    if [ -e "$1/instance.lock" ] && ! flock -n "$1/instance.lock" true; then return 0; fi
    sleep 0.1
  done
  return 1
}
# Waits (at most 60 s) for the game scene to have loaded: its first save file.
wait_saved() {
  for _ in $(seq 600); do
    [ -s "$(save_file "$1")" ] && return 0
    sleep 0.1
  done
  return 1
}

# ---- headless ----
for sig in TERM INT; do
  dir=$work/headless-$sig
  # A background job of a script ignores SIGINT unless told otherwise.
  env --default-signal=INT "$game" --headless --seed 1 --data-dir "$dir" >"$dir.log" 2>&1 &
  first=$!
  pids+=("$first")
  wait_locked "$dir" || fail "headless ($sig): the lock was never taken"
  out=$("$game" --headless --frames 5 --data-dir "$dir" 2>&1)
  rc=$?
  [ "$rc" -ne 0 ] || fail "a second instance on a folder in use started"
  [ "$(printf '%s\n' "$out" | grep -c 'in use by another instance')" -eq 1 ] ||
    fail "the second instance did not say so in one line: $out"
  [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "the second instance said more than one line: $out"
  wait_saved "$dir" || fail "headless ($sig): the game never started"
  rm -f "$(save_file "$dir")"
  kill -"$sig" "$first"
  wait "$first"
  rc=$?
  [ "$rc" -eq 0 ] || fail "headless SIG$sig exited $rc"
  [ -s "$(save_file "$dir")" ] || fail "headless SIG$sig did not save"
done

# A save that cannot be written: the reason in the log, a non-zero exit.
dir=$work/unwritable
mkdir -p "$dir"
: >"$dir/PlumvaleSave"  # a file where the save folder belongs
out=$("$game" --headless --frames 200 --seed 1 --data-dir "$dir" 2>&1)
rc=$?
[ "$rc" -ne 0 ] || fail "a quit whose save failed exited 0"
printf '%s\n' "$out" | grep -q 'could not write .*SAVE_FILE.bytes (.*: Not a directory)' ||
  fail "the failed save gave no reason: $(printf '%s\n' "$out" | grep -m3 'Save')"

# ---- in a window ----
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
  echo "no Xvfb or xdotool: the window cases are skipped"
  exit $((failures > 0))
fi
# The display's drivers are not built with the sanitizers and report at exit under them.
if grep -q -a __asan_init "$game"; then
  echo "a sanitizer build: the window cases are skipped"
  exit $((failures > 0))
fi

# Starts Xvfb on a free display; sets DISPLAY and xvfb. False when it does not come up.
start_xvfb() {
  exec 7< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null & echo "pid $!"; wait)
  xvfb='' num=''
  for _ in 1 2; do
    read -r -t 30 line <&7 || break
    case $line in
      pid\ *) xvfb=${line#pid } ;;
      *) num=$line ;;
    esac
  done
  [ -n "$xvfb" ] && pids+=("$xvfb")
  [ -n "$num" ] || return 1
  export DISPLAY=":$num"
}

# Runs the game in a window on the current display; sets game_pid and dir.
start_window() {
  dir=$work/window-$1
  SDL_VIDEODRIVER=x11 env --default-signal=INT "$game" --seed 1 --data-dir "$dir" >"$dir.log" 2>&1 &
  game_pid=$!
  pids+=("$game_pid")
  wait_saved "$dir" || fail "window ($1): the game never started"
  rm -f "$(save_file "$dir")"
}

for how in TERM INT windowclose display; do
  if ! start_xvfb; then
    echo "Xvfb did not start: the window cases are skipped"
    break
  fi
  start_window "$how"
  case $how in
    TERM|INT) kill -"$how" "$game_pid" ;;
    windowclose) xdotool search --name '^Plumvale$' windowclose >/dev/null 2>&1 ||
                   fail "no window to close" ;;
    display) kill -TERM "$xvfb" ;;
  esac
  wait "$game_pid"
  rc=$?
  case $how in
    TERM|INT) [ "$rc" -eq 0 ] || fail "window $how exited $rc" ;;
    # The window taken away is an error, but a clean exit, not a crash.
    windowclose|display) [ "$rc" -ne 0 ] && [ "$rc" -lt 128 ] || fail "window $how exited $rc" ;;
  esac
  [ -s "$(save_file "$dir")" ] || fail "window $how did not save: $(tail -3 "$dir.log")"
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
done

exit $((failures > 0))
