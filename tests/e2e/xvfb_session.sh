# Shared by the end-to-end test and the screenshot script: a private Xvfb
# display, and the real binary started in a work directory on a fixed date.
# Expects $work to be set (and XVFB_SCREEN, WxHxD, for another screen than
# 800x600x24); defines start_display, start_vespria, wait_for_title.
# Keys are typed as a user's would be (XTEST) into the window that has focus.

xvfb_pid=""
wm_pid=""
app_pid=""

fail() { echo "FAIL: $*" >&2; exit 1; }

# The window starts a reminder agent of its own, detached (vespria
# --reminders, which becomes vespria-reminders); its lock names it.
stop_reminder_agent() {
  local lock="$work/VESPRDAT/.vespria-reminders.lock" pid
  [ -f "$lock" ] || return 0
  pid=$(head -n 1 "$lock")
  [ -n "$pid" ] && [ -r "/proc/$pid/cmdline" ] && tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q -- 'vespria-reminders' &&
    kill "$pid" 2>/dev/null || true
}

stop_session() {
  stop_reminder_agent
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}

# openbox announces itself before it manages windows, and a window mapped in
# that moment may stay unmapped; so wait until a probe window of our own is
# managed (has WM_STATE), starting a fresh probe when one was missed.
wait_for_window_manager() {
  local probe id
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  # Each probe gets three seconds: on a busy machine managing one can take
  # more than a second, and a probe replaced too soon would never be managed.
  for _ in $(seq 15); do
    # An openbox that died while starting (a busy machine) is started again.
    kill -0 "$wm_pid" 2>/dev/null || start_window_manager
    xmessage -name vespria-wm-probe -geometry 10x10+0+0 probe >/dev/null 2>&1 &
    probe=$!
    for _ in $(seq 30); do
      id=$(xdotool search --name '^vespria-wm-probe$' 2>/dev/null | head -n 1 || true)
      if [ -n "$id" ] && xprop -id "$id" WM_STATE 2>/dev/null | grep -q 'window state'; then
        kill "$probe" 2>/dev/null || true
        wait "$probe" 2>/dev/null || true
        return 0
      fi
      sleep 0.1
    done
    kill "$probe" 2>/dev/null || true
    wait "$probe" 2>/dev/null || true
  done
  fail "the window manager never managed a window (openbox $(kill -0 "$wm_pid" 2>/dev/null &&
    echo running || echo gone); its log: $(tail -n 5 "$work/openbox.log" 2>/dev/null))"
}

start_window_manager() {
  openbox >>"$work/openbox.log" 2>&1 &
  wm_pid=$!
}

start_display() {
  local display=""
  for n in $(seq 91 140); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
  done
  [ -n "$display" ] || fail "no free X display"
  Xvfb "$display" -screen 0 "${XVFB_SCREEN:-800x600x24}" -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=$display
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"
  # A window manager gives focus to new windows, as on any desktop.
  start_window_manager
  wait_for_window_manager
  # Settings and data stay inside the work directory.
  export HOME=$work XDG_CONFIG_HOME=$work/config TZ=UTC QT_QPA_PLATFORM=xcb
}

# start_vespria BINARY "YYYY-MM-DD hh:mm:ss": the clock starts there and runs on.
start_vespria() {
  local libfaketime
  libfaketime=$(find /usr/lib -name libfaketime.so.1 | head -n 1)
  [ -n "$libfaketime" ] || fail "libfaketime not found"
  (cd "$work" && LD_PRELOAD=$libfaketime FAKETIME="@$2" FAKETIME_DONT_FAKE_MONOTONIC=1 \
    "$1" >"$work/vespria.log" 2>&1) &
  app_pid=$!
}

# wait_for_title TITLE: waits up to 10 s for a visible window of exactly that title.
wait_for_title() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  fail "no window titled '$1' (log: $(cat "$work/vespria.log"))"
}

window_id() { xdotool search --onlyvisible --name "^$1\$" | head -n 1; }
