"""lorp-convert: XSL-FO files to PDF, SVG or text from a shell.

    lorp-convert INPUT... [-o OUTPUT_OR_FOLDER] [--format pdf|svg|txt]
                 [--layout simple|paged] [--font FAMILY=FILE]... [-j JOBS]

Without -o each output goes beside its input, named for it; with one input,
-o names the output file (or a folder to put it in); with several, -o is
the folder for all of them and is made when missing. Files convert in
parallel threads (lorp formats with the interpreter lock released). A file
that fails does not stop the others; each failure is reported with its
file's name, and the exit status is 0 only when every file converted.
"""

import argparse
import concurrent.futures
import os
import sys
import threading

import lorp

PROGRAM = "lorp-convert"
FORMATS = ("pdf", "svg", "txt")


def format_of_name(path):
    """The format Formatter.write picks for an output name: the extension
    "svg" or "txt", exactly, chooses; anything else is PDF."""
    extension = os.path.splitext(path)[1]
    return extension[1:] if extension in (".svg", ".txt") else "pdf"


class UsageError(Exception):
    """A command line that names outputs lorp-convert cannot make."""


def output_paths(inputs, output, fmt):
    """The output path of each input, and the format they are written in."""
    as_folder = output is not None and (
        len(inputs) > 1 or os.path.isdir(output) or output.endswith(os.sep))
    if output is not None and not as_folder:
        named = format_of_name(output)
        if fmt is not None and fmt != named:
            raise UsageError(f"-o {output}: a {fmt} output's name must end in .{fmt}"
                             if fmt != "pdf" else
                             f"-o {output}: a pdf output's name must not end in .{named}")
        return [output], named
    fmt = fmt or "pdf"
    if as_folder and os.path.exists(output) and not os.path.isdir(output):
        raise UsageError(f"-o {output}: several inputs need a folder, and this is a file")
    paths = []
    for path in inputs:
        stem = os.path.splitext(os.path.basename(path))[0]
        folder = output if as_folder else os.path.dirname(path)
        paths.append(os.path.join(folder, f"{stem}.{fmt}"))
    seen = {}
    for source, target in zip(inputs, paths):
        key = os.path.normcase(os.path.abspath(target))
        if key in seen:
            raise UsageError(f"{seen[key]} and {source} would both be written to {target}")
        if key == os.path.normcase(os.path.abspath(source)):
            raise UsageError(f"{source} would be overwritten by its own output")
        seen[key] = source
    return paths, fmt


def font_map(pairs):
    fonts = {}
    for pair in pairs:
        family, sep, path = pair.partition("=")
        if not sep or not family.strip() or not path:
            raise UsageError(f"--font {pair}: expected FAMILY=FILE")
        fonts[family.strip()] = path
    return fonts


def make_formatter(layout, fonts):
    options = {}
    if layout is not None:
        options["layout"] = layout
    if fonts:
        options["fonts"] = fonts
    try:
        return lorp.Formatter(**options)
    except TypeError as error:
        if fonts and "'fonts'" in str(error) and "keyword" in str(error):
            raise UsageError(f"--font needs a Formatter that takes fonts; "
                             f"this one ({lorp.version()}) does not") from None
        raise


class Progress:
    """A one-line bar on a terminal; messages go above it."""

    WIDTH = 30

    def __init__(self, total, stream):
        self.total = total
        self.done = 0
        self.stream = stream
        self.shown = total > 1 and stream.isatty()
        self.lock = threading.Lock()

    def _bar(self):
        filled = self.WIDTH * self.done // self.total
        return f"\r[{'#' * filled}{'.' * (self.WIDTH - filled)}] {self.done}/{self.total}"

    def step(self, message=None):
        with self.lock:
            self.done += 1
            if message is not None:
                if self.shown:
                    self.stream.write("\r\x1b[K")
                self.stream.write(message + "\n")
            if self.shown:
                self.stream.write(self._bar())
                if self.done == self.total:
                    self.stream.write("\n")
            self.stream.flush()


def parse_arguments(argv):
    parser = argparse.ArgumentParser(
        prog=PROGRAM, description="Convert XSL-FO files to PDF, SVG or text with lorp.")
    parser.add_argument("inputs", nargs="+", metavar="INPUT", help="XSL-FO files")
    parser.add_argument("-o", "--output", metavar="OUTPUT_OR_FOLDER",
                        help="the output file, or the folder for the outputs")
    parser.add_argument("--format", choices=FORMATS,
                        help="output format (default: from the -o name, else pdf)")
    parser.add_argument("--layout", choices=("simple", "paged"),
                        help="layout engine (default: the Formatter's, paged)")
    parser.add_argument("--font", action="append", default=[], metavar="FAMILY=FILE",
                        help="a TrueType/OpenType file for a font family; repeatable")
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count() or 1,
                        help="files converted at once (default: the number of processors)")
    arguments = parser.parse_args(argv)
    if arguments.jobs < 1:
        parser.error("-j/--jobs must be at least 1")
    return arguments


def main(argv=None):
    arguments = parse_arguments(argv)
    try:
        outputs, fmt = output_paths(arguments.inputs, arguments.output, arguments.format)
        formatter = make_formatter(arguments.layout, font_map(arguments.font))
        if arguments.output is not None and len(arguments.inputs) > 1:
            os.makedirs(arguments.output, exist_ok=True)
    except (UsageError, OSError, ValueError, TypeError) as error:
        print(f"{PROGRAM}: {error}", file=sys.stderr)
        return 2 if isinstance(error, UsageError) else 1

    progress = Progress(len(arguments.inputs), sys.stderr)
    failures = 0

    with concurrent.futures.ThreadPoolExecutor(max_workers=arguments.jobs) as pool:
        jobs = {pool.submit(formatter.write, source, target): source
                for source, target in zip(arguments.inputs, outputs)}
        for job in concurrent.futures.as_completed(jobs):
            error = job.exception()
            if error is None:
                progress.step()
            else:
                failures += 1
                progress.step(f"{PROGRAM}: {jobs[job]}: {error}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
