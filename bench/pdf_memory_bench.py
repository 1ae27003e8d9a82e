"""Working memory and processor time of one PDF conversion from Python: the
peak resident memory above the process holding the document text, less the
PDF's size, for the converter or the Formatter's paged layout.

    PYTHONPATH=build/python python3 bench/pdf_memory_bench.py converter|paged DOCUMENT.fo

Run it once per process: the peak is the process's own. The document is
read as UTF-8 into a str, which the baseline includes; reading it costs
about twice its size for a moment, which stays below a conversion's peak.
"""

import resource
import sys
import time

import lorp


def resident_bytes():
    with open("/proc/self/statm") as statm:
        return int(statm.read().split()[1]) * resource.getpagesize()


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("converter", "paged"):
        sys.exit(__doc__)
    with open(sys.argv[2], "rb") as source:
        text = source.read().decode("utf-8")
    baseline = resident_bytes()
    started = time.process_time()
    if sys.argv[1] == "converter":
        pdf = lorp.LorpConverter().convert_to_pdf(text)
    else:
        pdf = lorp.Formatter(layout="paged").pdf(text)
    cpu = time.process_time() - started
    peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss * 1024
    working = peak - baseline - len(pdf)
    print(f"{sys.argv[1]}: document {len(text) / 1e6:.1f} MB, PDF {len(pdf) / 1e6:.1f} MB, "
          f"working memory {working / 1e6:.0f} MB ({working / len(text):.2f}x the document), "
          f"processor time {cpu:.2f} s")


if __name__ == "__main__":
    main()
