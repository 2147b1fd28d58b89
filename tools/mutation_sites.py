"""Changes drawn from the source itself, for tools/mutation_check.py --generate.

A line that decides behaviour (a comparison, a condition, a sign, a constant, a truth value,
a returned verdict) offers one or more standard changes:

    relational   ' < ' <-> ' <= ', ' > ' <-> ' >= ', ' == ' <-> ' != '
    flip         ' < ' <-> ' > ', ' <= ' <-> ' >= '
    logical      ' && ' <-> ' || '
    negate       'if (C)' / 'while (C)' -> 'if (!(C))' / 'while (!(C))'
    sign         ' + ' <-> ' - ', ' * ' <-> ' / ' (binary, spaced), '-x' -> 'x' (unary)
    constant     a real number halved or doubled, an integer moved by one
    bool         'true' <-> 'false'
    verdict      'return C;' -> 'return !(C);' for a C that reads as a truth value

Comments, string and character literals, preprocessor lines, logging and debug drawing
(dlog, debugClient, std::cerr/cout, printf), asserts, and lines that only declare are passed
over; so are the lines a logging call runs on to, and the head of an `if` block that only
logs. Operators are recognised by the project's formatting: binary operators stand between
spaces, so 'std::vector<int>' and '->' are never taken for comparisons.
"""

import dataclasses
import random
import re
from pathlib import Path

# Areas whose scores are reported apart, first match wins.
AREAS = [
    ("rcsc/action", "rcsc/action/"),
    ("rcsc/player", "rcsc/player/"),
    ("rcsc/other", "rcsc/"),
    ("player/roles", "player/roles/"),
    ("player/movement", "player/movement/"),
    ("player/ball", "player/ball/"),
    ("player/defence", "player/defence/"),
    ("player", "player/"),
    ("coach", "coach/"),
]

# A line mentioning one of these writes a log, a drawing or a message for people, or checks
# an invariant: changing it cannot change play.
SKIP_LINE = re.compile(
    r"\bdlog\b|debugClient\(\)|\bdebug_client\b|std::cerr|std::cout|\bprintf\b|\bfprintf\b|\bputs\b"
    r"|\bassert\s*\(|static_assert|\baddText\b|\baddMessage\b|\baddLine\b|\baddCircle\b"
    r"|\baddRect\b|\baddTriangle\b|\baddSector\b|\baddComment\b|\bLogger::"
    # A container's reserved room or a buffer's declared size changes no result.
    r"|\.reserve\(|^\s*(?:static\s+)?char\s+\w+\[\d+\];")

NUMBER = re.compile(r"(?<![\w.])(\d+\.\d*|\.\d+|\d+)(?:[eE][-+]?\d+)?([fFuUlL]*)(?![\w.])")
SPACED = re.compile(r"(?<=\S) (<=|>=|==|!=|<|>|&&|\|\||\+|-|\*|/) (?=\S)")
BOOL = re.compile(r"\b(true|false)\b")
UNARY_MINUS = re.compile(r"(?<=[(,=\s])-(?=[A-Za-z_(])")
COND_HEAD = re.compile(r"\b(if|while)\s*\(")
RETURN = re.compile(r"^(\s*)return (.+);\s*$")
TRUTHY = re.compile(r"(<=|>=|==|!=| < | > |&&|\|\||^!|\bis[A-Z]\w*\(|\bexist\w*\(|\bhas[A-Z]\w*\()")

SWAP = {
    "<": ["<=", ">"], "<=": ["<", ">="], ">": [">=", "<"], ">=": [">", "<="],
    "==": ["!="], "!=": ["=="], "&&": ["||"], "||": ["&&"],
    "+": ["-"], "-": ["+"], "*": ["/"], "/": ["*"],
}
KIND = {"<": "relational", "<=": "relational", ">": "relational", ">=": "relational",
        "==": "relational", "!=": "relational", "&&": "logical", "||": "logical",
        "+": "sign", "-": "sign", "*": "sign", "/": "sign"}


