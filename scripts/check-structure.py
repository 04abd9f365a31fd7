#!/usr/bin/env python3
"""check-structure.py [--root DIR] [--max-function N] [--max-file N] [--ladder-only]

Prints what makes the tree hard to find one's way in, and exits 1 when any is
found (0 when none):
  - include circles: groups of more than two files that include one another
    round a circle (a header and its implementation count as one; a circle of
    one such pair alone is no circle; two that include each other are listed
    apart and allowed);
  - climbing includes: a file that includes a header of a library standing
    above its own on the ladder. The ladder is QV_ESCADA in the root
    CMakeLists.txt, lowest first: a folder's engine library and its window
    library are two rungs (qv_add_module's WINDOWS patterns say which files
    are windows, as the build does); a program of its own (add_executable)
    is the rung its target names. Above every library stand the shared test
    support (platform/testsupport), then each folder's tests, as high as the
    highest library their program links (the folder's window library, or
    its engine, and TEST_DEPS), app/tests at the top;
  - files that no library holds, and quoted includes that name no tracked
    file, or more than one (moc's output and the tests' data files, .inc, aside);
  - functions longer than --max-function lines (120), from the line of their
    opening brace to the line of their closing one;
  - files longer than --max-file lines (1000).
--ladder-only checks the climbing includes alone (the build runs it so, with
--quiet, which prints nothing while the ladder holds).
The files are those git tracks or would track (or, outside a git checkout, those on disk),
*.h and *.cpp, outside cmake/tests/ (the build check's own samples); bench/ and
fuzz/ stand over every folder and are left off the ladder, but their lengths
are measured as every other file's, the tests' included (a long scenario is
its named steps too). The function count reads the code as text: comments,
strings and character literals are blanked first, and a brace opens a function
where the text before it, at namespace or class level, ends in a parameter
list (a lambda or a block inside a function counts with its function).
"""
import argparse
import fnmatch
import os
import re
import subprocess
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)
SAMPLES = ("cmake/tests/",)
# Programs that stand over every library: measured, but off the ladder.
OVER_ALL = ("bench/", "fuzz/")


def tracked_sources(root):
    try:
        # The files git tracks and the new ones it does not ignore (a file
        # not added yet is checked too); one deleted from disk is gone.
        out = subprocess.run(["git", "-C", root, "ls-files", "--cached", "--others", "--exclude-standard", "*.h", "*.cpp",
                              "*CMakeLists.txt"], check=True, capture_output=True, text=True).stdout.split("\n")
        out = [p for p in set(out) if p and os.path.isfile(os.path.join(root, p))]
    except (OSError, subprocess.CalledProcessError):
        out = []
        for here, dirs, names in os.walk(root):
            dirs[:] = [d for d in dirs if not d.startswith((".", "build"))]
            out += [os.path.relpath(os.path.join(here, n), root) for n in names]
        out = [p for p in out if p.endswith((".h", ".cpp")) or os.path.basename(p) == "CMakeLists.txt"]
    return sorted(p for p in out if p and not p.startswith(SAMPLES))


def ladder(root):
    """The libraries from the lowest: QV_ESCADA of the root CMakeLists.txt."""
    with open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8") as f:
        text = f.read()
    m = re.search(r"set\(QV_ESCADA\s+([^)]*)\)", text)
    if not m:
        sys.exit("check-structure: a escada das bibliotecas (QV_ESCADA) não foi encontrada no CMakeLists.txt")
    return re.sub(r"#[^\n]*", "", m.group(1)).split()


def cmake_texts(root, cmake_files):
    """Each CMakeLists.txt's folder and its text without comments."""
    for cm in cmake_files:
        with open(os.path.join(root, cm), encoding="utf-8") as f:
            yield os.path.dirname(cm), re.sub(r"#[^\n]*", "", f.read())


MODULE = re.compile(r"qv_add_module\(\s*(\w+)([^)]*)\)")


