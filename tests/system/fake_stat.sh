# A counter file of our own to stand at /proc/stat: per processor a steady busy share, advanced
# in place a few times a second. Sourced by the known-load tests.

# Every counter keeps nine digits, so each rewrite has the same length and overwrites the file in
# place: a reader never meets an empty or shortened file.
STAT_BASE=100000000
STAT_USER=()
STAT_IDLE=()

# Writes the file once from the loads (percentages) given, advancing each processor by 100 ticks
# of which the load's share is busy.
write_stat() { # file load...
  local file=$1 i=0 u text="" lines="" tu=0 ti=0
  shift
  for u in "$@"; do
    STAT_USER[i]=$((${STAT_USER[i]:-$STAT_BASE} + u))
    STAT_IDLE[i]=$((${STAT_IDLE[i]:-$STAT_BASE} + 100 - u))
    lines+=$(printf 'cpu%d %d 100000000 100000000 %d 100000000 100000000 100000000 100000000 0 0\n' \
      "$i" "${STAT_USER[i]}" "${STAT_IDLE[i]}")$'\n'
    tu=$((tu + STAT_USER[i]))
    ti=$((ti + STAT_IDLE[i]))
    i=$((i + 1))
  done
  text=$(printf 'cpu  %d 0 0 %d 0 0 0 0 0 0\n' "$tu" "$ti")$'\n'$lines
  text+=$'intr 0\nctxt 0\nbtime 0\nprocesses 1\nprocs_running 1\nprocs_blocked 0\n'
  printf '%s' "$text" 1<>"$file"
}

# Keeps advancing the file from the loads listed in a second file, which may change at any time.
feed_stat() { # file loads-file
  while :; do
    # shellcheck disable=SC2046
    write_stat "$1" $(cat "$2")
    sleep 0.2
  done
}
