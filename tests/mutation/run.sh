#!/usr/bin/env bash
# Mutation run of every layer: seeds one fault at a time from mutants.txt into
# a scratch clone of the committed tree, rebuilds only the test programs that
# compile the mutated file (as a source or through a header, as ninja's
# dependency log records it) and runs them, those of the file's own layer
# first, each stopping at its first failure. A mutant that some test fails on
# is KILLED; one that every test reaching it passes is SURVIVED and wants a
# test (or, when no test can tell it from the program, the mark "equivalent"
# with a reason in the table). A mutant whose file no test program of the
# build compiles is refused before anything runs: it could only survive.
# The user's tree is never touched, and the clone gets its file back however
# the run ends (failure, Ctrl+C). Runs on demand, not in CI.
#
#   bash tests/mutation/run.sh                 every mutant of the table
#   bash tests/mutation/run.sh NAME...         only these
#   CHECK_ONLY=1 bash tests/mutation/run.sh    only check that every mutant applies
#
# Settings (environment): JOBS (build jobs, default 2), TEST_TIMEOUT (least
# seconds a test program may take, default 60; a program gets four times its
# unmutated time when that is more), MUTATION_DIR (the scratch directory, kept
# so the next run builds incrementally; default build-mutation/ in the
# repository, which git ignores), BUILD_TYPE (default RelWithDebInfo, as the
# worktrees build, so ccache, where installed, has the unmutated objects),
# RUN_EQUIVALENTS=1 (run the mutants marked equivalent too), CTEST_EXCLUDE
# (tests left out, default the random kill test, whose verdict would change
# from run to run, and the end-to-end runs under Xvfb, which drive the
# programs the unit tests cover).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(git -C "$here" rev-parse --show-toplevel)
table=${MUTANTS:-$here/mutants.txt}
jobs=${JOBS:-2}
test_timeout=${TEST_TIMEOUT:-60}
exclude=${CTEST_EXCLUDE-crash_kill_saves|^e2e_}
build_type=${BUILD_TYPE:-RelWithDebInfo}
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

# The scratch clone of the committed tree, its build inside it (as in a
# worktree, so the compiler sees the same relative paths and ccache hits).
head=$(git -C "$repo" rev-parse HEAD)
scratch=${MUTATION_DIR:-$repo/build-mutation}
mkdir -p "$scratch"
scratch=$(cd "$scratch" && pwd)
src=$scratch/src
build=$src/build
units=$scratch/units
logs=$scratch/logs
if [[ -d $src/.git ]]; then
  git -C "$src" fetch -q "$repo" "$head"
  git -C "$src" checkout -q --force --detach "$head"
else
  git clone -q --no-checkout "$repo" "$src"
  git -C "$src" checkout -q --detach "$head"
fi
git -C "$src" clean -qfdx -e /build
check_table "$src"
mkdir -p "$logs"

# The mutated file gets its committed text back however the run ends.
applied=
restore() {
  if [[ -n $applied ]]; then
    git -C "$src" checkout -q -- "$applied"
    applied=
  fi
}
trap restore EXIT
trap 'restore; echo "run.sh: interrupted; $src holds the committed tree" >&2; exit 130' INT
trap 'restore; exit 143' TERM

# Builds the units' programs (and what they link, and only that).
build_units() {
  local targets=() uid
  for uid in "$@"; do
    read -r -d '' -a more <"$units/$uid.targets" || true
    targets+=("${more[@]}")
  done
  nice ninja -C "$build" -j "$jobs" "${targets[@]}" >"$logs/build.log" 2>&1
}

# Runs one unit (or only its GoogleTest case $2), its output in
# $logs/<unit>.log; its status.
run_unit() {
  local uid=$1 limit=$test_timeout seconds
  if [[ -f $units/$uid.seconds ]]; then
    seconds=$(<"$units/$uid.seconds")
    ((seconds * 4 > limit)) && limit=$((seconds * 4))
  fi
  nice bash "$units/$uid.sh" "$limit" ${2:+"$2"} >"$logs/$uid.log" 2>&1
}

# The first GoogleTest case a unit's log names as failed, if any.
first_failed() {
  sed -n 's/^\[  FAILED  \] \([^ ,]*\).*/\1/p' "$logs/$1.log" | head -n 1
}