def modules(root, cmake_files):
    """Every folder that qv_add_module makes a module of: (folder, engine
    target, window target, window name patterns, what its tests link)."""
    found = []
    for here, text in cmake_texts(root, cmake_files):
        for m in MODULE.finditer(text):
            target, args = m.group(1), m.group(2).split()
            folder, windows, test_deps, key = here, [], [], None
            for a in args:
                if a in ("DIR", "DEPS", "WINDOWS", "WINDOW_DEPS", "TEST_DEPS"):
                    key = a
                elif key == "DIR":
                    folder = os.path.normpath(os.path.join(here, a.replace("${CMAKE_CURRENT_SOURCE_DIR}", ".")))
                elif key == "WINDOWS":
                    windows.append(a)
                elif key == "TEST_DEPS":
                    test_deps.append(a)
            window = target if windows == ["*"] else target + "_ui"
            # The folder's test program links its window library (its engine
            # when it has none) and TEST_DEPS.
            tested = [window if windows else target] + test_deps
            found.append((folder if folder != "." else "", target, window, windows, tested))
    return found


EXECUTABLE = re.compile(r"add_executable\(\s*(\w+)\s+([^)$]*)\)")


def executables(root, cmake_files):
    """The programs the CMakeLists make of files of their own (the main
    program, the exporters): file -> program."""
    found = {}
    for here, text in cmake_texts(root, cmake_files):
        for m in EXECUTABLE.finditer(text):
            for src in m.group(2).split():
                found[os.path.normpath(os.path.join(here, src))] = m.group(1)
    return found


def room_of(path, mods, programs):
    """The library (or the tests of a library) a file belongs to; None when
    no library holds it."""
    folder, name = os.path.dirname(path), os.path.splitext(os.path.basename(path))[0]
    if path in programs:
        return programs[path]
    if folder == "platform/testsupport":
        return "apoio dos testes"
    parts = folder.split("/")
    if "tests" in parts:
        owner = "/".join(parts[:parts.index("tests")])
        if owner == "app":
            return "testes:qv_app"
        for f, target, window, pats, tested in mods:
            if f == owner:
                return "testes:" + target
        return None
    if folder == "app":
        return "qv_app"
    for f, target, window, pats, tested in mods:
        if f == folder:
            # A folder's start-up services go with its windows (qv_add_arranques).
            windowish = name == "ArranqueServicos" or any(fnmatch.fnmatchcase(name, p) for p in pats)
            return window if windowish else target
    return None


def resolve(including, header, by_path, folders):
    """The tracked file an include names, as the compiler finds it: beside the
    including file, else from the source root, else from the including file's
    own module folder or one above it, else from the one module folder that
    holds it (every library gives its folder as an include directory). None
    when nothing, or more than one other folder, holds it."""
    here = os.path.dirname(including)
    bases = [here, ""]
    parts = here.split("/")
    bases += ["/".join(parts[:i]) for i in range(len(parts) - 1, 0, -1)]
    for base in bases:
        p = os.path.normpath(os.path.join(base, header))
        if p in by_path:
            return p
    found = {os.path.normpath(os.path.join(f, header)) for f in folders} & by_path
    return found.pop() if len(found) == 1 else None


TOKENS = re.compile(r'//[^\n]*|/\*.*?\*/|(?<![\w])R"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|(?<![0-9A-Fa-f])\'(?:\\.|[^\'\\\n])*\'',
                    re.S)


def blank_code(text):
    """Comments, strings and character literals turned to spaces (newlines
    kept), so that braces inside them are not counted."""
    return TOKENS.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


MARKS = re.compile(r"[{};:\n]")
FUNCTION_END = re.compile(r"\)\s*(const|override|final|noexcept(\s*\([^)]*\))?|mutable|volatile|&|&&|->\s*[\w:<>,\s*&]+)*\s*(try\s*)?$")
# An operator's name ("operator==", "operator()") holds signs that are no
# initialiser's "=" nor a parameter list.
OPERATOR = re.compile(r"\boperator\s*(\(\s*\)|\[\s*\]|[^\s(]+)")


