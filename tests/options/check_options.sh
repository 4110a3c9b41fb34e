#!/bin/sh
# The command line as a person types it: each case runs vorhask with some options and checks
# the exit code and a piece of what it printed (standard output and error together).
#   check_options.sh <vorhask> <work folder>
set -u
bin=$1
work=$2
rm -rf "$work" && mkdir -p "$work/empty" "$work/noscenes/scenes" || exit 2
# An assets folder with the project settings but no scene list.
cp "$(dirname "$0")/../../assets/project.json" "$work/noscenes/project.json"

failures=0
check() { # <expected exit code> <expected text> <options...>
    code=$1
    text=$2
    shift 2
    out=$("$bin" --headless --seconds 0 --data-dir "$work/data" "$@" 2>&1)
    rc=$?
    if [ "$rc" -ne "$code" ] || ! printf '%s' "$out" | grep -qF -- "$text"; then
        echo "FAILED: vorhask $*: exit $rc (wanted $code), output:"
        printf '%s\n' "$out" | tail -5
        echo "  wanted to see: $text"
        failures=$((failures + 1))
    fi
}

# Seeds: whole numbers from 0 to 2^64 - 1, nothing else.
check 0 "seed=18446744073709551615" --seed 18446744073709551615
check 0 "seed=0" --seed 0
check 105 "'-5' is not a seed" --seed -5
check 105 "'18446744073709551616' is not a seed" --seed 18446744073709551616
check 105 "'12abc' is not a seed" --seed 12abc
# Times: plain messages, no range of 309 digits.
check 105 "'abc' is not a number of seconds" --dt abc
check 105 "0.5 is out of range: a frame time is from 0.001 to 0.25 seconds" --dt 0.5
check 105 "-3 is out of range: a run's length is 0 or more seconds" --seconds -3
# Help: the defaults and the scene names.
check 0 "EscenaJuego" --help
check 0 "1/60" --help
check 0 "demo (the renderer's test scene)" --help
# Assets: a folder without the game's data stops the run with a message and exit 2.
check 2 "has no usable project.json" --assets "$work/empty"
check 2 "has no usable project.json" --assets "$work/empty" --script /dev/null
check 2 "registers no scene" --assets "$work/noscenes"

if [ "$failures" -ne 0 ]; then
    echo "$failures case(s) failed"
    exit 1
fi
echo "every option case passed"
