#!/bin/bash
# Starts the team against a running server: the goalie, ten field players and the coach.
#
#   start.sh [-h HOST] [-p PORT] [-t TEAM] [-P PLAYER] [-C COACH] [-c CONFIG_DIR] [-n]
#            [-- PLAYER_OPTIONS...]
#       all twelve processes; Ctrl-C (or SIGTERM) stops them all.
#   start.sh HOST DIR NUM
#       one process for tournament runners: NUM 1 is the goalie, 2..11 field players,
#       12 the coach; DIR is the team's directory (the one holding this script).
#
# Environment: PLAYER, COACH and CONFIG_DIR override the defaults below.

usage() {
    cat <<EOF
usage: $0 [-h host] [-p port] [-t team] [-P player] [-C coach] [-c config_dir] [-n] [-- player options]
       $0 HOST DIR NUM        (NUM 1 = goalie, 2..11 = field players, 12 = coach)
  -h host        server host (default localhost)
  -p port        player port (default 6000; the coach uses port + 2)
  -t team        team name (default Meridian)
  -P player      player program (default DIR/build/player/player)
  -C coach       coach program (default DIR/build/coach/coach)
  -c config_dir  formation directory (default DIR/formations)
  -n             start no coach
EOF
}

team_dir=$(cd "$(dirname "$0")" && pwd)
host=localhost
port=6000
team=Meridian
with_coach=1

# Starts process NUM of the team in the foreground (exec).
run_one() {
    local num=$1
    shift
    if [ "$num" -eq 12 ]; then
        exec "$coach" --host "$host" --port $((port + 2)) --team_name "$team" --use_team_graphic on "$@"
    elif [ "$num" -eq 1 ]; then
        exec "$player" --host "$host" --port "$port" --team_name "$team" --config_dir "$config_dir" \
            --player_number 1 --goalie "$@"
    else
        exec "$player" --host "$host" --port "$port" --team_name "$team" --config_dir "$config_dir" \
            --player_number "$num" "$@"
    fi
}

# The per-process form: three positional arguments, the last a number.
if [ $# -eq 3 ] && [ "${1#-}" = "$1" ] && [[ "$3" =~ ^[0-9]+$ ]]; then
    host=$1
    team_dir=$(cd "$2" 2>/dev/null && pwd) || { echo "$0: no directory '$2'" >&2; exit 1; }
    num=$3
    player=${PLAYER:-$team_dir/build/player/player}
    coach=${COACH:-$team_dir/build/coach/coach}
    config_dir=${CONFIG_DIR:-$team_dir/formations}
    if [ "$num" -lt 1 ] || [ "$num" -gt 12 ]; then
        echo "$0: NUM must be 1..12, not $num" >&2
        exit 1
    fi
    cd "$team_dir" || exit 1
    run_one "$num"
fi

player=${PLAYER:-$team_dir/build/player/player}
coach=${COACH:-$team_dir/build/coach/coach}
config_dir=${CONFIG_DIR:-$team_dir/formations}

while [ $# -gt 0 ]; do
    case "$1" in
        -h) host=$2; shift 2 ;;
        -p) port=$2; shift 2 ;;
        -t) team=$2; shift 2 ;;
        -P) player=$2; shift 2 ;;
        -C) coach=$2; shift 2 ;;
        -c) config_dir=$2; shift 2 ;;
        -n) with_coach=0; shift ;;
        --help) usage; exit 0 ;;
        --) shift; break ;;
        *) echo "$0: unknown option '$1'" >&2; usage >&2; exit 1 ;;
    esac
done

for prog in "$player" $([ $with_coach -eq 1 ] && echo "$coach"); do
    if [ ! -x "$prog" ]; then
        echo "$0: '$prog' is not an executable program" >&2
        exit 1
    fi
done
if [ ! -d "$config_dir" ]; then
    echo "$0: no formation directory '$config_dir'" >&2
    exit 1
fi

pids=()
stop_all() {
    trap - INT TERM HUP
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null
    done
    wait
    exit 0
}
trap stop_all INT TERM HUP

# The goalie first, so that it gets number 1; the others in order; the coach last.
for num in 1 2 3 4 5 6 7 8 9 10 11; do
    ( run_one "$num" "$@" ) &
    pids+=($!)
    sleep 0.2
done
if [ $with_coach -eq 1 ]; then
    ( run_one 12 ) &
    pids+=($!)
fi

wait
