#!/usr/bin/env python3
"""Mutation check: does the test suite notice a change to a rule that decides play?

Each change of the lists (a file, an exact text in it, its replacement) is applied alone to a
scratch copy of the tree, the copy is rebuilt and the test programs it relinked are run; a
change that leaves every test passing is printed as "survived". The lists live in
tools/mutations/*.txt, one per area, in this form:

    # a comment
    @ player/roles/role_goalie.cpp          the file of the entries that follow
    - distFromSelf() < wm.self().catchableArea()      exact text, found once in the file
    + distFromSelf() > wm.self().catchableArea()      what it becomes
    -2 return true;                         "-N": the N-th place the text stands (from 1)
    + return false;

The text after "- " / "+ " is taken verbatim up to the end of the line (one line at most).
A text that is missing, or stands more than once without "-N", is an error of the list, and so
is a change that does not compile: both are reported apart from the survivors.

Usage: tools/mutation_check.py [--jobs N] [--scratch DIR] [--match TEXT] [--dry-run] [LIST ...]
(--dry-run only checks that every entry applies to the tree as it is, without building.)
Exit status 0 when every change was caught, 1 otherwise.
"""

import argparse
import dataclasses
import hashlib
import os
import queue
import shutil
import subprocess
import sys
import threading
import time
from pathlib import Path

import mutation_sites

ROOT = Path(__file__).resolve().parent.parent
# A test program that runs longer than this under a change is taken as caught (a mutant that
# loops forever would also fail the real suite by its time-out).
TEST_TIMEOUT_S = 300
# The real-server test plays a game when a server is installed; a rule change cannot be
# judged by it, and it is slow.
GTEST_FILTER = "-*RealServer*"
# The test program that holds most of a folder's tests, run first for a change there.
FIRST_PROGRAM = [
    ("rcsc/action/", "test_action"),
    ("rcsc/player/", "test_player"),
    ("rcsc/coach/", "test_coach"),
    ("rcsc/formation/", "test_formation"),
    ("rcsc/geom/", "test_geom"),
    ("rcsc/common/", "test_common"),
    ("rcsc/param/", "test_param"),
    ("rcsc/protocol/", "test_protocol"),
    ("rcsc/message/", "test_message"),
    ("rcsc/game/", "test_game"),
    ("player/", "test_player_program"),
    ("coach/", "test_coach_program"),
]


@dataclasses.dataclass
class Mutation:
    list_name: str
    line: int          # line of the "-" entry in its list
    path: str          # relative to the tree's root
    text: str
    replacement: str
    occurrence: int    # 0: must be unique; N: the N-th place
    whole_line: bool = False  # drawn from the code: `line` is the file's line, `text` all of it
    area: str = ""

    def label(self):
        if self.whole_line:
            return f"{self.path}:{self.line}: '{self.text.strip()}' -> '{self.replacement.strip()}'"
        return f"{self.list_name}:{self.line} {self.path}: '{self.text}' -> '{self.replacement}'"


def parse_list(path):
    """Reads one list; returns (mutations, errors)."""
    mutations, errors = [], []
    current_file = None
    pending = None
    name = os.path.relpath(path, ROOT) if Path(path).resolve().is_relative_to(ROOT) else str(path)
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            stripped = line.strip()
            if not stripped or stripped.startswith("#"):
                continue
            if line.startswith("@ "):
                current_file = line[2:].strip()
                continue
            if line.startswith("-"):
                head, _, text = line.partition(" ")
                count = head[1:]
                if pending is not None:
                    errors.append(f"{name}:{pending[0]}: '-' entry without its '+' line")
                if current_file is None:
                    errors.append(f"{name}:{number}: entry before any '@ file' line")
                    pending = None
                    continue
                if count and not count.isdigit():
                    errors.append(f"{name}:{number}: bad occurrence '{head}'")
                    pending = None
                    continue
                pending = (number, text, int(count) if count else 0)
                continue
            if line.startswith("+"):
                if pending is None:
                    errors.append(f"{name}:{number}: '+' line without a '-' line before it")
                    continue
                replacement = line[2:] if line.startswith("+ ") else line[1:]
                mutations.append(Mutation(name, pending[0], current_file, pending[1], replacement, pending[2]))
                pending = None
                continue
            errors.append(f"{name}:{number}: unreadable line")
    if pending is not None:
        errors.append(f"{name}:{pending[0]}: '-' entry without its '+' line")
    return mutations, errors