echo "source $head, built in $build"
start=$SECONDS
# The test lists are read when ctest starts, not after each link (the loop
# runs the programs itself); lld links the programs again faster.
linker=()
command -v ld.lld >/dev/null && linker=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld)
# ccache where it is installed; without it an empty launcher, which also
# clears the one a configure of the kept scratch build may have stored.
launcher=
command -v ccache >/dev/null && launcher=ccache
nice cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" \
  -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" -DVESPRIA_CORE_ONLY=OFF -DVESPRIA_BENCH=OFF \
  -DVESPRIA_FUZZ=OFF -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST "${linker[@]}" \
  >"$logs/configure.log" 2>&1 || die "configure failed: $logs/configure.log"
nice cmake --build "$build" -j "$jobs" >"$logs/build.log" 2>&1 ||
  die "the unmutated tree does not build: $logs/build.log"
python3 "$here/affected.py" units "$build" "$exclude" "$units" ||
  die "could not list the tests of $build"
echo "unmutated build: $((SECONDS - start)) s"

# The unmutated tree passes every unit; how long each takes orders them.
all_units=()
for f in "$units"/*.targets; do all_units+=("$(basename "$f" .targets)"); done
for uid in "${all_units[@]}"; do
  rm -f "$units/$uid.seconds"
  began=$SECONDS
  run_unit "$uid" || die "the unmutated tree fails $uid: $logs/$uid.log"
  echo $((SECONDS - began + 1)) >"$units/$uid.seconds"
done
echo "unmutated tests: $((SECONDS - start)) s in all (${#all_units[@]} test programs)"

# Which units reach each mutant's file; a file none reaches is refused.
declare -A reached=()
mutated_files=()
for i in "${selected[@]}"; do mutated_files+=("${files[$i]}"); done
while IFS=$'\t' read -r file list; do
  reached[$file]=$list
done < <(python3 "$here/affected.py" files "$build" "$src" "$units" $(printf '%s\n' "${mutated_files[@]}" | sort -u))
refused=0
for i in "${selected[@]}"; do
  if [[ -z ${reached[${files[$i]}]:-} ]]; then
    echo "REFUSED    ${names[$i]}: ${files[$i]} is compiled into no test program of this build," \
      "so no test could see it; fix its file in the table or the build" >&2
    refused=1
  fi
done
((refused == 0)) || die "mutants outside the build: nothing was run"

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
  applied=$file
  FROM=${originals[$i]} TO=${replacements[$i]} perl -0777 -pi -e \
    'BEGIN { ($f = $ENV{FROM}) =~ s/<nl>/\n/g; ($t = $ENV{TO}) =~ s/<nl>/\n/g }
      s/\Q$f\E/$t/' "$src/$file"
  if git -C "$src" diff --quiet -- "$file"; then
    restore
    die "$name: the substitution changed nothing in $file"
  fi
  verdict=SURVIVED
  detail="every test reaching it passed: ${reached[$file]}"
  for uid in ${reached[$file]}; do
    if ! build_units "$uid"; then
      verdict="NOT BUILT"
      detail="see $logs/$name.build.log"
      cp "$logs/build.log" "$logs/$name.build.log"
      break
    fi
    if ! run_unit "$uid"; then
      # A kill counts when the failure comes again: a test that depends on
      # timing on a loaded machine must not pass for a test of the mutant.
      failed=$(first_failed "$uid")
      cp "$logs/$uid.log" "$logs/$name.log"
      if run_unit "$uid" "$failed"; then
        echo "           $name: $uid failed once${failed:+ ($failed)} and passed again: not counted" >&2
        continue
      fi
      verdict=KILLED
      detail="by $uid${failed:+ $failed}"
      break
    fi
  done
  # Back to the committed text; its new time stamp makes the next build
  # recompile what the mutant changed (from ccache).
  restore
  case $verdict in
    KILLED) killed=$((killed + 1)) ;;
    SURVIVED) survived=$((survived + 1)) survivors+=("$name") ;;
    *) unbuilt=$((unbuilt + 1)) ;;
  esac
  printf '%-10s %s (%s, %d s)\n' "$verdict" "$name" "$detail" $((SECONDS - started))
  [[ $verdict == "NOT BUILT" ]] && echo "           $name does not compile: fix its line in the table" >&2
done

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
