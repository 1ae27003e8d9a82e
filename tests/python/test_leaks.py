"""Repeated calls keep memory flat: no reference or C++ allocation leaks."""

import os
import sys
import tracemalloc

import pytest

from conftest import FO_NS, MALFORMED, MINIMAL

import lorp

# Big enough that a tree or message kept per call shows in the RSS at once.
LARGE = MINIMAL.replace(
    "<fo:block>Hello</fo:block>",
    "".join(f'<fo:block id="b{i}">Paragraph {i} of the leak check</fo:block>' for i in range(300)),
)
DOCUMENTS = ["", MINIMAL, LARGE, MALFORMED, f'<fo:root xmlns:fo="{FO_NS}"><fo:foo/></fo:root>']
CALLS = 10_000


def rss_bytes():
    with open("/proc/self/statm") as statm:
        return int(statm.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")


def run(converter, calls):
    for i in range(calls):
        converter.validate(DOCUMENTS[i % len(DOCUMENTS)])


def assert_memory_stays_flat(run):
    """run(calls) makes that many calls; after a first thousand, ten thousand
    more leave memory and the documents' reference counts as they were."""
    run(1_000)  # caches and allocator arenas settle first
    refcounts = [sys.getrefcount(d) for d in DOCUMENTS]

    rss_before = rss_bytes()
    tracemalloc.start()
    traced_before, _ = tracemalloc.get_traced_memory()
    run(CALLS)
    traced_after, _ = tracemalloc.get_traced_memory()
    tracemalloc.stop()
    rss_after = rss_bytes()

    # Python objects (a result tuple or message kept per call would be
    # hundreds of kilobytes here), then everything else, C++ included.
    assert traced_after - traced_before < 64 * 1024
    assert rss_after - rss_before < 4 * 1024 * 1024
    assert [sys.getrefcount(d) for d in DOCUMENTS] == refcounts


@pytest.mark.skipif(os.environ.get("LORP_SANITIZE") == "1",
                    reason="the address sanitizer's quarantine holds freed memory")
def test_ten_thousand_validations_do_not_grow_memory():
    converter = lorp.LorpConverter()
    assert_memory_stays_flat(lambda calls: run(converter, calls))


def use_formatters(calls, tmp_path):
    """Every way of calling a Formatter, failures included."""
    formatter = lorp.Formatter(layout="simple", base_dir=tmp_path, max_pages=10)
    source, output = tmp_path / "in.fo", tmp_path / "out.pdf"
    source.write_text(MINIMAL, encoding="utf-8")
    encoded = [MINIMAL.encode("utf-16"), b'<?xml version="1.0" encoding="EBCDIC"?><a/>']
    for i in range(calls):
        step = i % 8
        try:
            if step == 0:
                repr(lorp.Formatter(layout="simple", base_dir=str(tmp_path), max_pages=i + 1))
            elif step == 1:
                lorp.Formatter(layout="simple", max_pages=0)
            elif step == 2:
                formatter.pdf(DOCUMENTS[i % len(DOCUMENTS)])
            elif step == 3:
                formatter.svg(DOCUMENTS[i % len(DOCUMENTS)].encode())
            elif step == 4:
                formatter.text(encoded[i % 2])
            elif step == 5:
                formatter.text(None)
            elif step == 6 and i % 64 == 6:  # a write waits for the disk
                formatter.write(source, output)
            elif step == 6:
                formatter.pdf(MALFORMED)
            else:
                formatter.write(str(tmp_path / "missing.fo"), str(output))
        except (RuntimeError, ValueError, TypeError, OSError):
            pass


@pytest.mark.skipif(os.environ.get("LORP_SANITIZE") == "1",
                    reason="the address sanitizer's quarantine holds freed memory")
def test_formatter_calls_do_not_grow_memory(tmp_path):
    assert_memory_stays_flat(lambda calls: use_formatters(calls, tmp_path))
