#!/usr/bin/env bash
# The server's promise under crashes: the client's send flows (numbered
# requests, liquor, transfers released by an approver, the automatic send
# with colliding message numbers, transfer batches of several approvers
# released at the same time, another user's rows inside a batch's number
# range, batches the bank can never answer), beside a peer that pipelines
# selects and reads none of the answers, against a real QVXServer that is
# killed (SIGKILL, now and then SIGTERM) at random moments and started again;
# every few cycles, bursts of clients end together beside the bank's
# connection, and then every place must open again.
# Fails on a client refused as busy for that peer, a place still taken after
# clients ended together, a batch answered 1 and not processed whole, a batch
# processed half, a row answered twice, a batch dropped before registering
# (or a row never registered) that was processed,
# a batch the bank cannot answer that did not end as send errors, or a message
# number handed out twice; the findings are counted by kind. Bounded in time (CRASH_CYCLE_SECONDS, 150
# by default); the seed is printed and can be given back (CRASH_CYCLE_SEED).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build="${QUVEX_BUILD_DIR:-$here/build}"
driver="$build/tests/backend/crash_cycle/crash_cycle"
server="$build/apps/server/QVXServer"
if [ ! -x "$driver" ] || [ ! -x "$server" ]; then
  cmake --build "$build" --target crash_cycle QVXServer
fi
seed_opt=()
[ -n "${CRASH_CYCLE_SEED:-}" ] && seed_opt=(--seed "$CRASH_CYCLE_SEED")
QT_QPA_PLATFORM=offscreen timeout 600 "$driver" --server "$server" --seconds "${CRASH_CYCLE_SECONDS:-150}" "${seed_opt[@]}"
