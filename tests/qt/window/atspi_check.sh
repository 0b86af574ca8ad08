#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Skarnel as a screen reader meets it on a Linux desktop: over the real
# accessibility bus, read by a separate program.
#
#   bash atspi_check.sh PROGRAM READER.py
#
# Starts, each in the background with its pid kept: a virtual X server (the
# first free display of :90 to :99, or those in SKARNEL_ATSPI_DISPLAYS), a
# private D-Bus session bus that activates nothing, the accessibility bus
# launcher (which starts the accessibility bus), the accessibility registry,
# and PROGRAM under the C.UTF-8 locale (so numbers read with a "."). Then
# READER.py, in its own process, reads the window over the accessibility bus
# and drives a calculation through it. Every process started here is stopped
# by its pid when the script ends, however it ends. Exits 77 (skipped) where
# a tool is missing, unless CI=true, where that is a failure.
set -uo pipefail

program=${1:?usage: atspi_check.sh PROGRAM READER.py}
reader=${2:?usage: atspi_check.sh PROGRAM READER.py}
started=$(date +%s.%N)

launcher=/usr/libexec/at-spi-bus-launcher
registry=/usr/libexec/at-spi2-registryd
python=/usr/bin/python3
[ -x "$python" ] || python=$(command -v python3 || true)

missing=()
for tool in Xvfb dbus-daemon dbus-send timeout "$launcher" "$registry" "$python"; do
  [ -n "$tool" ] && command -v "$tool" >/dev/null || missing+=("${tool:-python3}")
done
if [ "${#missing[@]}" -eq 0 ] &&
  ! "$python" -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' 2>/dev/null; then
  missing+=("python3-gi with gir1.2-atspi-2.0")
fi
if [ "${#missing[@]}" -gt 0 ]; then
  echo "missing: ${missing[*]} (packages in scripts/packages-accessibility.txt)"
  [ "${CI:-}" = true ] && { echo "FAIL: the accessibility check cannot run"; exit 1; }
  echo "SKIP: accessibility bus check"
  exit 77
fi

tmp=$(mktemp -d)
chmod 700 "$tmp"
pids=()  # in order of start; stopped in reverse

stop_all() {
  local i pid
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pid=${pids[i]}
    kill "$pid" 2>/dev/null || continue
    # Up to 3 s to leave on its own, then no choice.
    for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$tmp"
}
trap stop_all EXIT
trap 'exit 1' INT TERM HUP

fail() {
  echo "FAIL: $*"
  for log in "$tmp"/*.log; do
    [ -s "$log" ] && { echo "--- $(basename "$log")"; tail -n 20 "$log"; }
  done
  exit 1
}

# until SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds.
until_ok() {
  local tries=$(($1 * 10))
  shift
  for _ in $(seq "$tries"); do
    "$@" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}
alive() { kill -0 "$1" 2>/dev/null; }

# The virtual X server, on a display no one else uses.
display=
for n in ${SKARNEL_ATSPI_DISPLAYS:-$(seq 90 99)}; do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  Xvfb ":$n" -noreset -nolisten tcp -screen 0 1024x480x24 >"$tmp/xvfb.log" 2>&1 &
  xvfb=$!
  if until_ok 10 test -S "/tmp/.X11-unix/X$n" && alive "$xvfb"; then
    pids+=("$xvfb")
    display=:$n
    break
  fi
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
done
[ -n "$display" ] || fail "no free display for the virtual X server"

# A session bus of our own that starts no service by itself: every process
# on it is one started here.
cat >"$tmp/session.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$tmp/session-bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
dbus-daemon --config-file="$tmp/session.conf" --nofork --nopidfile >"$tmp/session-bus.log" 2>&1 &
pids+=($!)
until_ok 10 test -S "$tmp/session-bus" || fail "the session bus did not start"

mkdir -m 700 "$tmp/runtime"
export DISPLAY=$display DBUS_SESSION_BUS_ADDRESS=unix:path=$tmp/session-bus XDG_RUNTIME_DIR=$tmp/runtime
unset AT_SPI_BUS_ADDRESS

# The launcher starts the accessibility bus and hands its address to anyone
# who asks on the session bus, and on the X server's root window.
"$launcher" --launch-immediately --a11y=1 >"$tmp/launcher.log" 2>&1 &
launcher_pid=$!
pids+=("$launcher_pid")
a11y_address() {
  dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress |
    sed 's/^ *//; s/ *$//'
}
until_ok 10 a11y_address >/dev/null || fail "the accessibility bus launcher did not answer"
address=$(a11y_address)
[ -n "$address" ] || fail "no address of the accessibility bus"
# The launcher's own bus daemon, stopped here too rather than left to it.
bus_pid=$(awk -v parent="$launcher_pid" '{ sub(/^.*\) /, ""); if ($2 == parent) { split(FILENAME, p, "/"); print p[3] } }' \
  /proc/[0-9]*/stat 2>/dev/null | head -n 1)
[ -n "$bus_pid" ] && pids+=("$bus_pid")

has_registry() {
  dbus-send --bus="$address" --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.atspi.Registry | grep -q true
}
AT_SPI_BUS_ADDRESS=$address "$registry" >"$tmp/registry.log" 2>&1 &
pids+=($!)
until_ok 10 has_registry || fail "the accessibility registry did not start"

# The program as a user starts it on a desktop whose accessibility is on:
# once in German (the C locale), once where the user's first language is
# English. Its stored choices go to a folder of this check, empty each time.
for language in de en; do
  preferred=()
  [ "$language" = en ] && preferred=(LANGUAGE=en)
  rm -rf "$tmp/config"
  env -u QT_QPA_PLATFORM LANG=C.UTF-8 LC_ALL=C.UTF-8 "${preferred[@]}" XDG_CONFIG_HOME="$tmp/config" \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$tmp/program.log" 2>&1 &
  program_pid=$!
  pids+=("$program_pid")

  # In the background, so that a signal to this script stops it at once too.
  AT_SPI_BUS_ADDRESS=$address timeout 90 "$python" "$reader" "$program_pid" "$language" &
  reader_pid=$!
  pids+=("$reader_pid")
  wait "$reader_pid"
  status=$?
  alive "$program_pid" || fail "the program ended during the check ($language)"
  [ "$status" -eq 124 ] && fail "the reader did not finish within 90 s ($language)"
  [ "$status" -eq 0 ] || fail "the reader found faults in the window in $language (status $status)"
  kill "$program_pid"
  wait "$program_pid" 2>/dev/null || true
done

awk -v a="$started" -v b="$(date +%s.%N)" -v d="$display" \
  'BEGIN { printf "ok: read and driven over the accessibility bus on %s in %.1f s\n", d, b - a }'
