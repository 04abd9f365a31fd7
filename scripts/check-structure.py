#!/usr/bin/env python3
"""check-structure.py [--root DIR] [--max-function N] [--max-file N]

Prints what makes the tree hard to find one's way in, and exits 1 when any is
found (0 when none):
  - include circles: groups of more than two files that include one another
    round a circle (a header and its implementation count as one; a circle of
    one such pair alone is no circle; two that include each other are listed
    apart and allowed);
  - climbing includes: a file of a folder that includes a header of a folder
    standing above it on the ladder (the folders' order in the root
    CMakeLists.txt, lowest first);
  - functions longer than --max-function lines (120), from the line of their
    opening brace to the line of their closing one;
  - files longer than --max-file lines (1000).
The files are those git tracks, *.h and *.cpp, outside bench/ and fuzz/ (which
stand over every folder); the lengths are not measured in the tests' folders,
where a long scenario is one road driven through. The function count reads the code as text: comments,
strings and character literals are blanked first, and a brace opens a function
where the text before it, at namespace or class level, ends in a parameter
list (a lambda or a block inside a function counts with its function).
"""
import argparse
import os
import re
import subprocess
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)
OUTSIDE = ("bench/", "fuzz/")


def tracked_sources(root):
    out = subprocess.run(["git", "-C", root, "ls-files", "*.h", "*.cpp"], check=True, capture_output=True,
                         text=True).stdout
    return sorted(p for p in out.split("\n") if p and not p.startswith(OUTSIDE))


def ladder(root):
    """The top folders in the order the root CMakeLists.txt adds them."""
    with open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8") as f:
        text = f.read()
    m = re.search(r"foreach\(dir\s+([^)]*)\)\s*\n\s*if\(EXISTS \$\{CMAKE_SOURCE_DIR\}/\$\{dir\}", text)
    if not m:
        sys.exit("check-structure: a ordem das pastas não foi encontrada no CMakeLists.txt")
    return m.group(1).split()


def resolve(root, including, header, by_path):
    """The tracked file an include names: beside the including file, else
    from the source root, else from the including file's top folder (as the
    module's include directories find it)."""
    here = os.path.dirname(including)
    top = including.split("/", 1)[0]
    for base in (here, "", top):
        p = os.path.normpath(os.path.join(base, header))
        if p in by_path:
            return p
    return None


TOKENS = re.compile(r'//[^\n]*|/\*.*?\*/|(?<![\w])R"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|(?<![0-9A-Fa-f])\'(?:\\.|[^\'\\\n])*\'',
                    re.S)


def blank_code(text):
    """Comments, strings and character literals turned to spaces (newlines
    kept), so that braces inside them are not counted."""
    return TOKENS.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


MARKS = re.compile(r"[{};:\n]")
FUNCTION_END = re.compile(r"\)\s*(const|override|final|noexcept(\s*\([^)]*\))?|mutable|volatile|&|&&|->\s*[\w:<>,\s*&]+)*\s*$")


def opens_function(head):
    head = re.sub(r"\s+", " ", head).strip()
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
                m = re.search(r"([~\w:]+(?:operator\s*\S+)?)\s*\(", re.sub(r"\s+", " ", head))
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
            # "public:" in a class resets the head; "A::b" does not
            if re.search(r"\b(public|private|protected|signals|slots)\s*$", code[head_start:i]):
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
    args = ap.parse_args()
    root = args.root
    files = tracked_sources(root)
    by_path = set(files)
    folders = ladder(root)
    rank = {f: i for i, f in enumerate(folders)}
    texts = {}
    for p in files:
        with open(os.path.join(root, p), encoding="utf-8", errors="replace") as f:
            texts[p] = f.read()

    def unit(p):
        return os.path.splitext(p)[0]

    graph = defaultdict(set)
    climbing = []
    for p in files:
        top = p.split("/", 1)[0]
        for header in INCLUDE.findall(texts[p]):
            target = resolve(root, p, header, by_path)
            if not target:
                continue
            if unit(target) != unit(p):
                graph[unit(p)].add(unit(target))
            to = target.split("/", 1)[0]
            if top in rank and to in rank and rank[to] > rank[top]:
                climbing.append((p, target))

    comps = [c for c in strongly_connected(graph) if len(c) > 1]
    circles = [c for c in comps if len(c) > 2]
    pairs = [c for c in comps if len(c) == 2]
    code = [p for p in files if "/tests/" not in p]
    functions = []
    for p in code:
        functions += long_functions(p, texts[p], args.max_function)
    functions.sort(key=lambda f: (-f[0], f[1]))
    big_files = sorted(((texts[p].count("\n"), p) for p in code if texts[p].count("\n") > args.max_file), reverse=True)

    print(f"Escada das pastas (da mais baixa): {' '.join(folders)}")
    print(f"\nCírculos de inclusão: {len(circles)}")
    for c in sorted(circles, key=len, reverse=True):
        print(f"  {len(c)} ficheiros (cabeçalho e implementação juntos): " + ", ".join(c))
    print(f"\nPares que se incluem um ao outro (permitidos): {len(pairs)}")
    for c in pairs:
        print("  " + ", ".join(c))
    print(f"\nInclusões que sobem a escada: {len(climbing)}")
    for p, t in climbing:
        print(f"  {p} -> {t}")
    print(f"\nFunções com mais de {args.max_function} linhas: {len(functions)}")
    for n, p, line, name in functions:
        print(f"  {n:5d}  {p}:{line}  {name}")
    print(f"\nFicheiros com mais de {args.max_file} linhas: {len(big_files)}")
    for n, p in big_files:
        print(f"  {n:5d}  {p}")
    return 1 if circles or climbing or functions or big_files else 0


if __name__ == "__main__":
    sys.exit(main())
