#!/bin/bash
# Runs a command and passes when it ends with the given status:
#   expect_status.sh STATUS COMMAND [ARGS...]
want=$1
shift
"$@"
got=$?
[ "$got" -eq "$want" ] && exit 0
echo "expected status $want, got $got" >&2
exit 1
