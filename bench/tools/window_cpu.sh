#!/bin/sh
# The game window's CPU use on a data folder: starts a virtual X display, runs the window build
# on a copy of DATA_DIR, and prints the process's CPU time (user + system, from /proc) over
# MEASURE seconds after WARMUP seconds, as a share of one core.
# Usage: bench/tools/window_cpu.sh GAME_BINARY DATA_DIR [WARMUP MEASURE [GAME OPTIONS...]]
set -eu
game=$1
data=$2
warmup=${3:-10}
measure=${4:-10}
shift $(($# < 4 ? $# : 4))
work=$(mktemp -d)
cp -r "$data" "$work/data"
rm -f "$work/data/instance.lock"
# Xvfb picks a free display number and writes it to the file once it is ready.
Xvfb -displayfd 3 -screen 0 1280x1280x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
display=:$(cat "$work/display")
DISPLAY=$display "$game" --data-dir "$work/data" "$@" >"$work/log" 2>&1 &
pid=$!
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
sleep "$warmup"
t0=$(ticks)
sleep "$measure"
t1=$(ticks)
hz=$(getconf CLK_TCK)
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
kill "$xvfb" 2>/dev/null || true
wait "$xvfb" 2>/dev/null || true
echo "$t0 $t1 $hz $measure" | awk '{printf "cpu %.1f%% of one core over %d s\n", 100 * ($2 - $1) / $3 / $4, $4}'
rm -rf "$work"
