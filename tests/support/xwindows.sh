# Shell helpers of the windowed checks under Wine on a virtual screen: the titles of the windows
# shown, a failure that names them, and waiting for a window by its title. The caller sets
# check_name (how its messages begin) and may set await_tries (tenths of a second a window may
# take to come; 300 unless set).

titles() {
  xdotool search --name "." getwindowname %@ 2>/dev/null | grep -v "IME" | sort -u | tr '\n' '|'
}

fail() {
  echo "$check_name: $1" >&2
  echo "windows: $(titles)" >&2
  exit 1
}

# Waits until a window of that title is on the screen.
await() {
  i=0
  until xdotool search --name "^$1\$" >/dev/null 2>&1; do
    i=$((i + 1))
    [ $i -lt "${await_tries:-300}" ] || fail "no window \"$1\""
    sleep 0.1
  done
  sleep 0.3
}
