#!/bin/bash
# Plays one full match of two copies of the team against rcssserver and keeps the logs.
#
#   tools/match.sh [-b BUILD_DIR] [-o OUT_DIR] [-r] [-d] [-T SECONDS] [-l LEFT] [-R RIGHT] [-n]
#                  [server::OPTION=VALUE ...] [-- PLAYER_OPTIONS...]
#
# The server and both teams (two start.sh runs) run inside a private network namespace with
# only loopback, from a scratch folder under /tmp (the server writes a folder named "~" into
# its current directory), everything on 127.0.0.1. By default the server runs synchronously
# and records every message the players send (the .rcl) beside the game log (the .rcg); each
# player writes one line per decision with its decision time into cycle_times/; with -d every
# player also writes its debug log (team decision level on) into debug_logs/.
# The run ends when the server ends the match or when the time limit is reached; then every
# process is stopped and the folder holding the logs is printed.
set -u

usage() {
    cat <<EOF
usage: $0 [options] [server::OPTION=VALUE ...] [-- player options]
  -b DIR         build folder holding player/player and coach/coach (default: build beside tools/)
  -o DIR         output folder for the logs (default: the scratch folder /tmp/match.XXXXXX)
  -r             real time: no synchronous mode
  -d             players write their debug logs (--debug --debug_team) into debug_logs/
  -T SECONDS     time limit of the whole run (default 900 synchronous, 1500 real time)
  -l NAME        left team name (default Alpha)
  -R NAME        right team name (default Beta)
  -n             start no coaches
  -S OPTION      one more server option (same as a bare server::OPTION=VALUE argument)
  --help         this text
Arguments of the form server::NAME=VALUE (or player::...) are passed to rcssserver, e.g.
  server::half_time=300 server::penalty_shoot_outs=true server::nr_extra_halfs=0
Arguments after -- are passed to every player of both teams.
Kept in the output folder: the server's .rcg and .rcl, server.out, LEFT.out/LEFT.err and
RIGHT.out/RIGHT.err (each team's stdout and stderr), cycle_times/ (one file per player),
debug_logs/ with -d (one TEAM-UNUM.log per player).
EOF
}

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build="$root/build"
out=""
synch=1
limit=""
left=Alpha
right=Beta
coach_flag=""
debug_logs=0
server_opts=()
while [ $# -gt 0 ]; do
    case "$1" in
        -b) build=$2; shift 2 ;;
        -o) out=$2; shift 2 ;;
        -r) synch=0; shift ;;
        -d) debug_logs=1; shift ;;
        -T) limit=$2; shift 2 ;;
        -l) left=$2; shift 2 ;;
        -R) right=$2; shift 2 ;;
        -n) coach_flag="-n"; shift ;;
        -S) server_opts+=("$2"); shift 2 ;;
        server::*|player::*|CSVSaver::*) server_opts+=("$1"); shift ;;
        --help|-h) usage; exit 0 ;;
        --) shift; break ;;
        *) echo "match.sh: unknown argument '$1'" >&2; usage >&2; exit 2 ;;
    esac
done
player_opts=("$@")

build=$(cd "$build" 2>/dev/null && pwd) || { echo "match.sh: no build folder '$build'" >&2; exit 1; }
for prog in "$build/player/player" $([ -z "$coach_flag" ] && echo "$build/coach/coach"); do
    [ -x "$prog" ] || { echo "match.sh: $prog is not built" >&2; exit 1; }
done
command -v rcssserver >/dev/null || { echo "match.sh: rcssserver not on PATH" >&2; exit 1; }
if [ "$left" = "$right" ]; then
    echo "match.sh: the two team names must differ" >&2
    exit 2
fi
if [ -z "$limit" ]; then
    if [ $synch -eq 1 ]; then limit=900; else limit=1500; fi
fi