@dataclasses.dataclass
class Site:
    path: str       # relative to the tree's root
    line: int       # 1-based
    original: str   # the whole line, as it stands
    mutated: str    # the whole line, changed
    kind: str

    def area(self):
        return area_of(self.path)


def area_of(path):
    for name, prefix in AREAS:
        if path.startswith(prefix):
            return name
    return "other"


def mask(text, in_block):
    """The line with comments, string and character literals blanked out (same length, so that
    offsets still point into the real line), and whether a /* */ comment is still open."""
    out = []
    i, n = 0, len(text)
    while i < n:
        if in_block:
            end = text.find("*/", i)
            if end < 0:
                out.append(" " * (n - i))
                return "".join(out), True
            out.append(" " * (end + 2 - i))
            i = end + 2
            in_block = False
            continue
        c = text[i]
        if text.startswith("//", i):
            out.append(" " * (n - i))
            break
        if text.startswith("/*", i):
            in_block = True
            continue
        if c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(c + "_" * (j - i - 2) + (c if j - i >= 2 else ""))
            i = j
            continue
        out.append(c)
        i += 1
    return "".join(out), in_block


def closing_paren(text, open_at):
    depth = 0
    for j in range(open_at, len(text)):
        if text[j] == "(":
            depth += 1
        elif text[j] == ")":
            depth -= 1
            if depth == 0:
                return j
    return -1


def changed_number(token, rng):
    digits = token.rstrip("fFuUlL")
    suffix = token[len(digits):]
    if "." in digits or "e" in digits or "E" in digits:
        value = float(digits)
        if value == 0.0:
            return None
        new = value * rng.choice([0.5, 2.0])
        return f"{new!r}{suffix}"
    value = int(digits)
    new = value + rng.choice([-1, 1]) if value > 0 else value + 1
    return f"{new}{suffix}"


def line_changes(text, masked, rng):
    """Every change the line offers: (kind, mutated line)."""
    changes = []
    stripped = masked.strip()
    if not stripped or stripped.startswith("#") or SKIP_LINE.search(text):
        return changes
    # On a line that builds a text, '+' joins strings: swapping it does not compile.
    joins_text = '"' in masked
    for m in SPACED.finditer(masked):
        op = m.group(1)
        if joins_text and op in ("+", "-"):
            continue
        if op in ("<", ">") and re.search(r"[<>]", masked[m.end():m.end() + 1] or ""):
            continue
        for new in SWAP[op]:
            # '<' -> '>' turns the comparison around; '<' -> '<=' only moves its bound.
            kind = "flip" if op[0] in "<>" and new[0] != op[0] else KIND[op]
            changes.append((kind, text[:m.start(1)] + new + text[m.end(1):]))
    for m in UNARY_MINUS.finditer(masked):
        changes.append(("sign", text[:m.start()] + text[m.end():]))
    for m in BOOL.finditer(masked):
        new = "false" if m.group(1) == "true" else "true"
        changes.append(("bool", text[:m.start()] + new + text[m.end():]))
    for m in NUMBER.finditer(masked):
        # Array sizes and bit widths in declarations, and the numbers of names like Vector2D,
        # are not rules; a number in an identifier never matches (see the pattern).
        new = changed_number(m.group(0), rng)
        if new is not None:
            changes.append(("constant", text[:m.start()] + new + text[m.end():]))
    for m in COND_HEAD.finditer(masked):
        open_at = m.end() - 1
        close = closing_paren(masked, open_at)
        if close < 0 or masked[open_at + 1:close].strip().startswith("const ") \
                or ";" in masked[open_at:close]:
            continue
        inner = text[open_at + 1:close]
        changes.append(("negate", text[:open_at + 1] + "!(" + inner + ")" + text[close:]))
    r = RETURN.match(masked)
    if r and TRUTHY.search(r.group(2).strip()):
        start = len(r.group(1)) + len("return ")
        end = masked.rstrip().rfind(";")
        changes.append(("verdict", text[:start] + "!(" + text[start:end] + ")" + text[end:]))
    return changes


