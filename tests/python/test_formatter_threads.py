"""lorp.Formatter formats with the interpreter lock released: other Python
threads run meanwhile, and two conversions overlap."""

import threading
import time

import pytest

from conftest import MINIMAL

import lorp

# A tenth of a second or more per conversion.
LARGE = MINIMAL.replace(
    "<fo:block>Hello</fo:block>",
    "".join(f"<fo:block>Paragraph {i} of a long document</fo:block>" for i in range(150_000)),
)
# A thread can hold the lock between the time taken before a call and the
# call, or between the call's return and the time taken after it; each is
# far shorter than this.
MARGIN = 0.01


def ticks_inside(call):
    """The ticks a pure-Python thread makes, once a millisecond whenever it
    holds the lock, while `call` runs (but for MARGIN at either end)."""
    ticks, running = [], True

    def tick():
        while running:
            ticks.append(time.perf_counter())
            time.sleep(0.001)

    ticker = threading.Thread(target=tick)
    ticker.start()
    time.sleep(0.01)
    start = time.perf_counter()
    call()
    end = time.perf_counter()
    running = False
    ticker.join()
    assert end - start > 4 * MARGIN, "the document formats too fast to measure"
    return [t for t in ticks if start + MARGIN < t < end - MARGIN]


@pytest.mark.parametrize("method, document", [
    ("pdf", LARGE), ("svg", LARGE), ("text", LARGE), ("text", LARGE.encode()),
], ids=["pdf", "svg", "text", "text from bytes"])
def test_other_threads_run_while_a_document_is_formatted(method, document):
    formatter = lorp.Formatter(layout="simple")
    assert len(ticks_inside(lambda: getattr(formatter, method)(document))) >= 3


def test_other_threads_run_while_a_file_is_written(tmp_path):
    (tmp_path / "in.fo").write_text(LARGE, encoding="utf-8")
    formatter = lorp.Formatter(layout="simple")
    assert len(ticks_inside(
        lambda: formatter.write(tmp_path / "in.fo", tmp_path / "out.pdf"))) >= 3


def test_the_converter_keeps_the_lock():
    # The measure's control: with the lock held, nothing ticks.
    converter = lorp.LorpConverter()
    assert ticks_inside(lambda: converter.convert_to_pdf(LARGE)) == []


def test_two_conversions_overlap_and_agree():
    formatter = lorp.Formatter(layout="simple")
    expected = formatter.pdf(LARGE)
    barrier = threading.Barrier(2)
    spans, results = [None, None], [None, None]

    def convert(slot):
        barrier.wait()
        start = time.perf_counter()
        results[slot] = formatter.pdf(LARGE)
        spans[slot] = (start, time.perf_counter())

    threads = [threading.Thread(target=convert, args=(slot,)) for slot in (0, 1)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert results == [expected, expected]
    # With the lock held the second would start only once the first ended.
    overlap = min(end for _, end in spans) - max(start for start, _ in spans)
    assert overlap > 0.5 * min(end - start for start, end in spans)
