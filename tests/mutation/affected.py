#!/usr/bin/env python3
"""The build graph for tests/mutation/run.sh: which tests a source file reaches.

    affected.py units BUILD EXCLUDE OUT
        Writes one test unit per test program that ctest runs, into OUT:
        <id>.targets (what ninja builds for it) and <id>.sh (runs it; the
        time limit in seconds is its first argument, and a GoogleTest case
        to run alone the second). A GoogleTest program
        is run once as a whole, not one process per case as ctest does;
        any other test (a script around programs of the build) through ctest.
        Tests whose names match EXCLUDE are left out.

    affected.py files BUILD SOURCE OUT FILE...
        For each FILE (relative to SOURCE) prints "FILE<TAB>unit unit ...":
        the units whose programs compile it (as a source or through a header
        in ninja's dependency log), those of the file's own layer first,
        then the quickest (OUT/<id>.seconds, from the run of the unmutated
        tree). A file no unit compiles prints "FILE<TAB>" and nothing else.
"""
import json
import os
import re
import shlex
import subprocess
import sys


def ninja(build, *args):
    return subprocess.run(["ninja", "-C", build, *args], check=True, capture_output=True,
                          text=True).stdout


def tests_of(build):
    out = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"], check=True,
                         capture_output=True, text=True).stdout
    for test in json.loads(out)["tests"]:
        props = {p["name"]: p["value"] for p in test.get("properties", [])}
        yield test["name"], test.get("command", []), props


def programs_in(command, build):
    """The programs of the build that a test command names."""
    root = os.path.realpath(build) + os.sep
    found = []
    for word in command:
        path = os.path.realpath(word) if os.path.isabs(word) else ""
        if path.startswith(root) and os.path.isfile(path) and os.access(path, os.X_OK):
            found.append(os.path.relpath(path, root))
    return found


def write_units(build, exclude, out):
    os.makedirs(out, exist_ok=True)
    for name in os.listdir(out):
        if name.endswith((".targets", ".sh")):
            os.remove(os.path.join(out, name))
    excluded = re.compile(exclude) if exclude else None
    gtest = {}  # program -> {"env", "cwd", "skip": [gtest filters left out]}
    scripts = []
    for name, command, props in tests_of(build):
        filters = [w for w in command[1:] if w.startswith("--gtest_filter=")]
        programs = programs_in(command[:1], build)
        if programs and filters:
            unit = gtest.setdefault(programs[0], {"env": props.get("ENVIRONMENT", []),
                                                  "cwd": props.get("WORKING_DIRECTORY", build),
                                                  "skip": [], "only": []})
            if excluded and excluded.search(name):
                unit["skip"].append(filters[0].split("=", 1)[1])
            else:
                unit["only"].append(filters[0].split("=", 1)[1])
            continue
        if excluded and excluded.search(name):
            continue
        programs = programs_in(command, build)
        if programs:  # a test of no program of the build cannot see a mutant
            scripts.append((name, programs))
    # A program that ctest also runs inside a wrapper (a private bus, a
    # keyring) needs it for those cases: on its own it runs only the cases
    # ctest runs it bare for, and the wrapped ones go through ctest.
    wrapped = {program for _, programs in scripts for program in programs}
    for program, unit in gtest.items():
        uid = os.path.basename(program)
        command = [os.path.join(os.path.realpath(build), program), "--gtest_brief=1",
                   "--gtest_fail_fast"]
        only = ":".join(unit["only"]) if program in wrapped else ""
        if only or unit["skip"]:
            command.append("--gtest_filter=" + only + ("-" + ":".join(unit["skip"]) if unit["skip"] else ""))
        with open(os.path.join(out, uid + ".targets"), "w") as f:
            f.write(program + "\n")
        with open(os.path.join(out, uid + ".sh"), "w") as f:
            f.write("cd %s || exit 2\n" % shlex.quote(unit["cwd"]))
            # A second argument names the one case to run again.
            f.write("exec env %s timeout --kill-after=10 \"$1\" %s ${2:+\"--gtest_filter=$2\"}\n" %
                    (" ".join(shlex.quote(e) for e in unit["env"]),
                     " ".join(shlex.quote(w) for w in command)))
    for name, programs in scripts:
        uid = "ctest-" + re.sub(r"[^A-Za-z0-9_.-]", "_", name)
        with open(os.path.join(out, uid + ".targets"), "w") as f:
            f.write("\n".join(sorted(set(programs))) + "\n")
        with open(os.path.join(out, uid + ".sh"), "w") as f:
            f.write("exec ctest --test-dir %s --timeout \"$1\" --output-on-failure -R %s\n" %
                    (shlex.quote(os.path.realpath(build)), shlex.quote("^" + re.escape(name) + "$")))


def objects_by_file(build):
    """Every file ninja's dependency log records, with the objects built from it."""
    objects = {}
    current = None
    for line in ninja(build, "-t", "deps").splitlines():
        if not line.strip():
            continue
        if not line.startswith(" "):
            current = line.split(":", 1)[0]
            continue
        path = os.path.realpath(os.path.join(build, line.strip()))
        objects.setdefault(path, set()).add(current)
    return objects


def write_affected(build, source, out, files):
    units = sorted(n[:-len(".targets")] for n in os.listdir(out) if n.endswith(".targets"))
    inputs = {}
    for uid in units:
        with open(os.path.join(out, uid + ".targets")) as f:
            targets = f.read().split()
        inputs[uid] = set(ninja(build, "-t", "inputs", *targets).split())

    def seconds(uid):
        try:
            with open(os.path.join(out, uid + ".seconds")) as f:
                return float(f.read())
        except (OSError, ValueError):
            return float("inf")

    def own_layer(uid, layer):
        with open(os.path.join(out, uid + ".targets")) as f:
            return any(t.startswith("tests/" + layer + "/") for t in f.read().split())

    objects = objects_by_file(build)
    for name in files:
        path = os.path.realpath(os.path.join(source, name))
        built = objects.get(path, set())
        reached = [u for u in units if inputs[u] & built]
        layer = name.split("/", 1)[0]
        reached.sort(key=lambda u: (not own_layer(u, layer), seconds(u), u))
        print(name + "\t" + " ".join(reached))


def main(argv):
    if len(argv) >= 4 and argv[0] == "units":
        write_units(argv[1], argv[2], argv[3])
    elif len(argv) >= 4 and argv[0] == "files":
        write_affected(argv[1], argv[2], argv[3], argv[4:])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
