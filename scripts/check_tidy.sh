#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy over every C++ source of
# the project that the build compiles, in parallel; fails on any finding.
#   scripts/check_tidy.sh [build-dir] [jobs]
# A file that passed is not parsed again while nothing it is made of has
# changed: its compile command, its own text and every header it includes
# (as the build's last compile of it recorded them), .clang-tidy and the
# clang-tidy program. Those passes are kept in <build-dir>/tidy-passed/;
# PLINTHAR_TIDY_ALL=1 checks every file all the same. clang-tidy reads the
# build's compile commands without the compiler's precompiled headers, from
# <build-dir>/tidy-commands/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
jobs=${2:-$(nproc)}
if [[ ! -f "$build/compile_commands.json" ]]; then
    echo "no $build/compile_commands.json: configure the build first" >&2
    exit 1
fi
exec python3 - "$top" "$build" "$jobs" <<'PY'
import concurrent.futures, hashlib, json, os, re, shlex, subprocess, sys

top, build, jobs = sys.argv[1], sys.argv[2], int(sys.argv[3])
# The generated sources of the build (moc) are not the project's.
ours = re.compile("^" + re.escape(top) +
                  r"/(model|platform|widgets|wizard|preview|disc|tools|bench|tests)/.*\.cpp$")


# The compiler's precompiled header is of no use to clang: each file is
# parsed with the headers it includes itself.
def without_pch(args):
    out, i = [], 0
    while i < len(args):
        if args[i] == "-include" and args[i + 1:i + 2] and args[i + 1].endswith("/cmake_pch.hxx"):
            i += 2
            continue
        if args[i] != "-Winvalid-pch": out.append(args[i])
        i += 1
    return out

entries = {}
for e in json.load(open(os.path.join(build, "compile_commands.json"))):
    path = os.path.normpath(os.path.join(e["directory"], e["file"]))
    if ours.match(path) and path not in entries:  # clang-tidy, too, takes a file's first command
        args = shlex.split(e["command"]) if "command" in e else e["arguments"]
        entries[path] = {"directory": e["directory"], "file": e["file"], "arguments": without_pch(args)}
commands = os.path.join(build, "tidy-commands")
os.makedirs(commands, exist_ok=True)
with open(os.path.join(commands, "compile_commands.json"), "w") as f:
    json.dump(list(entries.values()), f, indent=1)

# What the build's last compile of each object read: `ninja -t deps`.
deps, obj = {}, None
if os.path.exists(os.path.join(build, "build.ninja")):
    out = subprocess.run(["ninja", "-C", build, "-t", "deps"], capture_output=True, text=True)
    for line in out.stdout.splitlines():
        if line and not line[0].isspace():
            obj = line.split(":")[0] if line.endswith("(VALID)") else None
            if obj: deps[obj] = []
        elif obj and line.strip():
            deps[obj].append(line.strip())

hashes = {}
def digest(path):
    if path not in hashes:
        try:
            with open(path, "rb") as f: hashes[path] = hashlib.sha256(f.read()).hexdigest()
        except OSError:
            hashes[path] = "missing"
    return hashes[path]

tool = subprocess.run(["clang-tidy", "--version"], capture_output=True, text=True).stdout
common = tool + digest(os.path.join(top, ".clang-tidy"))
def key(path, entry):
    args = entry["arguments"]
    if "-o" not in args: return None
    read = deps.get(args[args.index("-o") + 1])
    if not read or os.path.normpath(os.path.join(build, read[0])) != path: return None
    h = hashlib.sha256((common + json.dumps(args)).encode())
    for dep in read: h.update((dep + digest(os.path.join(build, dep))).encode())
    return h.hexdigest()

passed = os.path.join(build, "tidy-passed")
os.makedirs(passed, exist_ok=True)
every = os.environ.get("PLINTHAR_TIDY_ALL") == "1"
todo, current = [], set()
for path, entry in sorted(entries.items()):
    k = key(path, entry)
    current.add(k)
    if every or not k or not os.path.exists(os.path.join(passed, k)): todo.append((path, k))
# The longest first (by size), so that no long file starts last.
todo.sort(key=lambda item: -os.path.getsize(item[0]))
# Passes of files as they no longer are will not be asked for again.
for old in set(os.listdir(passed)) - current: os.remove(os.path.join(passed, old))

def tidy(item):
    path, k = item
    run = subprocess.run(["clang-tidy", "-quiet", "-p", commands, path],
                         capture_output=True, text=True)
    text = run.stdout + run.stderr
    found = [l for l in text.splitlines() if re.search(r"(warning|error): ", l)]
    if run.returncode != 0 and not found: found = [path + ": clang-tidy failed:\n" + text]
    if not found and k: open(os.path.join(passed, k), "w").close()
    return found

with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
    findings = sorted({l for found in pool.map(tidy, todo) for l in found})
print(f"clang-tidy checked {len(todo)} of {len(entries)} files; the others passed unchanged.")
if findings:
    print("\n".join(findings), file=sys.stderr)
    print("clang-tidy found problems.", file=sys.stderr)
    sys.exit(1)
print("clang-tidy found nothing.")
PY
