#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The project's beacons through a real software modem: generated, modulated
# into 1200 baud AFSK and 9600 baud G3RUH audio, fed to Dire Wolf on its
# standard input, and decoded live from its KISS TCP and AGWPE ports. Each
# live decode must show the same addresses, on-board times and 76 values as
# decoding the source log. Only loopback ports; Dire Wolf is stopped here.
# usage: direwolf-e2e.sh ORVANTA-DECODE ORVANTA-MODULATE ORVANTA-SAMPLEGEN
set -u
. "$(dirname "$0")/free-port.sh"
decode=$1
modulate=$2
samplegen=$3
# The beacon's own definition: a third client decodes it as a satellite
# defined by data, and must find the same fields as in the source log.
satellite=$4

if ! command -v direwolf >/dev/null 2>&1; then
    echo "direwolf is not installed (scripts/install-deps installs it)"
    exit 1
fi

work=$(mktemp -d)
pids=""
cleanup() {
    exec 3>&- 2>/dev/null
    for p in $pids; do kill "$p" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

fail() {
    echo "FAIL: $*"
    for f in "$work"/*.log "$work"/*.err; do
        [ -f "$f" ] && { echo "--- $f"; tail -20 "$f"; }
    done
    exit 1
}

# A free loopback port below 49152, the highest the modem takes: tried by
# binding it, then released for the modem.
# Waits up to 20 s for a text in a file.
wait_for() {
    i=0
    while ! grep -q "$2" "$1" 2>/dev/null; do
        i=$((i + 1))
        [ $i -gt 200 ] && return 1
        sleep 0.1
    done
}

# Waits up to 30 s for a decode's text output to show 6 beacons.
wait_for_beacons() {
    i=0
    while [ "$(grep -c '^#' "$1" 2>/dev/null)" != 6 ]; do
        i=$((i + 1))
        [ $i -gt 300 ] && return 1
        sleep 0.1
    done
}

# The text output without the reception time, which is the arrival time live.
comparable() {
    sed -E 's/^(#[0-9]+)  RX .*  OBC /\1  OBC /' "$1"
}

# A satellite's JSON lines without where and when they were received.
fields_only() {
    sed -E 's/"file": .*"satellite"/"satellite"/' "$1"
}

wait_for_lines() {
    i=0
    while [ "$(wc -l < "$1" 2>/dev/null)" != 6 ]; do
        i=$((i + 1))
        [ $i -gt 300 ] && return 1
        sleep 0.1
    done
}

"$samplegen" --seed 7 --beacons 6 "$work/source.kss" || fail "samplegen"
"$decode" "$work/source.kss" > "$work/source.txt" || fail "decoding the source log"
comparable "$work/source.txt" > "$work/expected.txt"
[ "$(grep -c '^#' "$work/expected.txt")" -eq 6 ] || fail "the source log has not 6 beacons"
"$decode" --satellite "$satellite" --format jsonl "$work/source.kss" > "$work/source.jsonl" ||
    fail "decoding the source log with the definition"
fields_only "$work/source.jsonl" > "$work/expected.jsonl"

for baud in 1200 9600; do
    kiss=$(free_port)
    agw=$(free_port)
    while [ "$agw" = "$kiss" ]; do agw=$(free_port); done
    cat > "$work/direwolf.conf" <<CONF
ADEVICE stdin null
ARATE 48000
CHANNEL 0
MODEM $baud
KISSPORT $kiss
AGWPORT $agw
CONF
    rm -f "$work/audio" "$work"/*.log "$work"/*.err
    mkfifo "$work/audio"
    direwolf -c "$work/direwolf.conf" -t 0 < "$work/audio" > "$work/direwolf.log" 2>&1 &
    dw=$!
    pids="$dw"
    # The modem's audio input: held open here and by no client, so the
    # modem sees its end when this script closes it.
    exec 3> "$work/audio"
    wait_for "$work/direwolf.log" "Ready to accept AGW" || fail "$baud: direwolf did not start"
    grep -q "Bind failed\|Invalid port" "$work/direwolf.log" && fail "$baud: a port was refused"

    timeout 60 "$decode" --kiss-tcp "127.0.0.1:$kiss" > "$work/kiss.txt" 2> "$work/kiss.err" 3>&- &
    kissc=$!
    timeout 60 "$decode" --satellite "$satellite" --format jsonl --kiss-tcp "127.0.0.1:$kiss" \
        > "$work/sat.jsonl" 2> "$work/sat.err" 3>&- &
    satc=$!
    # --foreground: timeout hands a Ctrl-C to the decoder once, not a second
    # time through the process group after the decoder has finished with it.
    timeout --foreground 60 "$decode" --agw "127.0.0.1:$agw" --reconnect > "$work/agw.txt" 2> "$work/agw.err" 3>&- &
    agwc=$!
    pids="$dw $kissc $satc $agwc"
    # Frames reach only clients attached before them; on AGWPE only once
    # raw monitoring is on, which the answer to the version request shows.
    wait_for "$work/direwolf.log" "Attached to KISS TCP" || fail "$baud: KISS client not attached"
    wait_for "$work/agw.err" "connected to 127.0.0.1:$agw" || fail "$baud: AGWPE client not ready"

    "$modulate" --baud "$baud" --rate 48000 "$work/source.kss" >&3 || fail "$baud: modulating"
    # The modem exits the moment its audio ends, dropping a frame it has
    # decoded but not yet passed to its clients (on a loaded machine, often
    # the last one); so its input stays open until both clients have all.
    wait_for_beacons "$work/kiss.txt" || fail "$baud: KISS TCP has not all 6 beacons"
    wait_for_beacons "$work/agw.txt" || fail "$baud: AGWPE has not all 6 beacons"
    wait_for_lines "$work/sat.jsonl" || fail "$baud: the definition's client has not all 6 beacons"
    exec 3>&-
    wait_for "$work/direwolf.log" "End of file on stdin" || fail "$baud: direwolf did not finish"
    wait "$dw"
    wait "$kissc" || fail "$baud: the KISS TCP decode failed"
    wait "$satc" || fail "$baud: the KISS TCP decode with the definition failed"
    wait_for "$work/agw.err" "reconnecting" || fail "$baud: the AGWPE client missed the end"
    kill -INT "$agwc"
    wait "$agwc" || fail "$baud: the AGWPE decode failed"
    pids=""

    for client in kiss agw; do
        comparable "$work/$client.txt" > "$work/$client.cmp"
        cmp -s "$work/expected.txt" "$work/$client.cmp" ||
            fail "$baud baud over $client: $(diff "$work/expected.txt" "$work/$client.cmp" | head -5)"
    done
    fields_only "$work/sat.jsonl" > "$work/sat.cmp"
    cmp -s "$work/expected.jsonl" "$work/sat.cmp" ||
        fail "$baud baud with the definition: $(diff "$work/expected.jsonl" "$work/sat.cmp" | head -5)"
    echo "$baud baud: 6 beacons over KISS TCP and AGWPE, as in the source log, and through the definition"
done