def logs_only(lines, masked_lines, index):
    """Whether the `if (...) {` block opening on line `index` holds nothing but logging, so
    that its condition decides no play. A block followed by an else does not count."""
    head = masked_lines[index].rstrip()
    if not head.endswith("{") or head.count("{") != 1 or "}" in head:
        return False
    body, in_log = 0, False
    for j in range(index + 1, len(lines)):
        stripped = masked_lines[j].strip()
        if not stripped:
            continue
        if in_log or SKIP_LINE.search(lines[j]):
            in_log = not stripped.endswith((";", "{", "}"))
            body += 1
            continue
        return stripped == "}" and body > 0
    return False


def file_sites(root, rel, rng):
    """The lines of one file that offer changes, each with one change drawn for it."""
    sites = []
    in_block = False
    in_log = False  # within a logging statement that runs on to the next lines
    lines = (root / rel).read_text(encoding="utf-8").split("\n")
    masked_lines = []
    for text in lines:
        masked, in_block = mask(text, in_block)
        masked_lines.append(masked)
    for number, text in enumerate(lines, 1):
        masked = masked_lines[number - 1]
        if COND_HEAD.search(masked) and logs_only(lines, masked_lines, number - 1):
            continue
        if in_log or SKIP_LINE.search(text):
            end = masked.rstrip()
            in_log = bool(end) and not end.endswith((";", "{", "}"))
            continue
        changes = line_changes(text, masked, rng)
        if changes:
            kind, mutated = rng.choice(changes)
            sites.append(Site(rel, number, text, mutated, kind))
    return sites


def source_files(root, files, prefixes):
    return sorted(f for f in files
                  if f.endswith((".cpp", ".h")) and any(f.startswith(p) for p in prefixes)
                  and (root / f).is_file())


def draw(root, files, prefixes, count, seed, per_area=True):
    """Draws `count` changed lines with `seed`; with `per_area` the count is split evenly over
    the areas that have lines to change (so that every area's score rests on a like number)."""
    rng = random.Random(seed)
    by_area = {}
    for rel in source_files(root, files, prefixes):
        for site in file_sites(root, rel, rng):
            by_area.setdefault(site.area(), []).append(site)
    if not per_area:
        every = [s for name in sorted(by_area) for s in by_area[name]]
        return rng.sample(every, min(count, len(every))), by_area
    names = [name for name, _ in AREAS if name in by_area]
    chosen = []
    share, extra = divmod(count, len(names)) if names else (0, 0)
    for i, name in enumerate(names):
        want = share + (1 if i < extra else 0)
        chosen += rng.sample(by_area[name], min(want, len(by_area[name])))
    return chosen, by_area


@dataclasses.dataclass
class Equivalent:
    path: str
    original: str
    mutated: str
    reason: str


def read_equivalents(path):
    """The list of changes that cannot alter behaviour:

        @ FILE
        - the original line (stripped)
        + the changed line (stripped)
        = why the two behave alike on every input (one line)

    Returns (entries, errors)."""
    entries, errors = [], []
    if not Path(path).is_file():
        return entries, errors
    current, original, mutated = None, None, None
    for number, raw in enumerate(Path(path).read_text(encoding="utf-8").split("\n"), 1):
        line = raw.rstrip()
        if not line.strip() or line.startswith("#"):
            continue
        tag, body = line[:1], line[2:].strip()
        if tag == "@":
            current = body
        elif tag == "-":
            original, mutated = body, None
        elif tag == "+":
            mutated = body
        elif tag == "=":
            if current is None or original is None or mutated is None or not body:
                errors.append(f"{path}:{number}: reason without its @, - and + lines")
            else:
                entries.append(Equivalent(current, original, mutated, body))
            original = mutated = None
        else:
            errors.append(f"{path}:{number}: unreadable line")
    return entries, errors


def is_equivalent(site, entries):
    return any(e.path == site.path and e.original == site.original.strip()
               and e.mutated == site.mutated.strip() for e in entries)
