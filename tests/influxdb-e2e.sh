#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The bundled sample log posted to a real time series database (the
# Debian influxd, 1.x) and read back through its query API: the beacon
# count, tags and values exactly as sent; beacons under one reception stamp
# each a point of their own, also when the log is posted again; a batch the
# server stores only in part (a beacon older than the retention policy)
# counted line by line. The server runs with its own
# configuration and data in a temporary folder, on free loopback ports, with
# usage reporting off, and is stopped here.
# The same log decoded with the beacon's definition (--satellite) stores a
# point per beacon with integers as integers, tagged with the definition's id,
# also from a hex list without reception times.
# usage: influxdb-e2e.sh ORVANTA-DECODE SAMPLE.kss BEACON.ksy
set -u
. "$(dirname "$0")/free-port.sh"
decode=$1
sample=$2
satellite=$3

if ! command -v influxd >/dev/null 2>&1; then
    echo "influxd is not installed (scripts/install-deps installs influxdb)"
    exit 1
fi

work=$(mktemp -d)
pid=""
cleanup() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

fail() {
    echo "FAIL: $*"
    for f in "$work"/*.log "$work"/*.err "$work"/*.json; do
        [ -f "$f" ] && { echo "--- $f"; tail -20 "$f"; }
    done
    exit 1
}

# POST to the server's HTTP API; the answer's body on standard output.
post() {
    perl -MHTTP::Tiny -e '
        my ($url, $query) = @ARGV;
        my $r = HTTP::Tiny->new(timeout => 5)->post_form($url, { q => $query });
        print $r->{content};
        exit($r->{success} ? 0 : 1);' "$1" "$2"
}

http=$(free_port)
rpc=$(free_port)
while [ "$rpc" = "$http" ]; do rpc=$(free_port); done
cat > "$work/influxdb.conf" <<CONF
reporting-disabled = true
bind-address = "127.0.0.1:$rpc"
[meta]
  dir = "$work/meta"
[data]
  dir = "$work/data"
  wal-dir = "$work/wal"
  query-log-enabled = false
[http]
  enabled = true
  bind-address = "127.0.0.1:$http"
  log-enabled = false
[monitor]
  store-enabled = false
[continuous_queries]
  enabled = false
[subscriber]
  enabled = false
CONF
HOME=$work influxd -config "$work/influxdb.conf" > "$work/influxd.log" 2>&1 &
pid=$!

base="http://127.0.0.1:$http"
i=0
until post "$base/query" "SHOW DATABASES" > /dev/null 2>&1; do
    i=$((i + 1))
    [ $i -gt 100 ] && fail "influxd did not answer within 20 s"
    kill -0 "$pid" 2>/dev/null || fail "influxd stopped"
    sleep 0.2
done
post "$base/query" "CREATE DATABASE orvanta" > "$work/create.json" || fail "creating the database"

"$decode" --influx-url "$base/write?db=orvanta" "$sample" > "$work/decode.log" 2> "$work/decode.err" \
    || fail "orvanta-decode --influx-url"
grep -qx "orvanta-decode: $base/write?db=orvanta&precision=ns: 120 lines sent, 0 not sent" \
    "$work/decode.err" || fail "the counts on standard error"
[ -s "$work/decode.log" ] && fail "posting wrote to standard output"

# Each answer must hold the text exactly.
expect() {
    post "$base/query?db=orvanta" "$1" > "$work/answer.json" || fail "query: $1"
    grep -qF "$2" "$work/answer.json" || fail "query: $1: expected $2"
}
expect "SELECT count(abs_sd_log_block), count(adcs_img_pkts) FROM orvanta" \
       '"values":[["1970-01-01T00:00:00Z",120,120]]'
expect "SELECT count(abs_sd_log_block) FROM orvanta WHERE satellite = 'ORVSAT' AND time_source = 'rx'" \
       '"values":[["1970-01-01T00:00:00Z",120]]'
# A point lies at its reception stamp, its on-board second (modulo a
# million) in the nanoseconds below the stamp's millisecond.
expect "SELECT radio_temp, radio_temp_2, eps_3v3_volt, batt_temp_1, adcs_velo_x FROM orvanta LIMIT 1" \
       '"values":[["2018-06-05T11:05:00.000468663Z",0,-10,3.2640000000000002,19.663333991364617,-0.08454570919275284]]'
expect "SELECT adcs_att_b0, bytes_sent, pv1_curr FROM orvanta ORDER BY time DESC LIMIT 1" \
       '"values":[["2018-06-05T14:36:32.000481233Z",0.7958629727363586,22320,339.86000000000007]]'

# The sample's beacons with other reception stamps: "first" keeps the first
# stamp alone, so that it carries over to every beacon; "recent" stamps
# every beacon but the first a few minutes ago.
restamp() {
    perl -e '
        use POSIX qw(strftime);
        my $mode = shift;
        local $/; binmode STDIN; binmode STDOUT;
        my ($stamps, $beacons, @out) = (0, 0);
        for my $frame (split /\xC0/, <STDIN>, -1) {
            (my $bytes = $frame) =~ s/\xDB\xDC/\xC0/g;
            $bytes =~ s/\xDB\xDD/\xDB/g;
            if (length($bytes) == 20 && $stamps++ > 0) {
                next if $mode eq "first";
                $frame = substr($bytes, 0, 1) .
                         strftime("%Y-%m-%d %H:%M:%S", gmtime(time() - 600 + $stamps));
            }
            $beacons++ if length($bytes) == 187;
            push @out, $frame;
        }
        die "no beacons\n" unless $beacons == 120 && $stamps == 120;
        print join("\xC0", @out);' "$1" < "$sample"
}

# One stamp for the whole log: 120 points, and as many after a second run.
restamp first > "$work/first.kss" || fail "making the log of one stamp"
post "$base/query" "CREATE DATABASE shared" > /dev/null || fail "creating the shared database"
for run in 1 2; do
    "$decode" --influx-url "$base/write?db=shared" "$work/first.kss" 2> "$work/shared.err" \
        || fail "posting the log of one stamp, run $run"
    grep -q ": 120 lines sent, 0 not sent" "$work/shared.err" || fail "run $run's counts"
    post "$base/query?db=shared" "SELECT count(abs_sd_log_block) FROM orvanta" > "$work/answer.json"
    grep -qF '"values":[["1970-01-01T00:00:00Z",120]]' "$work/answer.json" \
        || fail "beacons under one stamp after run $run: $(cat "$work/answer.json")"
done

# A retention policy of an hour: the first beacon, of 2018, is dropped, the
# other 119 stored and counted sent.
post "$base/query" "CREATE DATABASE kept WITH DURATION 1h" > /dev/null || fail "creating kept"
restamp recent > "$work/recent.kss" || fail "making the recent log"
"$decode" --influx-url "$base/write?db=kept" "$work/recent.kss" 2> "$work/kept.err" \
    && fail "a beacon not stored, yet exit status 0"
grep -q ": 119 lines sent, 1 not sent" "$work/kept.err" || fail "the partial write's counts"
grep -q "1 line refused, not sent again" "$work/kept.err" || fail "the partial write's message"
post "$base/query?db=kept" "SELECT count(abs_sd_log_block) FROM orvanta" > "$work/answer.json"
grep -qF ',119]]' "$work/answer.json" || fail "points kept: $(cat "$work/answer.json")"

# A satellite defined by data: its fields as their own types, its id as tag.
post "$base/query" "CREATE DATABASE sats" > /dev/null || fail "creating the sats database"
"$decode" --satellite "$satellite" --influx-url "$base/write?db=sats" "$sample" \
    2> "$work/sats.err" || fail "posting with the definition: $(cat "$work/sats.err")"
grep -q ": 120 lines sent, 0 not sent" "$work/sats.err" || fail "the definition's counts"
post "$base/query?db=sats" \
    "SELECT count(cdh_5v), sum(cmd_counts) FROM orvanta WHERE satellite = 'orvanta'" \
    > "$work/answer.json"
grep -qF '"values":[["1970-01-01T00:00:00Z",120,' "$work/answer.json" \
    || fail "the definition's points: $(cat "$work/answer.json")"
post "$base/query?db=sats" "SHOW FIELD KEYS FROM orvanta" > "$work/answer.json"
grep -qF '["abs_sd_log_block","integer"]' "$work/answer.json" \
    && grep -qF '["cdh_5v","float"]' "$work/answer.json" \
    || fail "the definition's field types: $(cat "$work/answer.json")"

# The same beacons as a hex list, without reception times: each a point of
# its own all the same, at the run's start.
perl -e '
    local $/; binmode STDIN;
    for my $frame (split /\xC0/, <STDIN>) {
        $frame =~ s/\xDB\xDC/\xC0/g;
        $frame =~ s/\xDB\xDD/\xDB/g;
        print unpack("H*", substr($frame, 1)), "\n" if length($frame) == 187;
    }' < "$sample" > "$work/frames.txt" || fail "making the hex list"
post "$base/query" "CREATE DATABASE untimed" > /dev/null || fail "creating the untimed database"
"$decode" --satellite "$satellite" --input-format hex --influx-url "$base/write?db=untimed" \
    "$work/frames.txt" 2> "$work/untimed.err" || fail "posting the hex list: $(cat "$work/untimed.err")"
grep -q ": 120 lines sent, 0 not sent" "$work/untimed.err" || fail "the hex list's counts"
post "$base/query?db=untimed" \
    "SELECT count(cdh_5v) FROM orvanta WHERE time_source = 'run'" > "$work/answer.json"
grep -qF ',120]]' "$work/answer.json" || fail "the hex list's points: $(cat "$work/answer.json")"

# Live: the beacons reach the database while the input is still open.
post "$base/query" "CREATE DATABASE live" > /dev/null || fail "creating the live database"
mkfifo "$work/live"
"$decode" --influx-url "$base/write?db=live" - < "$work/live" 2> "$work/live.err" &
live=$!
exec 3> "$work/live"
cat "$sample" >&3
i=0
until post "$base/query?db=live" "SELECT count(abs_sd_log_block) FROM orvanta" |
        grep -qF '"values":[["1970-01-01T00:00:00Z",120]]'; do
    i=$((i + 1))
    [ $i -gt 50 ] && fail "the live beacons did not arrive while the input was open"
    sleep 0.2
done
exec 3>&-
wait "$live" || fail "the live run's exit status"
grep -q ": 120 lines sent, 0 not sent" "$work/live.err" || fail "the live run's counts"

# Every query of the packaged dashboard finds its series, with the
# dashboard's variables as Grafana fills them for "All" and the last 100 years.
dashboard=$(dirname "$0")/../packaging/grafana-dashboard.json
perl -MJSON::PP -e '
    local $/; my $d = decode_json(<STDIN>);
    for my $p (@{$d->{panels}}) {
        for my $t (@{$p->{targets} || []}) {
            my $q = $t->{query};
            $q =~ s/\$satellite|\$station/.*/g;
            $q =~ s/\$timeFilter/time > now() - 36500d/g;
            $q =~ s/\$__interval/1m/g;
            print "$q\n";
        }
    }' < "$dashboard" > "$work/dashboard.queries" || fail "reading the dashboard"
[ "$(wc -l < "$work/dashboard.queries")" -ge 20 ] || fail "the dashboard has too few queries"
while IFS= read -r query; do
    expect "$query" '"series":[{"name":"orvanta"'
done < "$work/dashboard.queries"
exit 0