extra=""
if [ ${#player_opts[@]} -gt 0 ]; then
    extra=$(printf '%q ' "${player_opts[@]}")
fi

work=$(mktemp -d /tmp/match.XXXXXX)
mkdir -p "$work/cycle_times"
# The players write the debug log and the cycle-time file into one --log_dir: with -d that is
# debug_logs/, and the cycle-time files are moved to cycle_times/ after the match.
log_dir="$work/cycle_times"
debug_opts=""
if [ $debug_logs -eq 1 ]; then
    mkdir -p "$work/debug_logs"
    log_dir="$work/debug_logs"
    debug_opts="--debug --debug_team"
fi

if [ $synch -eq 1 ]; then
    mode_opts="server::synch_mode=true"
else
    mode_opts="server::synch_mode=false"
fi

# The script run inside the namespace. The server's own options come first so that the
# caller's server:: arguments override them.
cat >"$work/run.sh" <<EOF
#!/bin/bash
ip link set lo up
cd "$work"
rcssserver server::auto_mode=true $mode_opts server::record_messages=true \\
    server::game_logging=true server::text_logging=true \\
    server::game_log_dir=./ server::text_log_dir=./ server::keepaway=false \\
    server::coach=false "\$@" >server.out 2>&1 &
server=\$!
sleep 1
team() {
    "$root/start.sh" -h 127.0.0.1 -p 6000 -t "\$1" -P "$build/player/player" -C "$build/coach/coach" \\
        $coach_flag -- --debug_cycle_time --log_dir "$log_dir" $debug_opts $extra \\
        >"\$1.out" 2>"\$1.err" &
}
team "$left"
left_pid=\$!
sleep 3
team "$right"
right_pid=\$!
# The server quits by itself after the match in auto mode.
wait \$server
echo "server exit status \$?" >>server.out
for pid in \$left_pid \$right_pid; do
    kill \$pid 2>/dev/null
done
sleep 1
for pid in \$left_pid \$right_pid; do
    kill -9 \$pid 2>/dev/null
done
wait
EOF
chmod +x "$work/run.sh"

echo "match.sh: playing $left vs $right in $work (limit ${limit}s)"
status=0
# --kill-after: a stuck process still ends; the namespace dies with its last process.
timeout --kill-after=10 "$limit" unshare -n "$work/run.sh" "${server_opts[@]}" || status=$?
if [ $status -eq 124 ] || [ $status -eq 137 ]; then
    echo "match.sh: time limit of ${limit}s reached; everything was stopped" >&2
fi

if [ $debug_logs -eq 1 ]; then
    mv "$work"/debug_logs/*.cycle_time "$work/cycle_times"/ 2>/dev/null
fi
if [ -n "$out" ]; then
    mkdir -p "$out" || exit 1
    mv "$work"/*.rcg "$work"/*.rcl "$work"/*.out "$work"/*.err "$work/cycle_times" "$out"/ 2>/dev/null
    [ $debug_logs -eq 1 ] && mv "$work/debug_logs" "$out"/
    rm -rf "$work"
    dest=$(cd "$out" && pwd)
else
    dest=$work
fi

rcg=$(ls "$dest"/*.rcg 2>/dev/null | head -1)
rcl=$(ls "$dest"/*.rcl 2>/dev/null | head -1)
echo "match.sh: logs in $dest"
echo "  game log:  ${rcg:-(none)}"
echo "  text log:  ${rcl:-(none)}"
echo "  output:    $dest/server.out $dest/$left.out $dest/$left.err $dest/$right.out $dest/$right.err"
echo "  cycle times: $dest/cycle_times/"
logs_arg=""
if [ $debug_logs -eq 1 ]; then
    echo "  debug logs:  $dest/debug_logs/"
    logs_arg=" $dest/debug_logs"
fi
if [ -n "$rcg" ] && [ -x "$build/tools/match_stats" ]; then
    echo "  statistics: $build/tools/match_stats $rcg $rcl $dest/cycle_times$logs_arg"
fi
exit $status
