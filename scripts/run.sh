#!/usr/bin/env bash
# Sets up the machine, builds, creates the demo database on first use, starts
# QVXServer (application server and relay) on it in the background and runs
# the client against it. The server stops when the client ends.
#   QVX_PORT        application server port (default 50211)
#   QVX_RELAY_PORT  relay port (default 20001)
#   QUVEX_HOME      program folder of the client and home of the demo database (default run/)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
build="${QUVEX_BUILD_DIR:-$here/build}"
# Only the two programs this starts (and what they link); a second run with
# nothing changed builds and links nothing.
[ -f "$build/build.ninja" ] || cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target QVXServer QUVEX_CLIENT
home="${QUVEX_HOME:-$here/run}"
port="${QVX_PORT:-50211}"
relay="${QVX_RELAY_PORT:-20001}"
mkdir -p "$home"
db="$home/qvx-demo.sqlite"
server_bin="$build/apps/server/QVXServer"
[ -f "$db" ] || "$server_bin" --db "$db" --init-demo

# The relay's port is always passed: run/config.ini names the same one.
server_args=(--db "$db" --port "$port" --relay-port "$relay")
"$server_bin" "${server_args[@]}" >"$home/qvxserver.log" 2>&1 &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true' EXIT

# Wait until the application server takes connections.
for _ in $(seq 1 100); do
  if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then break; fi
  if ! kill -0 "$server_pid" 2>/dev/null; then
    echo "run: QVXServer did not start:" >&2; cat "$home/qvxserver.log" >&2; exit 1
  fi
  sleep 0.1
done

# The client's settings: the local server, general transfers, both transfer
# kinds, and every list screen's columns. A config.ini of an earlier run
# follows the ports this run's server took (QVX_PORT, QVX_RELAY_PORT).
"$here/scripts/first-config.sh" "$home" "$port" "$relay"
"$here/scripts/config-ports.sh" "$home" "$port" "$relay"

echo "run: demo users MAKER/1111 (maker), APPR1/2222, APPR2/3333 (approvers), ADMIN/9999, JURU/4444 (liquor-trade)"
"$build/apps/client/QUVEX_CLIENT" --home "$home"
