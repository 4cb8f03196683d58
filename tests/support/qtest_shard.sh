#!/usr/bin/env bash
# Runs shard K of N of a Qt Test program: its cases (each function, and each data row of a
# data-driven one, as -datatags lists them) are dealt out in turn, and each case of the shard runs
# in a process of its own. CTest then runs the shards of a slow test side by side; every case
# lies in exactly one shard, also one added later.
#
#   qtest_shard.sh PROGRAM K N
set -u
program=$1 shard=$2 shards=$3

listing=$("$program" -datatags) || { echo "qtest_shard.sh: $program -datatags failed" >&2; exit 1; }
mapfile -t cases <<<"$listing"
[ "${#cases[@]}" -gt 0 ] && [ -n "${cases[0]}" ] || { echo "qtest_shard.sh: no cases" >&2; exit 1; }

status=0 ran=0
for i in "${!cases[@]}"; do
    (( i % shards == shard )) || continue
    rest=${cases[$i]#* }        # without the class name
    function=${rest%% *}
    tag=${rest#"$function"}
    tag=${tag# }
    case_name=$function${tag:+:$tag}
    echo "== $case_name"
    "$program" "$case_name" || status=1
    ran=$((ran + 1))
done
echo "qtest_shard.sh: shard $shard of $shards ran $ran of ${#cases[@]} cases"
exit $status