def opens_function(head):
    head = OPERATOR.sub("operator_", re.sub(r"\s+", " ", head).strip())
    if not head or re.search(r"\b(namespace|class|struct|union|enum)\b", head.split("(")[0]):
        return False
    depth = 0
    for ch in head:  # an initialiser "x = {" at namespace level
        depth += ch == "("
        depth -= ch == ")"
        if ch == "=" and depth == 0:
            return False
    return bool(FUNCTION_END.search(head)) or bool(re.search(r"\)\s*:\s*.*[)}]\s*$", head))


def long_functions(path, text, limit):
    code = blank_code(text)
    code = re.sub(r"^[ \t]*#.*$", lambda m: " " * len(m.group(0)), code, flags=re.M)
    found = []
    stack = []  # (kind, line of the brace, name)
    head_start = 0
    line = 1
    for m in MARKS.finditer(code):
        i, ch = m.start(), m.group(0)
        if ch == "\n":
            line += 1
        elif ch == "{":
            head = code[head_start:i]
            inside = stack and stack[-1][0] in ("function", "block")
            if inside:
                kind = "block"
            elif re.search(r"\bnamespace\b|extern\s*$", head) or re.search(r"\bextern\b\s*$", head.strip()):
                kind = "scope"
            elif re.search(r"\b(class|struct|union)\b", head.split("(")[0]) and "=" not in head:
                kind = "scope"
            elif opens_function(head):
                kind = "function"
            else:
                kind = "block"
            name = ""
            if kind == "function":
                m = re.search(r"([~\w:]*operator\s*(?:\(\s*\)|\[\s*\]|[^\s(]+)|[~\w:]+)\s*\(", re.sub(r"\s+", " ", head))
                name = m.group(1) if m else "?"
            stack.append((kind, line, name))
            head_start = i + 1
        elif ch == "}":
            if stack:
                kind, start, name = stack.pop()
                if kind == "function" and line - start + 1 > limit:
                    found.append((line - start + 1, path, start, name))
            head_start = i + 1
        elif ch == ";":
            head_start = i + 1
        elif ch == ":" and not stack_inside(stack):
            # "public:" in a class resets the head; "A::b" and "public ::ns::Base" do not
            if code[i + 1:i + 2] != ":" and code[i - 1:i] != ":" and re.search(r"\b(public|private|protected|signals|slots)\s*$", code[head_start:i]):
                head_start = i + 1
    return found


def stack_inside(stack):
    return bool(stack) and stack[-1][0] in ("function", "block")