def apply(source, m):
    """Returns the mutated source, or an error text."""
    if m.whole_line:
        lines = source.split("\n")
        if m.line > len(lines) or lines[m.line - 1] != m.text:
            return None, "the line no longer stands there"
        lines[m.line - 1] = m.replacement
        return "\n".join(lines), None
    if not m.text:
        return None, "empty text"
    places = []
    start = source.find(m.text)
    while start >= 0:
        places.append(start)
        start = source.find(m.text, start + 1)
    if not places:
        return None, "text not found"
    if m.occurrence == 0 and len(places) > 1:
        return None, f"text stands {len(places)} times (pick one with -N)"
    if m.occurrence > len(places):
        return None, f"text stands only {len(places)} times"
    at = places[m.occurrence - 1] if m.occurrence else places[0]
    return source[:at] + m.replacement + source[at + len(m.text):], None


def tracked_files():
    out = subprocess.run(["git", "ls-files", "-co", "--exclude-standard", "-z"], cwd=ROOT,
                         capture_output=True, check=True).stdout
    return [p for p in out.decode().split("\0") if p]


def digest(path):
    h = hashlib.sha1()
    with open(path, "rb") as f:
        h.update(f.read())
    return h.digest()


def sync_tree(dest):
    """Copies the tree into dest, touching only files whose content differs (so that a rebuild
    of a reused copy stays incremental)."""
    for rel in tracked_files():
        src = ROOT / rel
        dst = dest / rel
        if not src.is_file():
            continue
        if dst.is_file() and dst.stat().st_size == src.stat().st_size and digest(dst) == digest(src):
            continue
        dst.parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(src, dst)
        os.utime(dst)


class Worker:
    # A change drawn from the code that relinks no test program is still judged: the tests
    # may run the built programs (the player's and the coach's main), so every test runs.
    run_all_when_unlinked = False

    def __init__(self, scratch, index, build_jobs, log):
        self.src = scratch / f"w{index}" / "src"
        # Ninja checks an up-to-date tree in well under a second; make's recursive checks of
        # a dozen test targets take tens of seconds, more than the rebuild a change needs.
        self.ninja = shutil.which("ninja") is not None
        self.build = scratch / f"w{index}" / ("build-ninja" if self.ninja else "build")
        self.build_jobs = build_jobs
        self.log = log

    def prepare(self):
        self.src.mkdir(parents=True, exist_ok=True)
        sync_tree(self.src)
        if not (self.build / "CMakeCache.txt").exists():
            cmd = ["cmake", "-S", str(self.src), "-B", str(self.build), "-DCMAKE_BUILD_TYPE=Release",
                   "-DCMAKE_CXX_FLAGS=-w"]
            if self.ninja:
                cmd += ["-G", "Ninja"]
            if shutil.which("ccache"):
                cmd.append("-DCMAKE_CXX_COMPILER_LAUNCHER=ccache")
            self.run(cmd)
        if not self.compile():
            raise RuntimeError(f"the unchanged tree does not build in {self.build}")
        failed = self.run_tests(self.test_programs())
        if failed:
            raise RuntimeError(f"the unchanged tree fails {failed} in {self.build}")

    def run(self, cmd, timeout=None):
        return subprocess.run(cmd, cwd=self.build.parent, capture_output=True, text=True, timeout=timeout)

    def compile(self):
        env = dict(os.environ, CCACHE_BASEDIR=str(self.src.parent))
        cmd = ["cmake", "--build", str(self.build), "-j", str(self.build_jobs)]
        # Only the test programs (and what they run) are rebuilt: benchmarks and tools that no
        # test runs cannot catch anything.
        targets = self.test_targets()
        if targets:
            cmd += ["--target", *targets]
        r = subprocess.run(cmd, capture_output=True, text=True, env=env)
        return r.returncode == 0

    def test_targets(self):
        if not hasattr(self, "_targets"):
            r = subprocess.run(["cmake", "--build", str(self.build), "--target", "help"],
                               capture_output=True, text=True)
            names = [w.strip() for line in r.stdout.splitlines() for w in line.split()[1:2]]
            self._targets = sorted({n for n in names if n.startswith("test_") and n != "test_support"})
        return self._targets

    def test_programs(self):
        tests = self.build / "tests"
        return sorted(p for p in tests.rglob("test_*") if p.is_file() and os.access(p, os.X_OK))

    def run_tests(self, programs, changed=""):
        """Runs the programs, the one that mirrors the changed file first (it is the likeliest
        to fail, and the run stops at the first failure); returns the first one that failed
        (or timed out), else None."""
        first = next((name for prefix, name in FIRST_PROGRAM if changed.startswith(prefix)), None)
        programs = sorted(programs, key=lambda p: p.name != first)
        for program in programs:
            try:
                r = subprocess.run([str(program), f"--gtest_filter={GTEST_FILTER}", "--gtest_brief=1"],
                                   cwd=program.parent, capture_output=True, text=True, timeout=TEST_TIMEOUT_S)
            except subprocess.TimeoutExpired:
                return program.name + " (time-out)"
            if r.returncode != 0:
                return program.name
        return None

    def check(self, m):
        """Returns ("caught", detail) / ("survived", "") / ("error", why)."""
        target = self.src / m.path
        if not target.is_file():
            return "error", "no such file"
        original = target.read_text(encoding="utf-8")
        mutated, why = apply(original, m)
        if why:
            return "error", why
        before = {p: p.stat().st_mtime for p in self.test_programs()}
        try:
            target.write_text(mutated, encoding="utf-8")
            if not self.compile():
                return "error", "does not compile"
            relinked = [p for p in self.test_programs() if p.stat().st_mtime != before.get(p)]
            if not relinked and self.run_all_when_unlinked:
                relinked = self.test_programs()
            if not relinked:
                return "error", "no test program depends on this file"
            failed = self.run_tests(relinked, m.path)
            return ("caught", failed) if failed else ("survived", "")
        finally:
            target.write_text(original, encoding="utf-8")
            os.utime(target)


