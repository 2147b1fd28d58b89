#!/bin/sh
# Runs the interception-and-kick trial against the real server and prints its summary.
#
#   tools/kick_trial.sh [-b BUILD_DIR] [-n TRIES] [-s SEED] [-k] [-- extra kick_trial options]
#
# The server, one kick_trial player and the trial_trainer run inside a private network
# namespace with only loopback, from a scratch folder under /tmp (the server writes its
# configuration into a folder named "~" there). The folder keeps the per-try table
# (trainer_tries.txt), the agent's events (agent_events.txt) and the programs' output;
# -k keeps it after the run, otherwise it is removed. The run is bounded by a time limit.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build="$here/../build-trial"
tries=50
seed=20240
keep=0
while [ $# -gt 0 ]; do
    case "$1" in
        -b) build=$2; shift 2 ;;
        -n) tries=$2; shift 2 ;;
        -s) seed=$2; shift 2 ;;
        -k) keep=1; shift ;;
        --) shift; break ;;
        *) echo "usage: $0 [-b BUILD_DIR] [-n TRIES] [-s SEED] [-k] [-- kick_trial options]" >&2; exit 2 ;;
    esac
done
build=$(cd "$build" && pwd)
for prog in "$build/tools/kick_trial" "$build/tools/trial_trainer"; do
    [ -x "$prog" ] || { echo "kick_trial.sh: $prog is not built" >&2; exit 1; }
done
command -v rcssserver >/dev/null || { echo "kick_trial.sh: rcssserver not on PATH" >&2; exit 1; }

work=$(mktemp -d /tmp/kick_trial.XXXXXX)
home_x=-10; home_y=0; target_x=10; target_y=0

# Seconds: generous for 50 tries (about 100 cycles each in synchronous mode).
limit=$((60 + tries * 6))

cat >"$work/run.sh" <<EOF
#!/bin/sh
ip link set lo up
cd "$work"
rcssserver server::coach=true server::synch_mode=true server::game_logging=false \
    server::text_logging=false server::keepaway=false >server.out 2>&1 &
server=\$!
sleep 1
"$build/tools/kick_trial" --team_name Trial --host 127.0.0.1 --port 6000 \
    --events agent_events.txt --target_x $target_x --target_y $target_y "\$@" >player.out 2>&1 &
player=\$!
sleep 0.5
"$build/tools/trial_trainer" --team Trial --unum 1 --tries $tries --seed $seed \
    --home $home_x $home_y --target $target_x $target_y --out trainer_tries.txt \
    --events agent_events.txt --trace trainer_trace.txt >summary.txt 2>trainer.err
status=\$?
kill \$player 2>/dev/null
sleep 0.3
kill \$server 2>/dev/null
wait
exit \$status
EOF
chmod +x "$work/run.sh"

status=0
timeout "$limit" unshare -n "$work/run.sh" "$@" || status=$?

cat "$work/summary.txt" 2>/dev/null || true
if [ -s "$work/trainer.err" ]; then
    echo "--- trainer messages"; head -20 "$work/trainer.err"
fi
if grep -q . "$work/player.out" 2>/dev/null; then
    echo "--- player messages (first lines)"; head -10 "$work/player.out"
fi
if [ "$keep" = 1 ]; then
    echo "files kept in $work"
else
    rm -rf "$work"
fi
exit $status
