#!/usr/bin/env bash
# Mutation run of the core: seeds one fault at a time from mutants.txt into a
# scratch clone of the committed tree, rebuilds the core tests and runs them.
# A mutant that some test fails on is KILLED; one that every test passes is
# SURVIVED and wants a test (or, when no test can tell it from the program,
# the mark "equivalent" with a reason in the table). Runs on demand, not in CI.
#
#   bash tests/mutation/run.sh                 every mutant of the table
#   bash tests/mutation/run.sh NAME...         only these
#   CHECK_ONLY=1 bash tests/mutation/run.sh    only check that every mutant applies
#
# Settings (environment): JOBS (build and test jobs, default 1), TEST_TIMEOUT
# (seconds per test, default 60), MUTATION_DIR (a scratch directory to keep
# and reuse across runs, so the next run builds incrementally; by default a
# fresh temporary one, removed at the end), RUN_EQUIVALENTS=1 (run the
# mutants marked equivalent too), CTEST_EXCLUDE (tests left out, default the
# random kill test, whose verdict would change from run to run).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(git -C "$here" rev-parse --show-toplevel)
table=${MUTANTS:-$here/mutants.txt}
jobs=${JOBS:-1}
test_timeout=${TEST_TIMEOUT:-60}
exclude=${CTEST_EXCLUDE-crash_kill_saves}
separator=' @@ '

die() {
  echo "run.sh: $*" >&2
  exit 2
}

