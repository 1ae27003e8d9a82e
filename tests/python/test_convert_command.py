"""lorp-convert, run in-process through its main(): where outputs go and in
which format, failures that stop only their own file, and command lines it
refuses before converting anything."""

import os

import pytest

from conftest import MALFORMED, MINIMAL

import lorp_convert


@pytest.fixture
def folder(tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    (tmp_path / "sub").mkdir()
    (tmp_path / "dir").mkdir()
    for name in ("a.fo", "sub/b.fo", "sub/a.fo"):
        (tmp_path / name).write_text(MINIMAL, encoding="utf-8")
    (tmp_path / "bad.fo").write_text(MALFORMED, encoding="utf-8")
    return tmp_path


def kind(path):
    data = path.read_bytes()
    return "pdf" if data.startswith(b"%PDF") else "svg" if b"<svg" in data else "txt"


@pytest.mark.parametrize("arguments, outputs", [
    (["a.fo"], {"a.pdf": "pdf"}),
    (["a.fo", "--format", "svg"], {"a.svg": "svg"}),
    (["a.fo", "-o", "x.txt"], {"x.txt": "txt"}),
    (["a.fo", "-o", "x"], {"x": "pdf"}),
    (["a.fo", "-o", "dir"], {"dir/a.pdf": "pdf"}),
    (["a.fo", "sub/b.fo", "-o", "new", "--format", "txt"],
     {"new/a.txt": "txt", "new/b.txt": "txt"}),
    (["a.fo", "sub/b.fo", "--layout", "simple"], {"a.pdf": "pdf", "sub/b.pdf": "pdf"}),
])
def test_outputs_and_formats(folder, arguments, outputs):
    assert lorp_convert.main(arguments + ["-j", "2"]) == 0
    assert {output: kind(folder / output) for output in outputs} == outputs


def test_a_failing_file_stops_only_itself(folder, capsys):
    assert lorp_convert.main(["bad.fo", "a.fo", "missing.fo", "sub/b.fo", "-o", "out"]) == 1
    assert sorted(os.listdir(folder / "out")) == ["a.pdf", "b.pdf"]
    errors = capsys.readouterr().err.splitlines()
    assert len(errors) == 2
    assert any(line.startswith("lorp-convert: bad.fo: XML parsing error") for line in errors)
    assert any(line.startswith("lorp-convert: missing.fo: ") for line in errors)


@pytest.mark.parametrize("arguments, message", [
    (["a.fo", "-o", "x.svg", "--format", "pdf"], "must not end in .svg"),
    (["a.fo", "-o", "x.pdf", "--format", "txt"], "must end in .txt"),
    (["a.fo", "sub/a.fo", "-o", "dir"], "would both be written to"),
    (["a.fo", "sub/b.fo", "-o", "a.fo"], "need a folder"),
    (["a.fo", "--font", "NoFile"], "expected FAMILY=FILE"),
])
def test_refused_command_lines_convert_nothing(folder, capsys, arguments, message):
    before = sorted(p.name for p in folder.rglob("*"))
    assert lorp_convert.main(arguments) == 2
    assert message in capsys.readouterr().err
    assert sorted(p.name for p in folder.rglob("*")) == before


def test_font_option_reaches_the_formatter(folder, capsys):
    # A Formatter without the option says so; one with it rejects the file.
    assert lorp_convert.main(["a.fo", "--font", "Body=missing.ttf"]) in (1, 2)
    error = capsys.readouterr().err
    assert "takes fonts" in error or "missing.ttf" in error
    assert not (folder / "a.pdf").exists()
