#!/usr/bin/env bash
# Runs one scenario script through the headless game and compares everything it prints with
# the reviewed expectation.
#
#   run_scenario.sh SIM SCRIPT EXPECTED [extra sim args...]
#
# The script's leading comment block may hold two directives, so a scenario carries all it
# needs and runs the same by hand as under CTest:
#   # args: --seed 7 --social fail     more arguments for the sim, before the script
#   # expect-exit: 1                   the exit code the run must end with (default 0)
# With QT_SCENARIO_REGENERATE=1 the output is written to EXPECTED instead of compared (the
# exit code is still checked); review every line of the result before keeping it.
set -u

if (( $# < 3 )); then
  echo "usage: run_scenario.sh SIM SCRIPT EXPECTED [extra sim args...]" >&2
  exit 2
fi
sim=$1 script=$2 expected=$3
shift 3
extra=("$@")

if [[ ! -r $script ]]; then
  echo "run_scenario.sh: cannot read the script '$script'" >&2
  exit 2
fi

args=()
expect_exit=0
# Only the header counts: a directive further down would be easy to miss when reading.
while IFS= read -r line || [[ -n $line ]]; do
  [[ $line =~ ^[[:space:]]*$ ]] && continue
  [[ $line =~ ^[[:space:]]*# ]] || break
  if [[ $line =~ ^#[[:space:]]*args:(.*)$ ]]; then
    read -r -a more <<<"${BASH_REMATCH[1]}"
    args+=("${more[@]}")
  elif [[ $line =~ ^#[[:space:]]*expect-exit:[[:space:]]*([0-9]+)[[:space:]]*$ ]]; then
    expect_exit=${BASH_REMATCH[1]}
  elif [[ $line =~ ^#[[:space:]]*expect-exit: ]]; then
    echo "run_scenario.sh: $script: expect-exit needs a whole number" >&2
    exit 2
  fi
done <"$script"

work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data" "$work/home" || exit 2

# A developer's own settings file or QUARTERTURN_* variables (analytics keys, a failing
# social SDK, another scene list) would change what the game prints.
unset_env=()
while IFS= read -r name; do unset_env+=(-u "$name"); done < <(compgen -e | grep '^QUARTERTURN_')
env "${unset_env[@]}" HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
  XDG_DATA_HOME="$work/home/.local/share" \
  "$sim" --data "$work/data/" "${args[@]}" "${extra[@]}" "$script" >"$work/stdout" 2>"$work/stderr"
rc=$?

failed=0
if (( rc != expect_exit )); then
  echo "run_scenario.sh: $script: the sim exited with $rc, expected $expect_exit" >&2
  failed=1
fi

if [[ ${QT_SCENARIO_REGENERATE:-} == 1 ]]; then
  cp "$work/stdout" "$expected" || exit 2
  echo "run_scenario.sh: wrote $expected; review it line by line" >&2
elif [[ ! -f $expected ]]; then
  echo "run_scenario.sh: no expected output '$expected' (QT_SCENARIO_REGENERATE=1 writes it)" >&2
  failed=1
elif ! diff -u --label "$expected" --label "actual output" "$expected" "$work/stdout"; then
  failed=1
fi

if (( failed )) && [[ -s $work/stderr ]]; then
  echo "--- the sim's standard error:" >&2
  cat "$work/stderr" >&2
fi
exit "$failed"
