#!/usr/bin/env bash
# Starts or stops the JACK server that the MIDI tests talk through: the dummy backend, no
# realtime, few ports so the shared memory stays small. Usage: jack-server.sh start|stop NAME DIR
# [CLIENT_TIMEOUT_MS]. VEXMORA_JACK_PERIOD sets the frames of a period (256 unless set).
set -u
action=$1 name=$2 dir=$3 client_timeout=${4:-}
period=${VEXMORA_JACK_PERIOD:-256}
pidfile="$dir/jackd.pid"
export JACK_NO_START_SERVER=1 JACK_NO_AUDIO_RESERVATION=1 JACK_DEFAULT_SERVER="$name"

case "$action" in
  start)
    mkdir -p "$dir"
    if [ -f "$pidfile" ] && kill -0 "$(cat "$pidfile")" 2>/dev/null; then
      kill -TERM "$(cat "$pidfile")"; sleep 0.5
    fi
    # Synchronous mode: every client runs in every cycle, so a late one loses no MIDI data. The
    # run's shared server waits 10 s (CLIENT_TIMEOUT_MS) for a client that a loaded machine
    # starves, not jackd's half second; a server that is to be stalled and stopped keeps the
    # default, or stopping it waits that long for each client left hanging.
    jackd -n "$name" --no-realtime --sync ${client_timeout:+-t "$client_timeout"} --port-max 128 -d dummy -r 48000 \
      -p "$period" >"$dir/jackd.log" 2>&1 &
    echo $! >"$pidfile"
    if ! jack_wait -w -t 10 >/dev/null 2>&1; then
      echo "jack-server: the JACK server did not start; its log:" >&2
      cat "$dir/jackd.log" >&2
      exit 1
    fi
    ;;
  stop)
    if [ -f "$pidfile" ]; then
      pid=$(cat "$pidfile")
      kill -TERM "$pid" 2>/dev/null
      waited=0
      while kill -0 "$pid" 2>/dev/null && [ $waited -lt 300 ]; do sleep 0.1; waited=$((waited + 1)); done
      [ $waited -gt 20 ] && echo "jack-server: the JACK server took $((waited / 10)) s to stop" >&2
      if kill -0 "$pid" 2>/dev/null; then
        echo "jack-server: the JACK server did not stop in 30 s; killed" >&2
        kill -KILL "$pid" 2>/dev/null
      fi
      rm -f "$pidfile"
    fi
    ;;
  *)
    echo "usage: $0 start|stop NAME DIR" >&2
    exit 2
    ;;
esac