def strongly_connected(graph):
    index, low, on, st, comps = {}, {}, set(), [], []
    counter = [0]

    def visit(v):
        work = [(v, iter(sorted(graph.get(v, ()))))]
        index[v] = low[v] = counter[0]
        counter[0] += 1
        st.append(v)
        on.add(v)
        while work:
            node, it = work[-1]
            advanced = False
            for w in it:
                if w not in index:
                    index[w] = low[w] = counter[0]
                    counter[0] += 1
                    st.append(w)
                    on.add(w)
                    work.append((w, iter(sorted(graph.get(w, ())))))
                    advanced = True
                    break
                if w in on:
                    low[node] = min(low[node], index[w])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                comp = []
                while True:
                    w = st.pop()
                    on.discard(w)
                    comp.append(w)
                    if w == node:
                        break
                comps.append(sorted(comp))

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return comps


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    ap.add_argument("--max-function", type=int, default=120)
    ap.add_argument("--max-file", type=int, default=1000)
    ap.add_argument("--ladder-only", action="store_true")
    ap.add_argument("--quiet", action="store_true", help="print only what is at fault")
    args = ap.parse_args()
    root = args.root
    listed = tracked_sources(root)
    code = [p for p in listed if p.endswith((".h", ".cpp"))]
    files = [p for p in code if not p.startswith(OVER_ALL)]
    by_path = set(files)
    rungs = ladder(root)
    cmake_files = [p for p in listed if os.path.basename(p) == "CMakeLists.txt"]
    mods = modules(root, cmake_files)
    programs = executables(root, cmake_files)
    rank = {r: i for i, r in enumerate(rungs)}
    # The tests stand above every library, the shared test support below them;
    # a folder's tests stand as high as the highest library their program
    # links, so that they take the fixtures of the tests standing no higher.
    rank["apoio dos testes"] = len(rungs)
    rank["testes:qv_app"] = 3 * len(rungs) + 1  # the whole program
    for f, target, window, pats, tested in mods:
        rank["testes:" + target] = 2 * len(rungs) + 1 + max(rank.get(t, 0) for t in tested)
    texts = {}
    for p in code:
        with open(os.path.join(root, p), encoding="utf-8", errors="replace") as f:
            texts[p] = f.read()
    rooms = {p: room_of(p, mods, programs) for p in files}
    unplaced = sorted(p for p in files if rooms[p] not in rank)

    def unit(p):
        return os.path.splitext(p)[0]

    graph = defaultdict(set)
    climbing = []
    folders = [m[0] for m in mods]
    unresolved = []
    for p in files:
        for header in INCLUDE.findall(texts[p]):
            target = resolve(p, header, by_path, folders)
            if not target:
                # moc's output of a source file is made by the build; the
                # tests' expected files (.inc) are data.
                if not header.endswith((".moc", ".inc")):
                    unresolved.append((p, header))
                continue
            if unit(target) != unit(p):
                graph[unit(p)].add(unit(target))
            a, b = rooms[p], rooms[target]
            if a in rank and b in rank and rank[b] > rank[a]:
                climbing.append((p, target, a, b))

    def show_ladder():
        if args.quiet and not (climbing or unplaced or unresolved):
            return
        print("Escada das bibliotecas (da mais baixa; o apoio dos testes e os testes de cada pasta acima de todas): " + " ".join(rungs))
        print(f"\nFicheiros fora da escada: {len(unplaced)}")
        for p in unplaced:
            print(f"  {p} ({rooms[p] or 'nenhuma biblioteca'})")
        print(f"\nInclusões que não se encontram (nenhum ficheiro, ou mais de um, com esse nome): {len(unresolved)}")
        for p, h in unresolved:
            print(f'  {p}: "{h}"')
        print(f"\nInclusões que sobem a escada: {len(climbing)}")
        for p, t, a, b in climbing:
            print(f"  {p} ({a}) -> {t} ({b})")

    if args.ladder_only:
        show_ladder()
        return 1 if climbing or unplaced or unresolved else 0

    comps = [c for c in strongly_connected(graph) if len(c) > 1]
    circles = [c for c in comps if len(c) > 2]
    pairs = [c for c in comps if len(c) == 2]
    functions = []
    for p in code:
        functions += long_functions(p, texts[p], args.max_function)
    functions.sort(key=lambda f: (-f[0], f[1]))
    big_files = sorted(((texts[p].count("\n"), p) for p in code if texts[p].count("\n") > args.max_file), reverse=True)

    print(f"Círculos de inclusão: {len(circles)}")
    for c in sorted(circles, key=len, reverse=True):
        print(f"  {len(c)} ficheiros (cabeçalho e implementação juntos): " + ", ".join(c))
    print(f"\nPares que se incluem um ao outro (permitidos): {len(pairs)}")
    for c in pairs:
        print("  " + ", ".join(c))
    print()
    show_ladder()
    print(f"\nFunções com mais de {args.max_function} linhas: {len(functions)}")
    for n, p, line, name in functions:
        print(f"  {n:5d}  {p}:{line}  {name}")
    print(f"\nFicheiros com mais de {args.max_file} linhas: {len(big_files)}")
    for n, p in big_files:
        print(f"  {n:5d}  {p}")
    return 1 if circles or climbing or unplaced or unresolved or functions or big_files else 0


if __name__ == "__main__":
    sys.exit(main())
