#!/usr/bin/env bash
# Keeps a program folder's config.ini on the ports of the server the run
# command starts: in its [Network] section "IP Address" keeps its host and
# takes PORT, "RecvPort" takes RELAY_PORT. Only when that address is this
# machine's (127.x.x.x or localhost): a config.ini pointing at another server
# is left alone. Read as the client reads it (sections and keys without regard
# to case, the first match wins, ';' starts a comment); every other byte (the
# CP949 texts, comments, order, line ends) stays as it is.
#   config-ports.sh HOME PORT RELAY_PORT
set -euo pipefail
ini="$1/config.ini" port=$2 relay=$3
[ -f "$ini" ] || exit 0
# Bytewise (C locale): a line begins with an ASCII byte in CP949 as well, so
# section and key names are found without decoding the texts between them.
lines=$(LC_ALL=C awk 'END { print NR }' "$ini")
final_newline=0
[ -z "$(tail -c1 "$ini")" ] && final_newline=1
LC_ALL=C awk -v port="$port" -v relay="$relay" -v lines="$lines" -v finalNewline="$final_newline" '
function trim(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); return s }
function unquote(s) { if (s ~ /^".*"$/ || s ~ /^'\''.*'\''$/) s = substr(s, 2, length(s) - 2); return s }
# Sets kind (section, key or other), name and value for line $0 (without its CR).
function classify(line,   t, eq) {
  t = trim(line); kind = "other"; name = ""; value = ""
  if (t == "" || substr(t, 1, 1) == ";") return
  if (substr(t, 1, 1) == "[") { kind = "section"; name = substr(t, 2); sub(/\].*$/, "", name); name = tolower(trim(name)); return }
  eq = index(t, "="); if (eq == 0) return
  kind = "key"; name = tolower(trim(substr(t, 1, eq - 1))); value = unquote(trim(substr(t, eq + 1)))
}
FNR == 1 { networkSeen = 0; inNetwork = 0 }
# A key line up to its value: the name, "=" and the blanks after it.
function keyOf(line,   eq) { eq = index(line, "="); match(substr(line, eq + 1), /^[ \t]*/); return substr(line, 1, eq + RLENGTH) }
{
  line = $0; cr = ""
  if (sub(/\r$/, "", line)) cr = "\r"
  classify(line)
  if (kind == "section") { inNetwork = (name == "network" && !networkSeen); if (inNetwork) networkSeen = 1 }
  if (FNR == NR) {          # first reading: is the client pointed at this machine?
    if (kind == "key" && inNetwork && name == "ip address" && !address) {
      address = value; host = value; sub(/:[^:]*$/, "", host)
      local = (host ~ /^127\./ || tolower(host) == "localhost")
    }
    next
  }
  if (local && kind == "key" && inNetwork && name == "ip address" && !doneAddress) {
    doneAddress = 1; line = keyOf(line) host ":" port
  } else if (local && kind == "key" && inNetwork && name == "recvport" && !doneRelay) {
    doneRelay = 1; line = keyOf(line) relay
  }
  printf "%s%s%s", line, cr, (FNR < lines || finalNewline ? "\n" : "")
}
' "$ini" "$ini" >"$ini.part"
# Written beside and renamed into place, as the client writes it.
if cmp -s "$ini" "$ini.part"; then rm -f "$ini.part"; else mv "$ini.part" "$ini"; fi