def generated_changes(args):
    """The changes drawn from the code (see tools/mutation_sites.py): (mutations, equivalents
    skipped, errors)."""
    seed = args.seed if args.seed is not None else int(time.time()) % 1000000
    print(f"drawing {args.generate} changes from {' '.join(args.paths)} with --seed {seed}", flush=True)
    equivalents, errors = mutation_sites.read_equivalents(args.equivalents)
    sites, by_area = mutation_sites.draw(ROOT, tracked_files(), [p.rstrip("/") + "/" for p in args.paths],
                                        args.generate, seed, per_area=not args.uniform)
    if args.area:
        sites = [s for s in sites if s.area() == args.area]
    print("lines that offer a change, per area: "
          + ", ".join(f"{name} {len(lines)}" for name, lines in sorted(by_area.items())))
    mutations, skipped = [], []
    for site in sites:
        if mutation_sites.is_equivalent(site, equivalents):
            skipped.append(site)
            continue
        mutations.append(Mutation("generated", site.line, site.path, site.original, site.mutated, 0,
                                  whole_line=True, area=site.area()))
    # Judged in turn from each area, so that a run stopped early still scores every area.
    queues = {}
    for m in mutations:
        queues.setdefault(m.area, []).append(m)
    interleaved = []
    while any(queues.values()):
        for name in list(queues):
            if queues[name]:
                interleaved.append(queues[name].pop(0))
    return interleaved, skipped, errors


def run_all(mutations, args, generated):
    """Judges every change on the scratch copies; returns {id(m): (outcome, detail)}, or None
    when the copies could not be prepared."""
    scratch = Path(args.scratch).resolve()
    Worker.run_all_when_unlinked = generated
    workers = [Worker(scratch, i, args.build_jobs, None) for i in range(min(args.jobs, len(mutations)))]
    print(f"preparing {len(workers)} scratch copies in {scratch} ...", flush=True)
    failures = []

    def prepare(w):
        try:
            w.prepare()
        except Exception as exc:  # reported, and the run stops below
            failures.append(str(exc))

    threads = [threading.Thread(target=prepare, args=(w,)) for w in workers]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    if failures:
        for f in failures:
            print(f"cannot start: {f}")
        return None

    todo = queue.Queue()
    for m in mutations:
        todo.put(m)
    results = {}
    lock = threading.Lock()

    def work(w):
        while True:
            try:
                m = todo.get_nowait()
            except queue.Empty:
                return
            outcome, detail = w.check(m)
            with lock:
                results[id(m)] = (outcome, detail)
                done = len(results)
                tag = {"caught": "caught  ", "survived": "SURVIVED", "error": "ERROR   "}[outcome]
                extra = f" [{detail}]" if detail else ""
                print(f"[{done}/{len(mutations)}] {tag} {m.label()}{extra}", flush=True)

    threads = [threading.Thread(target=work, args=(w,)) for w in workers]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    return results


