#!/usr/bin/env bash
# Runs the headless game on a one-off script and checks that it refuses: the exit code, and a
# pattern in what it prints (standard output and error together).
#
#   run_refusal.sh SIM EXIT PATTERN SCRIPT [NAME=VALUE...] [sim args...]
#
# SCRIPT is the script's text, with \n between lines. NAME=VALUE arguments go into the sim's
# environment, which is otherwise as bare as run_scenario.sh makes it: a fresh data folder
# and home, no QUARTERTURN_* variables. PATTERN is an extended regular expression that must
# match somewhere in the whole output.
set -u

if (( $# < 4 )); then
  echo "usage: run_refusal.sh SIM EXIT PATTERN SCRIPT [NAME=VALUE...] [sim args...]" >&2
  exit 2
fi
sim=$1 expect_exit=$2 pattern=$3 text=$4
shift 4
assignments=()
while (( $# > 0 )) && [[ $1 =~ ^[A-Z_][A-Z0-9_]*= ]]; do
  assignments+=("$1")
  shift
done

work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data" "$work/home" || exit 2
printf '%b\n' "$text" >"$work/script.qts"

unset_env=()
while IFS= read -r name; do unset_env+=(-u "$name"); done < <(compgen -e | grep '^QUARTERTURN_')
# A refusal is meant to come at once: a minute means the limit did not hold.
timeout 60 env "${unset_env[@]}" HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
  XDG_DATA_HOME="$work/home/.local/share" "${assignments[@]}" \
  "$sim" --data "$work/data/" "$@" "$work/script.qts" >"$work/output" 2>&1
rc=$?

failed=0
if (( rc != expect_exit )); then
  echo "run_refusal.sh: the sim exited with $rc, expected $expect_exit" >&2
  failed=1
fi
# Bash's own matching: a newline in the pattern is one in the output, and '.' matches any.
output=$(<"$work/output")
if ! [[ $output =~ $pattern ]]; then
  echo "run_refusal.sh: the output does not match: $pattern" >&2
  failed=1
fi
if (( failed )); then
  echo "--- the sim's output:" >&2
  cat "$work/output" >&2
fi
exit "$failed"
