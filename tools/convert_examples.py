"""Converts every .fo document in a folder to PDF, SVG and text with lorp: once
through the converter (one page per page-sequence), and once through the
Formatter's paged layout, which breaks lines and pages ("<name>.paged.pdf").

Usage: convert_examples.py <folder holding lorp.abi3.so> <examples folder> <output folder>
"""
import pathlib
import sys


def main() -> int:
    module_dir, examples_dir, out_dir = (pathlib.Path(a) for a in sys.argv[1:4])
    sys.path.insert(0, str(module_dir.resolve()))
    import lorp

    out_dir.mkdir(parents=True, exist_ok=True)
    converter = lorp.LorpConverter()
    formatter = lorp.Formatter(layout="paged")
    documents = sorted(examples_dir.glob("*.fo"))
    for document in documents:
        for suffix in (".pdf", ".svg", ".txt"):
            target = out_dir / (document.stem + suffix)
            converter.convert_file(str(document), str(target))
            print(f"{document.name} -> {target}")
            paged = out_dir / (document.stem + ".paged" + suffix)
            formatter.write(document, paged)
            print(f"{document.name} -> {paged} (paged)")
    print(f"{len(documents)} documents converted into {out_dir.resolve()}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
