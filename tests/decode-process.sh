#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# orvanta-decode as a process: signals, closed standard descriptors, endless
# inputs and failed writes, which only a real process with its own
# descriptors and signal dispositions shows.
# Usage: decode-process.sh DECODER SAMPLE_LOG CASE
set -u
decoder=$1
sample=$2
case_name=$3
d=$(mktemp -d)
writer=
pid=
cleanup() {
    [ -n "$writer" ] && kill "$writer" 2> /dev/null
    [ -n "$pid" ] && kill -KILL "$pid" 2> /dev/null
    rm -rf "$d"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    ls -A "$d"
    [ -f "$d/err" ] && { echo "--- standard error"; cat "$d/err"; }
    exit 1
}

# Waits up to two seconds for the process to end; its status is then in $rc.
ended() {
    i=0
    while kill -0 "$1" 2> /dev/null; do
        i=$((i + 1))
        [ $i -gt 40 ] && return 1
        sleep 0.05
    done
    wait "$1"
    rc=$?
    return 0
}

no_temporary_left() {
    ! ls -A "$d" | grep -q '\.tmp-' || fail "a temporary file was left behind"
}

# A live run from a FIFO whose writer sent the sample and stays connected.
start_live() {
    mkfifo "$d/live"
    "$decoder" "$@" - < "$d/live" 2> "$d/err" &
    pid=$!
    exec 3> "$d/live"
    cat "$sample" >&3
    sleep 0.5
}

# A server on the loopback that takes every connection and never answers
# (a hung database); its port in $port.
start_silent_server() {
    perl -MIO::Socket::INET -e '
        $| = 1;
        my $s = IO::Socket::INET->new(Listen => 8, LocalAddr => "127.0.0.1",
                                      LocalPort => 0, ReuseAddr => 1) or die "$!";
        print $s->sockport, "\n";
        my @kept;
        while (my $c = $s->accept) { push @kept, $c; }' > "$d/port" &
    writer=$!
    i=0
    while [ ! -s "$d/port" ]; do
        i=$((i + 1))
        [ $i -gt 100 ] && fail "the silent server did not start"
        sleep 0.05
    done
    port=$(cat "$d/port")
}

# Runs the decoder in the background with the user's folders in $d.
start_decoder() {
    HOME=$d XDG_CONFIG_HOME=$d/config XDG_DATA_HOME=$d/data "$decoder" "$@" 2> "$d/err" &
    pid=$!
}

case $case_name in
closed_stderr)
    # The message and the report must not take descriptor 2's place in the output.
    "$decoder" --stats --format csv "$sample" "$d/missing.kss" -o "$d/r.csv" 2>&-
    rc=$?
    [ $rc -eq 1 ] || fail "exit $rc, not 1"
    head -c 16 "$d/r.csv" | grep -q '^abs SD log block' || fail "r.csv does not start with the header"
    ! grep -q 'missing.kss\|beacons' "$d/r.csv" || fail "messages went into the output"
    ;;
closed_stdout)
    "$decoder" --format csv - < "$sample" >&- 2> "$d/err"
    rc=$?
    [ $rc -eq 0 ] || fail "exit $rc, not 0"
    ;;
closed_stdin)
    "$decoder" --format jsonl - <&- > "$d/out" 2> "$d/err"
    rc=$?
    [ $rc -eq 0 ] && [ ! -s "$d/out" ] || fail "exit $rc, or output from nothing"
    ;;
live_signal_INT | live_signal_TERM | live_signal_HUP)
    # A live run keeps what it decoded, whatever ends it.
    start_live --format csv -o "$d/live.csv"
    kill -"${case_name#live_signal_}" $pid
    ended $pid || fail "still running after the signal"
    exec 3>&-
    [ $rc -eq 0 ] || fail "exit $rc, not 0"
    [ "$(wc -l < "$d/live.csv")" -eq 121 ] || fail "live.csv does not hold the 120 beacons"
    no_temporary_left
    ;;
endless_file_INT | endless_file_TERM | endless_file_HUP)
    "$decoder" --stats -o "$d/out.txt" /dev/zero 2> "$d/err" &
    pid=$!
    sleep 0.5
    kill -"${case_name#endless_file_}" $pid
    ended $pid || fail "still reading /dev/zero after the signal"
    [ $rc -eq 1 ] || fail "exit $rc, not 1"
    [ ! -e "$d/out.txt" ] || fail "an interrupted file run replaced its output"
    no_temporary_left
    ;;
fifo_file_that_never_closes)
    mkfifo "$d/never.kss"
    sleep 1000 > "$d/never.kss" &
    writer=$!
    "$decoder" -o "$d/out.txt" "$d/never.kss" 2> "$d/err" &
    pid=$!
    sleep 0.5
    kill -INT $pid
    ended $pid || fail "still waiting on the FIFO after Ctrl-C"
    [ $rc -eq 1 ] || fail "exit $rc, not 1"
    no_temporary_left
    ;;
