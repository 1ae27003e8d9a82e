"""Four documents through one lorp.Formatter: on one thread one after the
other, then on four threads at once. Formatting runs with the interpreter
lock released, so the four threads should finish in about the time of one
document per core.

    PYTHONPATH=build/python python3 bench/formatter_threads_bench.py [BLOCKS] [ROUNDS]

BLOCKS (default 20000) sets each document's size; the best of ROUNDS
(default 3) is reported for each way.
"""

import concurrent.futures
import os
import sys
import time

import lorp

FO = ('<fo:root xmlns:fo="http://www.w3.org/1999/XSL/Format"><fo:layout-master-set>'
      '<fo:simple-page-master master-name="A4"><fo:region-body margin="2cm"/>'
      "</fo:simple-page-master></fo:layout-master-set>"
      '<fo:page-sequence master-reference="A4"><fo:flow flow-name="xsl-region-body">'
      "{blocks}</fo:flow></fo:page-sequence></fo:root>")


def document(seed, blocks):
    return FO.format(blocks="".join(
        f"<fo:block>Document {seed}, paragraph {i}: a line of text long enough to wrap "
        f"once or twice in the body of the page, so lines and pages break.</fo:block>"
        for i in range(blocks)))


def best(rounds, run):
    """The shortest wall time of `rounds` runs, with the processor time the
    process spent in that run (above the wall time when threads overlap)."""
    times = []
    for _ in range(rounds):
        wall, processor = time.perf_counter(), time.process_time()
        run()
        times.append((time.perf_counter() - wall, time.process_time() - processor))
    return min(times)


def main():
    blocks = int(sys.argv[1]) if len(sys.argv) > 1 else 20000
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    documents = [document(seed, blocks) for seed in range(4)]
    formatter = lorp.Formatter()
    expected = [formatter.pdf(text) for text in documents]

    def one_thread():
        assert [formatter.pdf(text) for text in documents] == expected

    def four_threads():
        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            assert list(pool.map(formatter.pdf, documents)) == expected

    serial = best(rounds, one_thread)
    parallel = best(rounds, four_threads)
    size = sum(len(text) for text in documents) / 4 / 1e6
    print(f"4 documents of {size:.1f} MB, {os.cpu_count()} processors")
    print(f"1 thread : {serial[0]:.2f} s wall, {serial[1]:.2f} s processor")
    print(f"4 threads: {parallel[0]:.2f} s wall, {parallel[1]:.2f} s processor"
          f"  ({serial[0] / parallel[0]:.2f}x faster)")


if __name__ == "__main__":
    main()
