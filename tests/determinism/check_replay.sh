#!/bin/sh
# Plays replay.scn four times at once and compares the state hashes it prints every second:
# one seed twice, and once more with another navmesh thread count, must give the same
# sequence; another seed, which wakes the player in another room, must not.
#   check_replay.sh <vorhask> <script> <work folder>
set -u
bin=$1
script=$2
work=$3
rm -rf "$work" && mkdir -p "$work" || exit 2

seed=1
other_seed=2 # wakes in another room than seed 1

play() { # <run name> <options...>
    name=$1
    shift
    "$bin" --headless --data-dir "$work/$name" --script "$script" "$@" \
        >"$work/$name.out" 2>"$work/$name.err"
    echo $? >"$work/$name.rc"
}
play first --seed $seed --nav-threads 4 &
play again --seed $seed --nav-threads 4 &
play threads --seed $seed --nav-threads 1 &
play other --seed $other_seed --nav-threads 4 &
wait

for name in first again threads other; do
    if [ "$(cat "$work/$name.rc")" != 0 ]; then
        echo "run '$name' failed (exit code $(cat "$work/$name.rc")):"
        tail -n 20 "$work/$name.err"
        exit 1
    fi
    grep -E '^\{"ok":true,"value":"[0-9a-f]{16}"\}$' "$work/$name.out" >"$work/$name.hashes"
done

count=$(wc -l <"$work/first.hashes")
if [ "$count" -lt 10 ]; then
    echo "expected a hash for every second of the run, got $count"
    exit 1
fi
if [ "$(sort -u "$work/first.hashes" | wc -l)" -lt "$count" ]; then
    echo "the state hash stood still between two seconds of a moving game:"
    cat "$work/first.hashes"
    exit 1
fi
for name in again threads; do
    if ! cmp -s "$work/first.hashes" "$work/$name.hashes"; then
        echo "run '$name' did not replay run 'first' (hashes: first, $name):"
        diff "$work/first.hashes" "$work/$name.hashes"
        exit 1
    fi
done

room() { grep -oE '"Habitacion[0-9]+"' "$work/$1.out" | head -n 1; }
if [ "$(room first)" = "$(room other)" ]; then
    echo "seeds $seed and $other_seed both wake in $(room first): choose another other_seed"
    exit 1
fi
if cmp -s "$work/first.hashes" "$work/other.hashes"; then
    echo "seed $other_seed replayed seed $seed although it woke in another room"
    exit 1
fi
echo "$count hashes replayed; seed $other_seed differs"
