#!/usr/bin/env bash
# Runs the native runner and the one built for Node with the same arguments, each on a fresh
# data folder, and fails unless both print the same lines and end with the same status.
#
#   same_as_native.sh NATIVE_SIM NODE_SIM [sim args...]
#
# Exits 77 (CTest's skip) when the native runner has not been built.
set -u

if (( $# < 2 )); then
  echo "usage: same_as_native.sh NATIVE_SIM NODE_SIM [sim args...]" >&2
  exit 2
fi
native=$1 node=$2
shift 2
if [[ ! -x $native ]]; then
  echo "same_as_native.sh: no native runner at '$native' (build the debug preset first); skipped" >&2
  exit 77
fi

work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
# A developer's own settings would change what either prints.
unset_env=()
while IFS= read -r name; do unset_env+=(-u "$name"); done < <(compgen -e | grep '^QUARTERTURN_')

run() {  # NAME SIM ARGS...
  local name=$1 sim=$2
  shift 2
  mkdir -p "$work/$name/data" "$work/$name/home" || exit 2
  env "${unset_env[@]}" HOME="$work/$name/home" XDG_CONFIG_HOME="$work/$name/home/.config" \
    XDG_DATA_HOME="$work/$name/home/.local/share" \
    "$sim" --data "$work/$name/data/" "$@" >"$work/$name.out" 2>"$work/$name.err"
}
run native "$native" "$@"
native_rc=$?
run node "$node" "$@"
node_rc=$?

failed=0
if (( native_rc != node_rc )); then
  echo "same_as_native.sh: the native runner exited with $native_rc, the one under Node with $node_rc" >&2
  failed=1
fi
if ! diff -u --label native --label node "$work/native.out" "$work/node.out"; then
  failed=1
fi
if (( failed )); then
  for side in native node; do
    [[ -s $work/$side.err ]] && { echo "--- $side standard error:" >&2; cat "$work/$side.err" >&2; }
  done
fi
exit "$failed"
