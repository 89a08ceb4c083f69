# Helpers of the shell tests: run a command, then compare its status and output.
failures=0

# run CMD...: runs CMD, keeping its status in $status, stdout in $out and stderr in $err.
run() {
  local o e
  o=$(mktemp) e=$(mktemp)
  status=0
  "$@" >"$o" 2>"$e" || status=$?
  out=$(cat "$o") err=$(cat "$e")
  rm -f "$o" "$e"
}

# expect WHAT CONDITION...: records a failure named WHAT unless CONDITION holds.
expect() {
  local what=$1; shift
  if ! "$@"; then
    echo "FAILED: $what" >&2
    echo "  status $status; stdout: $out" >&2
    echo "  stderr: $err" >&2
    failures=$((failures + 1))
  fi
}

finish() {
  [ "$failures" -eq 0 ] && echo "all checks passed" || echo "$failures check(s) failed" >&2
  [ "$failures" -eq 0 ]
}