def report_generated(mutations, skipped, results):
    by_area = {}
    for m in mutations:
        counts = by_area.setdefault(m.area, [0, 0, 0, 0])
        counts[{"caught": 0, "survived": 1, "error": 2}[results[id(m)][0]]] += 1
    for site in skipped:
        by_area.setdefault(site.area(), [0, 0, 0, 0])[3] += 1
    order = [name for name, _ in mutation_sites.AREAS if name in by_area]
    print(f"{'area':<17} drawn  caught  survived  errors  equivalent  score")
    for name in order:
        c, s, e, q = by_area[name]
        score = f"{100.0 * c / (c + s):.1f} %" if c + s else "-"
        print(f"{name:<17} {c + s + e + q:5}  {c:6}  {s:8}  {e:6}  {q:10}  {score}")
    c, s, e, q = (sum(v[i] for v in by_area.values()) for i in range(4))
    total = c + s + e + q
    print(f"{'all':<17} {total:5}  {c:6}  {s:8}  {e:6}  {q:10}  "
          f"{100.0 * c / (c + s) if c + s else 0:.1f} %  (equivalents {100.0 * q / total if total else 0:.1f} %"
          " of the sample)")
    survived = [m for m in mutations if results[id(m)][0] == "survived"]
    if survived:
        print("\nnot caught by any test (as an equivalents entry, should it truly change nothing):")
        for m in survived:
            print(f"@ {m.path}\n- {m.text.strip()}\n+ {m.replacement.strip()}\n=   (line {m.line}, {m.area})")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("lists", nargs="*", help="list files (default: tools/mutations/*.txt)")
    ap.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2),
                    help="scratch copies checked at once")
    ap.add_argument("--build-jobs", type=int, default=2, help="compile jobs of each copy")
    ap.add_argument("--scratch", default=str(ROOT / "build-mutation"),
                    help="folder of the scratch copies (kept between runs; default build-mutation/)")
    ap.add_argument("--match", default="", help="only the changes whose file or text contains this")
    ap.add_argument("--dry-run", action="store_true",
                    help="only check that every entry applies (with --generate: print the sample)")
    gen = ap.add_argument_group("changes drawn from the code instead of the lists")
    gen.add_argument("--generate", type=int, metavar="N", help="draw N changed lines")
    gen.add_argument("--seed", type=int, help="the draw's seed (default: from the clock; printed)")
    gen.add_argument("--paths", nargs="+", default=["rcsc", "player", "coach"],
                     help="folders to draw from (default: rcsc player coach)")
    gen.add_argument("--area", default="", help="keep only the drawn changes of this area")
    gen.add_argument("--uniform", action="store_true",
                     help="draw over all lines alike instead of an even share per area")
    gen.add_argument("--equivalents", default=str(ROOT / "tools" / "mutations" / "equivalents.txt"),
                     help="changes that cannot alter behaviour, skipped (default: %(default)s)")
    args = ap.parse_args()
    start = time.time()

    if args.generate:
        mutations, skipped, errors = generated_changes(args)
        if args.match:
            mutations = [m for m in mutations if args.match in m.path or args.match in m.text]
        for e in errors:
            print(f"equivalents list error: {e}")
        if args.dry_run:
            for m in mutations:
                print(f"{m.area:<17} {m.label()}")
            print(f"{len(mutations)} changes drawn, {len(skipped)} skipped as equivalent")
            return 1 if errors else 0
        if not mutations:
            print("no changes to check")
            return 1 if errors else 0
        results = run_all(mutations, args, generated=True)
        if results is None:
            return 1
        print()
        report_generated(mutations, skipped, results)
        survived = sum(1 for m in mutations if results[id(m)][0] == "survived")
        print(f"\n({time.time() - start:.0f} s)")
        return 0 if not survived and not errors else 1

    lists = [Path(p) for p in args.lists] or sorted((ROOT / "tools" / "mutations").glob("*.txt"))
    lists = [p for p in lists if p.name != "equivalents.txt"]
    mutations, errors = [], []
    for lst in lists:
        found, bad = parse_list(lst)
        mutations += found
        errors += bad
    if args.match:
        mutations = [m for m in mutations if args.match in m.path or args.match in m.text]
    for e in errors:
        print(f"list error: {e}")
    if not mutations:
        print("no changes to check")
        return 1 if errors else 0
    if args.dry_run:
        for m in mutations:
            path = ROOT / m.path
            why = "no such file" if not path.is_file() else apply(path.read_text(encoding="utf-8"), m)[1]
            if why:
                errors.append(f"{m.label()}: {why}")
                print(f"list error: {m.label()}: {why}")
        print(f"{len(mutations)} changes, {len(errors)} errors")
        return 1 if errors else 0

    results = run_all(mutations, args, generated=False)
    if results is None:
        return 1

    print()
    survived = [m for m in mutations if results[id(m)][0] == "survived"]
    broken = [m for m in mutations if results[id(m)][0] == "error"]
    by_list = {}
    for m in mutations:
        counts = by_list.setdefault(m.list_name, [0, 0, 0])
        counts[{"caught": 0, "survived": 1, "error": 2}[results[id(m)][0]]] += 1
    for name, (c, s, e) in sorted(by_list.items()):
        print(f"{name}: {c + s + e} changes, {c} caught, {s} survived, {e} errors")
    if survived:
        print("\nnot caught by any test:")
        for m in survived:
            print(f"  {m.label()}")
    if broken:
        print("\nerrors in the list:")
        for m in broken:
            print(f"  {m.label()}: {results[id(m)][1]}")
    print(f"\n{len(mutations)} changes: {len(mutations) - len(survived) - len(broken)} caught, "
          f"{len(survived)} survived, {len(broken) + len(errors)} errors ({time.time() - start:.0f} s)")
    return 0 if not survived and not broken and not errors else 1


if __name__ == "__main__":
    sys.exit(main())