live_write_failure)
    # A file size limit fails the writes the way a full disk does; the
    # writer stays connected, so only the failure can end the run.
    mkfifo "$d/live"
    (
        trap '' XFSZ
        ulimit -f 16
        exec "$decoder" --format csv -o "$d/live.csv" - < "$d/live" 2> "$d/err"
    ) &
    pid=$!
    exec 3> "$d/live"
    cat "$sample" >&3
    ended $pid || fail "went on reading after a failed write"
    exec 3>&-
    [ $rc -eq 1 ] || fail "exit $rc, not 1"
    grep -q 'File too large' "$d/err" || fail "the reason is not named"
    [ -s "$d/live.csv" ] || fail "what was written before the failure was discarded"
    head -c 16 "$d/live.csv" | grep -q '^abs SD log block' || fail "live.csv is not the output"
    no_temporary_left
    ;;
submit_silent_database_INT)
    # Sending waits on a database that never answers: the signal ends the
    # run at once, and every beacon waits in the spool for the next run.
    start_silent_server
    start_decoder --station T1 --norad-id 1 --latitude 1 --longitude 2 \
        --submit "http://127.0.0.1:$port/t" "$sample"
    sleep 1
    kill -INT $pid
    ended $pid || fail "still waiting on the frame database after the signal"
    [ $rc -eq 1 ] || fail "exit $rc, not 1"
    queued=$(grep -c '^queued' "$d/data/orvanta/submit-spool")
    [ "$queued" -eq 120 ] || fail "$queued beacons spooled, not 120"
    grep -q 'submitted: 0 sent, 120 queued' "$d/err" || fail "the count is not told"
    ;;
influx_silent_server_TERM)
    start_silent_server
    start_decoder --influx-url "http://127.0.0.1:$port/write?db=x" "$sample"
    sleep 1
    kill -TERM $pid
    ended $pid || fail "still waiting on the time series database after the signal"
    [ $rc -eq 1 ] || fail "exit $rc, not 1"
    grep -q ': 0 lines sent, 120 not sent' "$d/err" || fail "the count is not told"
    ;;
costly_definition_INT | costly_definition_TERM)
    # Each frame costs the definition some milliseconds, and a whole log of
    # them fits in one block of reading: the signal is heeded within the
    # frame in hand, not after the block.
    printf 'meta:\n  id: busy\ndoc: |\n  :field first: items[0].nothing\nseq:\n  - id: items\n    type: empty\n    repeat: expr\n    repeat-expr: 20000\ntypes:\n  empty:\n    seq:\n      - id: nothing\n        size: 0\n' > "$d/busy.ksy"
    perl -e 'print "\xc0\x00" . ("A" x 98) . "\xc0" for 1 .. 10000' > "$d/busy.kss"
    start_decoder --satellite "$d/busy.ksy" --format jsonl -o "$d/out.jsonl" "$d/busy.kss"
    sleep 1
    kill -0 $pid 2> /dev/null || fail "ended before the signal: the frames cost too little"
    kill -"${case_name#costly_definition_}" $pid
    ended $pid || fail "still parsing frames after the signal"
    [ $rc -eq 1 ] || fail "exit $rc, not 1"
    [ ! -e "$d/out.jsonl" ] || fail "an interrupted file run replaced its output"
    no_temporary_left
    ;;
list_fifo_INT)
    # A list of hex frames from a FIFO whose writer stays connected.
    mkfifo "$d/frames.txt"
    start_decoder --input-format hex -o "$d/out.txt" "$d/frames.txt"
    exec 3> "$d/frames.txt"
    echo 00 >&3
    sleep 0.5
    kill -INT $pid
    ended $pid || fail "still reading the list after the signal"
    exec 3>&-
    [ $rc -eq 1 ] || fail "exit $rc, not 1"
    [ ! -e "$d/out.txt" ] || fail "an interrupted file run replaced its output"
    grep -q 'interrupted while reading' "$d/err" || fail "the interruption is not told"
    no_temporary_left
    ;;
list_stdin_TERM)
    # The same on standard input: read to its end, so a signal leaves it
    # unfinished.
    mkfifo "$d/in"
    "$decoder" --input-format hex --stats - < "$d/in" 2> "$d/err" &
    pid=$!
    exec 3> "$d/in"
    echo 00 >&3
    sleep 0.5
    kill -TERM $pid
    ended $pid || fail "still reading the list after the signal"
    exec 3>&-
    [ $rc -eq 1 ] || fail "exit $rc, not 1"
    grep -q 'interrupted while reading -' "$d/err" || fail "the interruption is not told"
    ;;
*)
    fail "no case $case_name"
    ;;
esac
exit 0
