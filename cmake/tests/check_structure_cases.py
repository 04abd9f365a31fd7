#!/usr/bin/env python3
"""Tries scripts/check-structure.py on a tiny tree, one fault at a time: the
sound tree passes; an engine including a window of its own folder, a lower
engine including a higher one, a lower window including a higher window, a
lower folder's tests taking a higher folder's fixture (unless their program
links that folder's library), an include by bare name found in another
library's folder, an include of no file, a file outside every library, a
circle of three files, a long function (an operator, a function-try-block,
a test's, a benchmark's) and a long file (a test file) each make it fail and
name the file at fault.
    check_structure_cases.py <path of check-structure.py>
"""
import os
import subprocess
import sys
import tempfile

ROOT_CMAKE = """set(QV_ESCADA qv_base qv_alto qv_base_ui qv_alto_ui)
"""
BASE_CMAKE = "qv_add_module(qv_base DEPS qv_core\n  WINDOWS frm*)\n"
ALTO_CMAKE = "qv_add_module(qv_alto DEPS qv_base\n  WINDOWS frm*)\n"


def sound():
    return {
        "CMakeLists.txt": ROOT_CMAKE,
        "base/CMakeLists.txt": BASE_CMAKE,
        "alto/CMakeLists.txt": ALTO_CMAKE,
        "base/Regra.h": "#pragma once\nint regra();\n",
        "base/Regra.cpp": '#include "Regra.h"\nint regra() { return 1; }\n',
        "base/frmBase.h": '#pragma once\n#include "base/Regra.h"\n',
        "alto/Motor.h": '#pragma once\n#include "base/Regra.h"\n',
        "alto/frmAlto.cpp": '#include "alto/Motor.h"\n#include "base/frmBase.h"\n',
        "base/tests/RegraTest.cpp": '#include "alto/frmAlto.cpp"\n',
        "alto/tests/Fixture.h": '#pragma once\n#include "base/tests/Apoio.h"\n',
        "base/tests/Apoio.h": "#pragma once\n",
    }


def case(changes):
    files = sound()
    files.update(changes)
    return files


CASES = [
    ("sound", {}, 0, None),
    ("engine includes its window", {"base/Regra.cpp": '#include "frmBase.h"\n'}, 1, "base/Regra.cpp (qv_base) -> base/frmBase.h"),
    ("lower engine includes higher", {"base/Regra.cpp": '#include "alto/Motor.h"\n'}, 1, "base/Regra.cpp (qv_base) -> alto/Motor.h"),
    ("lower window includes higher", {"base/frmBase.h": '#pragma once\n#include "alto/frmAlto.h"\n',
                                      "alto/frmAlto.h": "#pragma once\n"}, 1, "base/frmBase.h (qv_base_ui) -> alto/frmAlto.h"),
    ("lower folder's tests take a higher one's fixture", {"base/tests/RegraTest.cpp": '#include "alto/tests/Fixture.h"\n'},
     1, "base/tests/RegraTest.cpp (testes:qv_base) -> alto/tests/Fixture.h (testes:qv_alto)"),
    ("as the program links the higher library", {"base/tests/RegraTest.cpp": '#include "alto/tests/Fixture.h"\n',
                                                 "base/CMakeLists.txt": BASE_CMAKE.replace(")", "\n  TEST_DEPS qv_alto_ui)")},
     0, None),
    ("file outside every library", {"solto/Nada.cpp": "int nada;\n"}, 1, "solto/Nada.cpp"),
    ("circle of three", {"alto/A.h": '#pragma once\n#include "alto/B.h"\n', "alto/B.h": '#pragma once\n#include "alto/C.h"\n',
                         "alto/C.h": '#pragma once\n#include "alto/A.h"\n'}, 1, "alto/A, alto/B, alto/C"),
    ("long function", {"alto/Longa.cpp": "int longa() {\n" + "  ;\n" * 125 + "}\n"}, 1, "alto/Longa.cpp:1  longa"),
    ("long operator", {"alto/Igual.cpp": "bool A::operator==(const A &o) const {\n" + "  ;\n" * 125 + "}\n"}, 1,
     "alto/Igual.cpp:1  A::operator=="),
    ("long function-try-block", {"alto/Tenta.cpp": "int tenta() try {\n" + "  ;\n" * 125 + "} catch (...) {\n  return 0;\n}\n"},
     1, "alto/Tenta.cpp:1  tenta"),
    ("include found through a library's folder", {"alto/frmAlto.cpp": '#include "Motor.h"\n#include "frmBase.h"\n',
                                                  "base/Regra.cpp": '#include "Regra.h"\n#include "Motor.h"\n'}, 1,
     "base/Regra.cpp (qv_base) -> alto/Motor.h"),
    ("include of no file", {"alto/Motor.h": '#pragma once\n#include "Nenhum.h"\n'}, 1, 'alto/Motor.h: "Nenhum.h"'),
    ("long file", {"alto/Comprido.h": "#pragma once\n" + "// .\n" * 1001}, 1, "alto/Comprido.h"),
    ("long test", {"alto/tests/LongoTest.cpp": "TEST(Alto, Longo) {\n" + "  ;\n" * 125 + "}\n"}, 1,
     "alto/tests/LongoTest.cpp:1"),
    ("long benchmark, off the ladder", {"bench/bench_longo.cpp": '#include "alto/frmAlto.h"\nvoid BM_Longo() {\n' + "  ;\n" * 125 + "}\n"},
     1, "bench/bench_longo.cpp:2  BM_Longo"),
    ("long member of a class with a qualified base",
     {"alto/tests/Fixture.h": "#pragma once\nclass F : public ::testing::Test, public ::alto::Base {\nprotected:\n  void passo() {\n"
      + "    ;\n" * 125 + "  }\n};\n"}, 1, "alto/tests/Fixture.h:4  passo"),
    ("long test file", {"base/tests/CompridoTest.cpp": "// .\n" * 1001}, 1, "base/tests/CompridoTest.cpp"),
]


def main():
    script = sys.argv[1]
    failures = []
    for name, changes, expected, shown in CASES:
        with tempfile.TemporaryDirectory() as root:
            for path, text in case(changes).items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                    f.write(text)
            run = subprocess.run([sys.executable, script, "--root", root], capture_output=True, text=True)
            if run.returncode != expected or (shown and shown not in run.stdout):
                failures.append(f"{name}: exit {run.returncode} (expected {expected})\n{run.stdout}{run.stderr}")
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