# The table: name @@ file @@ original text @@ replacement [@@ equivalent: reason]
# "<drop>" as the replacement removes the original text; "<nl>" in either
# text stands for a line break.
names=() files=() originals=() replacements=() equivalents=()
line_number=0
while IFS= read -r line || [[ -n $line ]]; do
  line_number=$((line_number + 1))
  [[ -z ${line//[[:space:]]/} || $line =~ ^[[:space:]]*# ]] && continue
  fields=()
  rest=$line
  while [[ $rest == *"$separator"* ]]; do
    fields+=("${rest%%"$separator"*}")
    rest=${rest#*"$separator"}
  done
  fields+=("$rest")
  if ((${#fields[@]} < 4 || ${#fields[@]} > 5)); then
    die "$table:$line_number: want 4 or 5 fields separated by '$separator', got ${#fields[@]}"
  fi
  note=${fields[4]:-}
  if [[ -n $note && $note != equivalent:* ]]; then
    die "$table:$line_number: a fifth field must read 'equivalent: reason'"
  fi
  for name in "${names[@]}"; do
    [[ $name == "${fields[0]}" ]] && die "$table:$line_number: the name ${fields[0]} is used twice"
  done
  names+=("${fields[0]}")
  files+=("${fields[1]}")
  originals+=("${fields[2]}")
  replacement=${fields[3]}
  [[ $replacement == "<drop>" ]] && replacement=
  replacements+=("$replacement")
  equivalents+=("$note")
done <"$table"
((${#names[@]} > 0)) || die "no mutants in $table"

# Which mutants to run: all, or those named on the command line.
selected=()
if (($# == 0)); then
  selected=("${!names[@]}")
else
  for wanted in "$@"; do
    found=
    for i in "${!names[@]}"; do
      [[ ${names[$i]} == "$wanted" ]] && selected+=("$i") && found=1
    done
    [[ -n $found ]] || die "no mutant named $wanted in $table"
  done
fi

# How often the original text occurs in the file.
occurrences() {
  FROM=$2 perl -0777 -ne 'BEGIN { ($f = $ENV{FROM}) =~ s/<nl>/\n/g } $n = () = /\Q$f\E/g; print $n' "$1"
}

# Every mutant must hit exactly one place, or the table is out of date.
check_table() {
  local root=$1 bad=0 i count
  for i in "${selected[@]}"; do
    if [[ ! -f $root/${files[$i]} ]]; then
      echo "BAD TABLE ${names[$i]}: no file ${files[$i]}" >&2
      bad=1
      continue
    fi
    count=$(occurrences "$root/${files[$i]}" "${originals[$i]}")
    if [[ $count != 1 ]]; then
      echo "BAD TABLE ${names[$i]}: the original text occurs $count times in ${files[$i]}" \
        "(it must occur exactly once): ${originals[$i]}" >&2
      bad=1
    fi
  done
  ((bad == 0)) || die "the table does not fit the tree at $root"
}

if [[ -n ${CHECK_ONLY:-} ]]; then
  check_table "$repo"
  echo "every mutant applies exactly once in $repo"
  exit 0
fi

# The scratch clone of the committed tree.
head=$(git -C "$repo" rev-parse HEAD)
if [[ -n ${MUTATION_DIR:-} ]]; then
  scratch=$MUTATION_DIR
  mkdir -p "$scratch"
else
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/vespria-mutation.XXXXXX")
  trap 'rm -rf "$scratch"' EXIT
fi
src=$scratch/src
build=$scratch/build
if [[ -d $src/.git ]]; then
  git -C "$src" fetch -q "$repo" "$head"
  git -C "$src" checkout -q --force --detach "$head"
else
  git clone -q --no-checkout "$repo" "$src"
  git -C "$src" checkout -q --detach "$head"
fi
git -C "$src" clean -qfdx
check_table "$src"

ctest_args=(--test-dir "$build" --timeout "$test_timeout" --stop-on-failure -j "$jobs")
[[ -n $exclude ]] && ctest_args+=(-E "$exclude")

build_core() {
  nice cmake --build "$build" -j "$jobs" >"$scratch/build.log" 2>&1
}

echo "source $head, built in $build"
start=$SECONDS
nice cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVESPRIA_CORE_ONLY=ON \
  -DVESPRIA_BENCH=OFF >"$scratch/configure.log" 2>&1 || die "configure failed: $scratch/configure.log"
build_core || die "the unmutated core does not build: $scratch/build.log"
nice ctest "${ctest_args[@]}" >"$scratch/test.log" 2>&1 ||
  die "the unmutated core fails its tests: $scratch/test.log"
echo "unmutated build and tests: $((SECONDS - start)) s"

killed=0 survived=0 unbuilt=0 equivalent=0
survivors=()
for i in "${selected[@]}"; do
  name=${names[$i]}
  file=${files[$i]}
  if [[ -n ${equivalents[$i]} && -z ${RUN_EQUIVALENTS:-} ]]; then
    equivalent=$((equivalent + 1))
    printf '%-10s %s (%s)\n' EQUIVALENT "$name" "${equivalents[$i]#equivalent: }"
    continue
  fi
  started=$SECONDS
  FROM=${originals[$i]} TO=${replacements[$i]} perl -0777 -pi -e \
    'BEGIN { ($f = $ENV{FROM}) =~ s/<nl>/\n/g; ($t = $ENV{TO}) =~ s/<nl>/\n/g }
      s/\Q$f\E/$t/' "$src/$file"
  if git -C "$src" diff --quiet -- "$file"; then
    git -C "$src" checkout -q -- "$file"
    die "$name: the substitution changed nothing in $file"
  fi
  verdict=
  if ! build_core; then
    verdict="NOT BUILT"
    unbuilt=$((unbuilt + 1))
    detail="see a build of it by hand"
  elif nice ctest "${ctest_args[@]}" >"$scratch/test.log" 2>&1; then
    verdict=SURVIVED
    survived=$((survived + 1))
    survivors+=("$name")
    detail="every test passed"
  else
    verdict=KILLED
    killed=$((killed + 1))
    detail=$(sed -n '/The following tests FAILED/,$p' "$scratch/test.log" |
      sed -n 's/^[[:space:]]*[0-9]* - \([^ ]*\).*$/\1/p' | head -n 1)
    detail="by ${detail:-a failing test}"
  fi
  # Back to the committed text, with a new time stamp so the next build
  # recompiles what the mutant changed.
  git -C "$src" checkout -q -- "$file"
  printf '%-10s %s (%s, %d s)\n' "$verdict" "$name" "$detail" $((SECONDS - started))
  [[ $verdict == "NOT BUILT" ]] && echo "           $name does not compile: fix its line in the table" >&2
done
build_core || true

scored=$((killed + survived))
echo
echo "killed $killed of $scored scored mutants" \
  "($equivalent marked equivalent and $unbuilt not built, both left out of the total)"
if ((scored > 0)); then
  echo "score: $killed / $scored = $((killed * 1000 / scored / 10)).$((killed * 1000 / scored % 10))%"
fi
((${#survivors[@]} == 0)) || echo "survivors: ${survivors[*]}"
echo "run time: $((SECONDS - start)) s"
((unbuilt == 0)) || exit 1
