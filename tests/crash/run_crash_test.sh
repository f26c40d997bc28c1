#!/usr/bin/env bash
# Kills the game's writer with SIGKILL at random moments and, after each kill, runs the next
# start's check (see crash_writer.cpp):
#
#   run_crash_test.sh WRITER [KILLS] [MAX_DELAY_MS] [SEED]
#
# KILLS (default 200) kills, each after a delay drawn from 0 to MAX_DELAY_MS (default 400)
# from the writer's start. A writer that reaches the end of its round first starts a new
# round in an empty folder. The first failing check stops the run, keeps the folder and
# exits 1; SEED repeats a run.
set -u

if (( $# < 1 )); then
  echo "usage: run_crash_test.sh WRITER [KILLS] [MAX_DELAY_MS] [SEED]" >&2
  exit 2
fi
writer=$1 kills=${2:-200} max_delay=${3:-400} seed=${4:-$$}
for n in "$kills" "$max_delay" "$seed"; do
  if ! [[ $n =~ ^[0-9]+$ ]] || (( n == 0 )); then
    echo "run_crash_test.sh: KILLS, MAX_DELAY_MS and SEED are whole numbers above 0" >&2
    exit 2
  fi
done
RANDOM=$seed

work=$(mktemp -d) || exit 2
data=$work/data/
mkdir -p "$data" "$work/home"
# No developer's settings or variables may change what the game does. The writer is started
# straight from this shell, so that the pid killed is the writer's own.
while IFS= read -r name; do unset "$name"; done < <(compgen -e | grep '^QUARTERTURN_')
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config

killed=0 rounds=1 leftovers=0 last=-1
while (( killed < kills )); do
  "$writer" play "$data" >"$work/play.log" 2>&1 &
  pid=$!
  delay=$(( (RANDOM * 32768 + RANDOM) % max_delay ))
  sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  rc=$?
  if (( rc == 128 + 9 )); then
    killed=$((killed + 1))
  elif (( rc != 0 )); then
    echo "crash test: the writer failed with exit code $rc (seed $seed):" >&2
    cat "$work/play.log" >&2
    exit 1
  fi
  if ! out=$("$writer" check "$data" "$last"); then
    keep=$(mktemp -d /tmp/quarterturn-crash-XXXXXX)
    cp -a "$data" "$keep/"
    echo "crash test: after kill $killed (seed $seed, delay ${delay} ms): $out" >&2
    echo "crash test: the folder is kept in $keep" >&2
    rm -rf "$work"
    exit 1
  fi
  read -r _ level _ found <<<"$out"
  last=$level
  leftovers=$((leftovers + found))
  if (( rc == 0 )); then  # the round is played through: start again with no data
    rm -rf "$data" && mkdir -p "$data"
    last=-1
    rounds=$((rounds + 1))
  fi
done
rm -rf "$work"
echo "crash test: $killed kills in $rounds rounds, 0 failures; $leftovers temporaries left by" \
  "kills, all removed at the next start (seed $seed)"
