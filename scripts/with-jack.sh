#!/usr/bin/env bash
# Runs a command against a JACK server of its own (the dummy backend, as the tests use) and
# stops the server afterwards. Usage: with-jack.sh NAME DIR COMMAND [ARGUMENTS]
set -u
name=$1 dir=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
server="$here/../tests/support/jack-server.sh"
"$server" start "$name" "$dir" || exit 1
export JACK_NO_START_SERVER=1 JACK_NO_AUDIO_RESERVATION=1 JACK_DEFAULT_SERVER="$name"
"$@"
status=$?
"$server" stop "$name" "$dir"
exit $status
